/*
 * Builds two modal message windows with one shared helper. PONERESPERA and QUITARESPERA go around
 * the caller's work, while MSGESPERA runs its own timed loop and closes its window itself. The
 * windows have different names, so closing one leaves the other alone.
 */
#include "common/wait_window.h"

#include "common/window_centre.h"
#include "common/window_colour.h"
#include "platform/base/text.h"

namespace dz {

namespace {

constexpr std::string_view kBusyWindow = "WinEspera2";
constexpr std::string_view kMessageWindow = "WinEspera1";
constexpr std::string_view kMessageLabel = "lblMensajes";
// Must agree with the 0.5 seconds that MSGESPERA takes off on each step.
constexpr int kStepMs = 500;

// Defines, centres and shows (without waiting) one of the two windows.
void show_message_window(window::Kit& kit, std::string_view name, std::string_view text,
                         bool light_blue) {
  window::Form& form = kit.define_window(std::string(name), window::WindowKind::Modal);
  form.set_title("Mensajes del Sistema...");
  form.set_place({0, 0, 650, 100});
  form.set_frame({.resizable = true,
                  .minimize_box = false,
                  .maximize_box = false,
                  .system_menu = false,
                  .title_bar = true});
  if (light_blue) form.set_back_color(window_colour("AZULCLARO"));

  window::Label& label =
      form.add_label(std::string(kMessageLabel), {10, 20, 640, 40}, alltrim(text));
  window::Font font;
  font.bold = true;
  label.set_font(font);
  label.set_alignment(window::Align::Center);
  label.set_transparent(light_blue);

  VENTANACENTRAR(kit, name, "Ventana1");
  form.activate_no_wait();
}

// The check lets callers close a window that was never shown or is already gone.
void release_if_open(window::Kit& kit, std::string_view name) {
  if (kit.exists(name)) kit.form(name).release();
}

}  // namespace

void PONERESPERA(window::Kit& kit, std::string_view text) {
  // Calls are not counted: after several PONERESPERA calls a single QUITARESPERA closes the
  // window.
  if (kit.exists(kBusyWindow)) {
    kit.form(kBusyWindow).label(kMessageLabel).set_caption(alltrim(text));
  } else {
    show_message_window(kit, kBusyWindow, text, true);
  }
  kit.set_cursor(window::Cursor::Wait);
  // The caller's work may not process messages, so the window gets its chance to paint here.
  kit.process_pending();
}

void QUITARESPERA(window::Kit& kit) {
  kit.set_cursor(window::Cursor::Arrow);
  release_if_open(kit, kBusyWindow);
  kit.process_pending();
}

void MSGESPERA(window::Kit& kit, std::string_view text, double seconds) {
  show_message_window(kit, kMessageWindow, text, false);
  if (seconds == 0) seconds = 3;
  // The test includes 0, which adds a step: 1 second runs at 1, 0.5 and 0, three steps or about
  // 1.5 seconds. The default of 3 takes seven.
  for (; seconds >= 0; seconds -= 0.5) {
    kit.process_pending();
    kit.wait_ms(kStepMs);
  }
  release_if_open(kit, kMessageWindow);
}

}  // namespace dz
