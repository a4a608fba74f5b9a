/*
 * Owns the controls of one window and carries the window through its life: defined, shown, perhaps
 * hidden and shown again, and finally released. The add methods all pass through adopt(), which
 * keeps control names unique. Display work is left to the kit's backend, which hears of property
 * changes only while the window is shown. The flags shown_, released_ and in_loop_ decide what
 * activation and release still have to do, so the order in which they are set matters.
 */
#include "platform/window/form.h"

#include <algorithm>

#include "platform/window/kit.h"
#include "platform/window/property_names.h"

namespace dz::window {

Form::Form(Kit& kit, std::string name, WindowKind kind)
    : kit_(kit), name_(std::move(name)), kind_(kind) {}

Form::~Form() = default;

// Changes made while the window is hidden are just stored in the members, without a call to the
// backend.
void Form::notify(Property what) const {
  if (shown_) kit_.backend().form_changed(const_cast<Form&>(*this), what);
}

void Form::set_title(std::string_view title) {
  title_ = std::string(title);
  notify(Property::Caption);
}

void Form::set_place(const Rect& place) {
  place_ = place;
  notify(Property::Geometry);
}

void Form::set_col(int col) { set_place({col, place_.row, place_.width, place_.height}); }
void Form::set_row(int row) { set_place({place_.col, row, place_.width, place_.height}); }

void Form::set_back_color(Color color) {
  back_color_ = color;
  notify(Property::BackColor);
}

// Takes ownership and returns a reference that stays valid as controls_ grows, because the vector
// holds pointers and not the controls themselves. On a duplicate name it throws, and the rejected
// control is destroyed with the parameter.
template <class T>
T& Form::adopt(std::unique_ptr<T> control) {
  if (has(control->name()))
    throw KitError("Control " + control->name() + " of window " + name_ + " is already defined");
  T& added = *control;
  controls_.push_back(std::move(control));
  return added;
}

Label& Form::add_label(std::string name, const Rect& place, std::string_view caption) {
  Label& label = adopt(std::make_unique<Label>(*this, std::move(name), place));
  label.set_caption(caption);
  // A width of 0 asks for automatic sizing. The caption is already set here, so the label is
  // measured with its real text.
  if (place.width == 0) label.set_auto_size(true);
  return label;
}

TextBox& Form::add_text(std::string name, const Rect& place) {
  return adopt(std::make_unique<TextBox>(*this, std::move(name), place));
}

NumericBox& Form::add_numeric(std::string name, const Rect& place) {
  return adopt(std::make_unique<NumericBox>(*this, std::move(name), place));
}

MaskedBox& Form::add_masked(std::string name, const Rect& place, std::string_view mask,
                            bool european) {
  return adopt(
      std::make_unique<MaskedBox>(*this, std::move(name), place, NumericMask(mask, european)));
}

DatePicker& Form::add_date(std::string name, const Rect& place) {
  return adopt(std::make_unique<DatePicker>(*this, std::move(name), place));
}

ComboBox& Form::add_combo(std::string name, const Rect& place, std::vector<std::string> items) {
  ComboBox& combo = adopt(std::make_unique<ComboBox>(*this, std::move(name), place));
  combo.set_items(std::move(items));
  return combo;
}

RadioGroup& Form::add_radio(std::string name, const Rect& place,
                            std::vector<std::string> options) {
  RadioGroup& radio = adopt(std::make_unique<RadioGroup>(*this, std::move(name), place));
  radio.set_options(std::move(options));
  return radio;
}

CheckBox& Form::add_check(std::string name, const Rect& place, std::string_view caption) {
  CheckBox& check = adopt(std::make_unique<CheckBox>(*this, std::move(name), place));
  check.set_caption(caption);
  return check;
}

Button& Form::add_button(std::string name, const Rect& place, std::string_view caption) {
  Button& button = adopt(std::make_unique<Button>(*this, std::move(name), place));
  button.set_caption(caption);
  return button;
}

Button& Form::add_picture_button(std::string name, const Rect& place, std::string_view caption,
                                 std::string icon_path) {
  Button& button = add_button(std::move(name), place, caption);
  button.set_picture(std::move(icon_path));
  return button;
}

Image& Form::add_image(std::string name, const Rect& place, std::string path) {
  Image& image = adopt(std::make_unique<Image>(*this, std::move(name), place));
  image.set_picture(std::move(path));
  return image;
}

Timer& Form::add_timer(std::string name, int interval_ms) {
  return adopt(std::make_unique<Timer>(*this, std::move(name), interval_ms));
}

Grid& Form::add_grid(std::string name, const Rect& place) {
  return adopt(std::make_unique<Grid>(*this, std::move(name), place));
}

Browse& Form::add_browse(std::string name, const Rect& place) {
  return adopt(std::make_unique<Browse>(*this, std::move(name), place));
}

Rectangle& Form::add_rectangle(std::string name, const Rect& place, Color fill, Color outline,
                               int outline_width) {
  return adopt(std::make_unique<Rectangle>(*this, std::move(name), place, fill, outline,
                                           outline_width));
}

// show_now() clears the same flag, so activating the window also ends its definition.
void Form::end_definition() { defining_ = false; }

bool Form::has(std::string_view name) const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [&](const auto& c) { return same_name(c->name(), name); });
}

