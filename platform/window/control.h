// A control of a form: its name, kind, place and size, the properties every
// kind shares and the handlers bound to its events.
//
// Changes made through the setters are reflected on the screen at once.
// Setting a value equal to the current one changes nothing; a new value
// runs the change handler, except while the form is being defined. Every
// handler runs through the kit's dispatch, so that an error inside it goes
// to the run-time error handler.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value.h"
#include "platform/window/color.h"
#include "platform/window/property.h"

namespace dz::window {

class Form;
class Kit;

enum class ControlKind {
  Label, TextBox, NumericBox, MaskedBox, DatePicker, ComboBox, RadioGroup,
  CheckBox, Button, Image, Timer, Grid, Browse, Rectangle,
};

enum class Align { Left, Center, Right };

struct Rect {
  int col = 0;
  int row = 0;
  int width = 0;
  int height = 0;
};

struct Font {
  std::string name = "Arial";
  int size = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

using Handler = std::function<void()>;

// One entry of a context menu: an item with its action, or a separator.
struct MenuItem {
  std::string caption;  // empty for a separator
  Handler action;
  bool separator() const { return caption.empty(); }
};

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Form& form() const { return form_; }
  Kit& kit() const;

  const Rect& place() const { return place_; }
  void set_place(const Rect& place);
  int col() const { return place_.col; }
  int row() const { return place_.row; }
  int width() const { return place_.width; }
  int height() const { return place_.height; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool visible() const { return visible_; }
  void set_visible(bool on);
  bool read_only() const { return read_only_; }
  void set_read_only(bool on);
  bool tab_stop() const { return tab_stop_; }
  void set_tab_stop(bool on) { tab_stop_ = on; }

  // No background colour means the kind's default; a transparent control
  // shows the form behind it.
  std::optional<Color> back_color() const { return back_color_; }
  void set_back_color(Color color);
  bool transparent() const { return transparent_; }
  void set_transparent(bool on);
  std::optional<Color> font_color() const { return font_color_; }
  void set_font_color(Color color);
  const Font& font() const { return font_; }
  void set_font(const Font& font);
  Align alignment() const { return alignment_; }
  void set_alignment(Align alignment);
  const std::string& tooltip() const { return tooltip_; }
  void set_tooltip(std::string_view text);

  // Caption of labels, buttons and check boxes (a label's value).
  const std::string& caption() const { return caption_; }
  virtual void set_caption(std::string_view text);

  // Handlers. Lost focus runs when the focus leaves the control, also when
  // the user clicks a button elsewhere (before the button's action).
  void on_change(Handler h) { on_change_ = std::move(h); }
  void on_lost_focus(Handler h) { on_lost_focus_ = std::move(h); }
  void on_action(Handler h) { on_action_ = std::move(h); }
  void on_double_click(Handler h) { on_double_click_ = std::move(h); }

  // A context menu opened by a right click on the control.
  void add_menu_item(std::string caption, Handler action);
  void add_menu_separator();
  void clear_context_menu();  // no menu: a right click opens nothing
  const std::vector<MenuItem>& context_menu() const { return menu_; }

  bool has_focus() const;
  void set_focus();  // runs the lost-focus handler of the control that had it
  virtual void refresh();

  // Whether the user can put the focus here now: visible and enabled, of a
  // kind that takes the focus.
  bool can_take_focus() const;

  // Generic access by property name, case ignored: Value, Enabled,
  // ReadOnly, Visible, Caption, BackColor, FontColor, Row, Col, Width,
  // Height, ToolTip and, where the kind has them, Item (n), ItemCount,
  // Picture. An unknown name is a fatal kit error.
  virtual Value get(std::string_view property, int index = 0) const;
  virtual void set(std::string_view property, const Value& value, int index = 0);

  // The value as a Value: text, number, date, logical (see each kind).
  virtual Value generic_value() const { return Value(caption_); }
  virtual void set_generic_value(const Value& value) { set_caption(value.text()); }

  // Used by the kit's input path.
  void run_action();
  void run_lost_focus();
  void run_double_click();

 protected:
  Control(Form& form, std::string name, ControlKind kind, const Rect& place);

  void notify(Property what);  // reflect on the screen
  void value_changed();              // notify + change handler (not while defining)
  virtual bool kind_takes_focus() const { return true; }

 private:
  Form& form_;
  std::string name_;
  ControlKind kind_;
  Rect place_;
  bool enabled_ = true;
  bool visible_ = true;
  bool read_only_ = false;
  bool tab_stop_ = true;
  bool transparent_ = false;
  std::optional<Color> back_color_;
  std::optional<Color> font_color_;
  Font font_;
  Align alignment_ = Align::Left;
  std::string tooltip_;
  std::string caption_;
  Handler on_change_;
  Handler on_lost_focus_;
  Handler on_action_;
  Handler on_double_click_;
  std::vector<MenuItem> menu_;
};

}  // namespace dz::window
