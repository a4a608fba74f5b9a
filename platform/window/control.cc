#include "platform/window/control.h"

#include "platform/window/kit.h"
#include "platform/window/property_names.h"

namespace dz::window {

Control::Control(Form& form, std::string name, ControlKind kind, const Rect& place)
    : form_(form), name_(std::move(name)), kind_(kind), place_(place) {}

Kit& Control::kit() const { return form_.kit(); }

void Control::notify(Property what) {
  // Before the form is shown there is no window to update; the change is just stored, and
  // show_form builds the window from the stored state.
  if (form_.shown()) kit().backend().control_changed(*this, what);
}

void Control::value_changed() {
  notify(Property::Value);
  // The screen is told first, then the handler runs. While the form is being defined, initial
  // values must not set off handlers.
  if (!form_.defining() && on_change_) kit().dispatch(on_change_);
}

void Control::set_place(const Rect& place) {
  // No test for an equal place here, so each call reports the geometry.
  place_ = place;
  notify(Property::Geometry);
}

void Control::set_enabled(bool on) {
  // An unchanged state returns early and spares the backend a needless update.
  if (enabled_ == on) return;
  enabled_ = on;
  notify(Property::Enabled);
}

void Control::set_visible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  notify(Property::Visible);
}

void Control::set_read_only(bool on) {
  if (read_only_ == on) return;
  read_only_ = on;
  notify(Property::ReadOnly);
}

void Control::set_back_color(Color color) {
  back_color_ = color;
  // A colour would not be seen on a transparent control, so setting one ends transparency.
  transparent_ = false;
  notify(Property::BackColor);
}

void Control::set_transparent(bool on) {
  // The stored colour is kept, so switching transparency off brings it back.
  transparent_ = on;
  notify(Property::BackColor);
}

void Control::set_font_color(Color color) {
  font_color_ = color;
  notify(Property::FontColor);
}

void Control::set_font(const Font& font) {
  font_ = font;
  notify(Property::Font);
}

void Control::set_alignment(Align alignment) {
  alignment_ = alignment;
  notify(Property::Alignment);
}

void Control::set_tooltip(std::string_view text) {
  tooltip_ = std::string(text);
  notify(Property::ToolTip);
}

void Control::set_caption(std::string_view text) {
  // A new caption is reported as Caption and does not run the change handler, even when it arrives
  // through the base set_generic_value().
  if (caption_ == text) return;
  caption_ = std::string(text);
  notify(Property::Caption);
}

void Control::add_menu_item(std::string caption, Handler action) {
  // An item with an empty caption would count as a separator.
  menu_.push_back(MenuItem{std::move(caption), std::move(action)});
  notify(Property::ContextMenu);
}

void Control::add_menu_separator() {
  menu_.push_back(MenuItem{});
  notify(Property::ContextMenu);
}

void Control::clear_context_menu() {
  menu_.clear();
  notify(Property::ContextMenu);
}

// The form alone records which control has the focus, so two controls of a form cannot both claim
// it.
bool Control::has_focus() const { return form_.focused() == this; }

void Control::set_focus() { form_.move_focus(this); }

void Control::refresh() { notify(Property::Value); }

// Neither read_only_ nor tab_stop_ matters here: a read-only control can still take the focus.
bool Control::can_take_focus() const { return visible_ && enabled_ && kind_takes_focus(); }

Value Control::get(std::string_view property, int) const {
  const auto is = [&](std::string_view name) { return same_name(property, name); };
  // Goes through the virtual generic_value(), so each kind answers with its own type, such as a
  // record number for a browse.
  if (is("Value")) return generic_value();
  if (is("Enabled")) return Value(enabled_);
  if (is("ReadOnly")) return Value(read_only_);
  if (is("Visible")) return Value(visible_);
  if (is("Caption")) return Value(caption_);
  if (is("BackColor")) return colour_value(back_color_);
  if (is("FontColor")) return colour_value(font_color_);
  // Empty for a name that is not part of the place, and the search then goes on. The index is
  // ignored here; kinds with items have to override get() and set().
  if (const std::optional<int> part = place_property(place_, property)) return Value(*part);
  if (is("ToolTip")) return Value(tooltip_);
  throw KitError("Control " + name_ + " of window " + form_.name() + " has no property " +
                 std::string(property));
}

void Control::set(std::string_view property, const Value& value, int) {
  const auto is = [&](std::string_view name) { return same_name(property, name); };
  if (is("Value")) return set_generic_value(value);
  if (is("Enabled")) return set_enabled(value.logical());
  if (is("ReadOnly")) return set_read_only(value.logical());
  if (is("Visible")) return set_visible(value.logical());
  if (is("Caption")) return set_caption(value.text());
  // The number is red + green * 256 + blue * 65536: red 255 with green 128 is 33023.
  if (is("BackColor")) return set_back_color(static_cast<Color>(value.number()));
  if (is("FontColor")) return set_font_color(static_cast<Color>(value.number()));
  // Gives the whole rectangle with one part replaced, so a single change of Row or Width keeps the
  // other three.
  if (const std::optional<Rect> place = with_place_property(place_, property, value))
    return set_place(*place);
  if (is("ToolTip")) return set_tooltip(value.text());
  throw KitError("Control " + name_ + " of window " + form_.name() + " has no property " +
                 std::string(property));
}

void Control::run_action() {
  // Calling an empty std::function throws, so an unbound event is skipped.
  if (on_action_) kit().dispatch(on_action_);
}

void Control::run_lost_focus() {
  if (on_lost_focus_) kit().dispatch(on_lost_focus_);
}

void Control::run_double_click() {
  if (on_double_click_) kit().dispatch(on_double_click_);
}

}  // namespace dz::window