// Throws for an unknown name instead of returning null; has() is the way to ask first.
Control& Form::control(std::string_view name) const {
  for (const auto& c : controls_)
    if (same_name(c->name(), name)) return *c;
  throw KitError("Control " + std::string(name) + " of window " + name_ + " is not defined");
}

void Form::wrong_kind(const Control& c) const {
  throw KitError("Control " + c.name() + " of window " + name_ + " is of another kind");
}

Value Form::get(std::string_view property) const {
  const auto is = [&](std::string_view n) { return same_name(property, n); };
  if (is("Title") || is("Caption")) return Value(title_);
  if (const std::optional<int> part = place_property(place_, property)) return Value(*part);
  if (is("BackColor")) return colour_value(back_color_);
  if (is("Visible")) return Value(shown_);
  throw KitError("Window " + name_ + " has no property " + std::string(property));
}

// Uses the ordinary setters, so a change by name notifies the backend in the same way. "Visible"
// leads to show() or hide() and not to activate(), so the init handler does not run.
void Form::set(std::string_view property, const Value& value) {
  const auto is = [&](std::string_view n) { return same_name(property, n); };
  if (is("Title") || is("Caption")) return set_title(value.text());
  if (const std::optional<Rect> place = with_place_property(place_, property, value))
    return set_place(*place);
  if (is("BackColor")) return set_back_color(static_cast<Color>(value.number()));
  if (is("Visible")) return value.logical() ? show() : hide();
  throw KitError("Window " + name_ + " has no property " + std::string(property));
}

// Walks the controls in the order they were added, wrapping at the ends, and returns the first
// other control that has a tab stop and can take the focus, or null if there is none. With three
// controls and from at index 1, going forwards tries 2, then 0.
Control* Form::next_in_tab_order(const Control* from, bool backwards) const {
  const int count = static_cast<int>(controls_.size());
  if (count == 0) return nullptr;
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (controls_[i].get() == from) at = i;
  // Without a starting control, four controls give 3 going forwards, so step 1 reaches (3 + 1) % 4
  // = 0; going backwards, 0 leads to 3.
  if (at < 0) at = backwards ? 0 : count - 1;  // so that the first step lands on an end
  for (int step = 1; step <= count; ++step) {
    // Adding count and taking the remainder again is needed because % keeps the sign in C++: -1 %
    // 4 is -1, which becomes 3.
    const int i = ((backwards ? at - step : at + step) % count + count) % count;
    Control& c = *controls_[i];
    if (&c != from && c.tab_stop() && c.can_take_focus()) return &c;
  }
  return nullptr;
}

// focused_ already holds the new control when run_lost_focus() is called on the old one, so code
// run from there sees the new focus. A null target leaves no control focused.
void Form::move_focus(Control* to) {
  if (to == focused_) return;
  Control* left = focused_;
  focused_ = to;
  notify(Property::Focus);
  if (left && shown_) left->run_lost_focus();
}

// First showing of an activated window. The focus is chosen before the backend shows the form, and
// the init handler runs after, when its property changes already reach the backend.
void Form::show_now() {
  defining_ = false;
  shown_ = true;
  if (!focused_) focused_ = next_in_tab_order(nullptr);
  kit_.backend().show_form(*this);
  if (on_init_) kit_.dispatch(on_init_);
}

