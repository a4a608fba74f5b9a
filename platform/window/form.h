// A form: a window with its frame properties, its controls (found by name,
// case ignored; tab order = definition order) and its activation.
//
// Forms are made by Kit::define_window. Between that and end_definition()
// (or the activation, which ends it too) the form is being defined: value
// changes then run no change handlers.
//
// Activation by kind:
//   Main    shows the window and runs the message loop until it is released;
//           releasing it runs every open window's release handler, then the
//           kit's shutdown hook, then ends the program (once its loop has
//           returned, or at once when no loop runs).
//   Child   non-modal, owned by the main window: shown, returns at once.
//   Modal   returns when released; all other windows take no input meanwhile.
//           activate_no_wait() shows it and returns at once, the other
//           windows staying disabled until it is released.
// The init handler runs once the window is shown; the release handler when
// it is released (by the program or by its close box, which asks nothing).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/browse.h"
#include "platform/window/controls.h"
#include "platform/window/grid.h"

namespace dz::window {

class Kit;

enum class WindowKind { Main, Child, Modal };

struct Frame {
  bool resizable = true;
  bool minimize_box = true;
  bool maximize_box = true;
  bool system_menu = true;  // without it there is no close box either
  bool title_bar = true;
};

class Form {
 public:
  Form(Kit& kit, std::string name, WindowKind kind);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Kit& kit() const { return kit_; }
  const std::string& name() const { return name_; }
  WindowKind kind() const { return kind_; }

  // Window properties.
  const std::string& title() const { return title_; }
  void set_title(std::string_view title);
  const Rect& place() const { return place_; }
  void set_place(const Rect& place);
  int col() const { return place_.col; }
  int row() const { return place_.row; }
  int width() const { return place_.width; }
  int height() const { return place_.height; }
  void set_col(int col);
  void set_row(int row);
  std::optional<Color> back_color() const { return back_color_; }
  void set_back_color(Color color);
  const Frame& frame() const { return frame_; }
  void set_frame(const Frame& frame) { frame_ = frame; }
  const std::string& icon() const { return icon_; }
  void set_icon(std::string path) { icon_ = std::move(path); }
  void on_init(Handler h) { on_init_ = std::move(h); }
  void on_release(Handler h) { on_release_ = std::move(h); }
  // Esc pressed in the window (outside a grid's cell editor).
  void on_escape(Handler h) { on_escape_ = std::move(h); }

  // Defining controls (names unique in the form, case ignored).
  Label& add_label(std::string name, const Rect& place, std::string_view caption);
  TextBox& add_text(std::string name, const Rect& place);
  NumericBox& add_numeric(std::string name, const Rect& place);
  MaskedBox& add_masked(std::string name, const Rect& place, std::string_view mask,
                        bool european = true);
  DatePicker& add_date(std::string name, const Rect& place);
  ComboBox& add_combo(std::string name, const Rect& place, std::vector<std::string> items);
  RadioGroup& add_radio(std::string name, const Rect& place, std::vector<std::string> options);
  CheckBox& add_check(std::string name, const Rect& place, std::string_view caption);
  Button& add_button(std::string name, const Rect& place, std::string_view caption);
  Button& add_picture_button(std::string name, const Rect& place, std::string_view caption,
                             std::string icon_path);
  Image& add_image(std::string name, const Rect& place, std::string path);
  Timer& add_timer(std::string name, int interval_ms);
  Grid& add_grid(std::string name, const Rect& place);
  Browse& add_browse(std::string name, const Rect& place);
  Rectangle& add_rectangle(std::string name, const Rect& place, Color fill, Color outline,
                           int outline_width = 1);
  void end_definition();
  bool defining() const { return defining_; }

  // Finding controls; a name that does not exist, or is of another kind,
  // is a fatal kit error.
  bool has(std::string_view name) const;
  Control& control(std::string_view name) const;
  Label& label(std::string_view name) const { return as<Label>(name, ControlKind::Label); }
  TextBox& text(std::string_view name) const { return as<TextBox>(name, ControlKind::TextBox); }
  NumericBox& numeric(std::string_view name) const {
    return as<NumericBox>(name, ControlKind::NumericBox);
  }
  MaskedBox& masked(std::string_view name) const {
    return as<MaskedBox>(name, ControlKind::MaskedBox);
  }
  DatePicker& date(std::string_view name) const {
    return as<DatePicker>(name, ControlKind::DatePicker);
  }
  ComboBox& combo(std::string_view name) const { return as<ComboBox>(name, ControlKind::ComboBox); }
  RadioGroup& radio(std::string_view name) const {
    return as<RadioGroup>(name, ControlKind::RadioGroup);
  }
  CheckBox& check(std::string_view name) const { return as<CheckBox>(name, ControlKind::CheckBox); }
  Button& button(std::string_view name) const { return as<Button>(name, ControlKind::Button); }
  Image& image(std::string_view name) const { return as<Image>(name, ControlKind::Image); }
  Timer& timer(std::string_view name) const { return as<Timer>(name, ControlKind::Timer); }
  Grid& grid(std::string_view name) const { return as<Grid>(name, ControlKind::Grid); }
  Browse& browse(std::string_view name) const { return as<Browse>(name, ControlKind::Browse); }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  // Generic access to form properties by name: Title (Caption), Row, Col,
  // Width, Height, BackColor, Visible.
  Value get(std::string_view property) const;
  void set(std::string_view property, const Value& value);

  // Focus: the control with the focus, or none.
  Control* focused() const { return focused_; }
  // The next (or previous) control after `from` that can take the focus,
  // in tab order among tab-stop controls; hidden and disabled ones are
  // passed over. nullptr when none.
  Control* next_in_tab_order(const Control* from, bool backwards = false) const;

  // Methods.
  void activate();
  void activate_no_wait();  // modal forms only
  // Runs the release handler and closes the window; the name is free again.
  // The Form object stays valid until the outermost running handler (or
  // activation) returns.
  void release();
  void show();
  void hide();
  void restore();  // from minimised
  void minimize();
  void set_focus();  // bring to the front
  void center();     // on the desktop

  bool shown() const { return shown_; }
  bool minimized() const { return minimized_; }
  bool released() const { return released_; }
  // False while a modal window other than this one is open.
  bool accepts_input() const;

  // Used by the kit.
  // Runs the old control's lost-focus handler once the window is shown.
  void move_focus(Control* to);
  void run_release_handler();
  bool run_escape();  // false when the window binds no Esc

 private:
  template <class T>
  T& as(std::string_view name, ControlKind kind) const {
    Control& c = control(name);
    if (c.kind() != kind) wrong_kind(c);
    return static_cast<T&>(c);
  }
  [[noreturn]] void wrong_kind(const Control& c) const;
  template <class T>
  T& adopt(std::unique_ptr<T> control);
  void notify(Property what) const;
  void show_now();
  void run_loop();

  Kit& kit_;
  std::string name_;
  WindowKind kind_;
  std::string title_;
  Rect place_{0, 0, 300, 200};
  std::optional<Color> back_color_;
  Frame frame_;
  std::string icon_;
  Handler on_init_;
  Handler on_release_;
  Handler on_escape_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focused_ = nullptr;
  bool defining_ = true;
  bool shown_ = false;
  bool minimized_ = false;
  bool released_ = false;
  bool release_handler_ran_ = false;
  bool in_loop_ = false;  // its message loop runs
};

}  // namespace dz::window
