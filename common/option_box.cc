#include "common/option_box.h"

#include <algorithm>

#include "common/bitmap_size.h"
#include "common/window_centre.h"
#include "platform/base/text.h"

namespace dz {

namespace {

constexpr std::string_view kWindow = "_Options";
constexpr std::string_view kTimer = "Timer_1";
constexpr int kButtonRow = 85;
constexpr int kButtonHeight = 25;

window::Font options_font() {
  window::Font font;
  font.name = "MS Sans Serif";
  font.size = 9;
  return font;
}

// The message label and, when the picture file is a readable bitmap, the
// picture left of it; an unreadable picture file leaves both out.
void add_picture_and_message(window::Form& form, const OptionBoxArgs& args, int buttons_width,
                             const window::Font& font) {
  window::Rect label_place{10, 40, buttons_width - 10, 30};
  if (!args.picture_file.empty()) {
    const window::Size picture = bitmap_size(args.picture_file);
    if (picture.width == 0) return;
    form.add_image("_Image", {10, 20, picture.width, picture.height}, args.picture_file);
    label_place = {55, 40, buttons_width - 50, 30};
  }
  window::Label& label = form.add_label("_Label", label_place, args.message);
  label.set_alignment(window::Align::Center);
  label.set_transparent(true);
  label.set_font(font);
}

}  // namespace

int MSGOPTIONS(window::Kit& kit, std::vector<std::string>& options, const OptionBoxArgs& args) {
  if (options.empty()) return 0;
  for (std::string& caption : options) caption = alltrim(caption);
  const int n = static_cast<int>(options.size());
  const int default_option = args.default_option >= 1 && args.default_option <= n
                                 ? args.default_option
                                 : 1;
  const window::Font font = options_font();

  int widest = 0;
  for (const std::string& caption : options) widest = std::max(widest, kit.text_width(font, caption));
  const int button_width = widest + 5;
  const int buttons_width = n * (button_width + 10);

  std::string choice;
  window::Form& form = kit.define_window(std::string(kWindow), window::WindowKind::Modal);
  form.set_title(args.title);
  form.set_place({0, 0, buttons_width + 15, 155});
  form.set_frame({.resizable = false, .minimize_box = false, .maximize_box = false});
  form.set_icon("demo.ico");
  form.on_release([&form] {
    if (form.has(kTimer)) form.timer(kTimer).set_enabled(false);
  });
  form.on_escape([&form] { form.release(); });

  add_picture_and_message(form, args, buttons_width, font);

  for (int i = 1; i <= n; ++i) {
    const std::string& caption = options[static_cast<size_t>(i - 1)];
    window::Button& button =
        form.add_button("_Btn_" + std::to_string(i),
                        {10 + (i - 1) * (button_width + 10), kButtonRow, button_width, kButtonHeight},
                        caption);
    button.set_font(font);
    button.on_action([&form, &choice, caption] {
      choice = caption;
      form.release();
    });
  }
  form.control("_Btn_" + std::to_string(default_option)).set_focus();

  if (args.seconds > 0) {
    window::Timer& timer = form.add_timer(std::string(kTimer), static_cast<int>(args.seconds * 1000));
    const std::string default_caption = options[static_cast<size_t>(default_option - 1)];
    timer.on_action([&form, &choice, default_caption] {
      choice = default_caption;
      form.release();
    });
  }

  VENTANACENTRAR(kit, kWindow, "Ventana1");
  form.activate();

  for (int i = 0; i < n; ++i)
    if (starts_with(options[static_cast<size_t>(i)], choice)) return i + 1;
  return 0;
}

}  // namespace dz