// Main and modal windows run their loop inside this call, so it returns only after the loop ends;
// a child window returns right after being shown. On a window already shown it just asks for the
// front through set_focus().
void Form::activate() {
  DispatchScope scope(kit_);
  if (released_) throw KitError("Window " + name_ + " is released");
  if (shown_) return set_focus();
  switch (kind_) {
    case WindowKind::Main:
      show_now();
      run_loop();
      // release() leaves ending the program to this line while the loop is running, so that the
      // loop can return first.
      if (released_) kit_.end_program();
      break;
    case WindowKind::Child:
      show_now();
      break;
    case WindowKind::Modal:
      // Pushed before showing, so accepts_input() is already true for this window when its init
      // handler runs.
      kit_.push_modal(*this);
      show_now();
      run_loop();
      break;
  }
}

// Runs no loop for any kind, so a main window started this way ends the program from release()
// itself.
void Form::activate_no_wait() {
  DispatchScope scope(kit_);
  if (released_) throw KitError("Window " + name_ + " is released");
  if (shown_) return set_focus();
  if (kind_ == WindowKind::Modal) kit_.push_modal(*this);
  show_now();
}

// Releases a window once; further calls do nothing. A main window first releases the others, last
// listed first. Then come the release handler, closing on screen if shown, and the report to the
// kit.
void Form::release() {
  if (released_) return;
  DispatchScope scope(kit_);
  if (kind_ == WindowKind::Main) {
    // Works on a copy, so the loop does not depend on the kit's own list staying unchanged while
    // windows are released.
    std::vector<Form*> others = kit_.forms();
    std::reverse(others.begin(), others.end());
    for (Form* other : others)
      if (other != this) other->release();
  }
  run_release_handler();
  if (released_) return;  // the handler released it
  released_ = true;
  if (shown_) kit_.backend().close_form(*this);
  shown_ = false;
  kit_.form_released(*this);
  if (kind_ == WindowKind::Main && !in_loop_) kit_.end_program();
}

void Form::run_loop() {
  in_loop_ = true;
  kit_.backend().run_loop(*this);
  in_loop_ = false;
}

void Form::run_release_handler() {
  if (release_handler_ran_) return;
  // Set before the dispatch, so a handler that calls release() is not started a second time; that
  // inner call completes the release and the outer one stops at its released_ check.
  release_handler_ran_ = true;
  if (on_release_) kit_.dispatch(on_release_);
}

// False means there is no escape handler, and the caller can then choose its own reaction.
bool Form::run_escape() {
  if (!on_escape_) return false;
  kit_.dispatch(on_escape_);
  return true;
}

// Brings back a hidden window without running the init handler, choosing a focus or starting a
// loop. A window already shown only has its state refreshed.
void Form::show() {
  if (released_) throw KitError("Window " + name_ + " is released");
  minimized_ = false;
  if (shown_) return notify(Property::WindowState);
  shown_ = true;
  kit_.backend().show_form(*this);
}

// Takes the window off the screen without releasing it: controls, values and focused_ stay for the
// next show(), and the release handler does not run.
void Form::hide() {
  if (!shown_) return;
  kit_.backend().close_form(*this);
  shown_ = false;
}

void Form::restore() {
  minimized_ = false;
  notify(Property::WindowState);
}

void Form::minimize() {
  minimized_ = true;
  notify(Property::WindowState);
}

void Form::set_focus() { notify(Property::WindowState); }

// An 800 wide window on a 1024 wide desktop gets column 112. One larger than the desktop would get
// a negative position, so it is held at 0 and its top left corner stays visible.
void Form::center() {
  const Size desktop = kit_.desktop_size();
  set_place({std::max(0, (desktop.width - place_.width) / 2),
             std::max(0, (desktop.height - place_.height) / 2), place_.width, place_.height});
}

// While modal windows are open, only the topmost one takes input, which also blocks a modal window
// lying beneath another.
bool Form::accepts_input() const {
  if (released_ || !shown_) return false;
  const Form* modal = kit_.top_modal();
  return modal == nullptr || modal == this;
}

}  // namespace dz::window
