#include "platform/window/input.h"

#include "platform/window/kit.h"

namespace dz::window {

// Holds only for the moment of the call: a handler may hide or disable the control or open a modal
// window, so ask again after running one.
bool UserInput::takes(const Control& control) const {
  return control.form().accepts_input() && control.visible() && control.enabled();
}

bool UserInput::focus(Control& control) {
  DispatchScope scope(kit_);
  if (!takes(control) || !control.can_take_focus()) return false;
  control.form().move_focus(&control);
  return true;
}

bool UserInput::click(Control& control) {
  DispatchScope scope(kit_);
  if (!takes(control)) return false;
  // A control that cannot take the focus still gets its action; the focus just stays where it was.
  if (control.can_take_focus()) control.form().move_focus(&control);
  if (!takes(control)) return false;  // the lost-focus handler closed or disabled it
  // The box toggles before its action runs, so the action sees the new state.
  if (control.kind() == ControlKind::CheckBox) {
    auto& box = static_cast<CheckBox&>(control);
    box.set_value(!box.value());
  }
  control.run_action();
  return true;
}

bool UserInput::enter_value(Control& control, const Value& value) {
  DispatchScope scope(kit_);
  // A read-only control still receives the focus, although the entry is then refused.
  if (!focus(control) || control.read_only()) return false;
  switch (control.kind()) {
    case ControlKind::TextBox:
      static_cast<TextBox&>(control).type_text(value.text());
      break;
    case ControlKind::NumericBox:
      if (value.is_text()) static_cast<NumericBox&>(control).type_text(value.text());
      else static_cast<NumericBox&>(control).set_value(static_cast<long>(value.number()));
      break;
    default:
      control.set_generic_value(value);
  }
  return true;
}

bool UserInput::enter_text(Control& control, std::string_view text) {
  DispatchScope scope(kit_);
  if (!focus(control) || control.read_only()) return false;
  switch (control.kind()) {
    case ControlKind::TextBox: static_cast<TextBox&>(control).type_text(text); break;
    case ControlKind::NumericBox: static_cast<NumericBox&>(control).type_text(text); break;
    case ControlKind::MaskedBox: return static_cast<MaskedBox&>(control).type_text(text);
    case ControlKind::DatePicker: return static_cast<DatePicker&>(control).type_text(text);
    default: control.set_generic_value(Value(text));
  }
  return true;
}

bool UserInput::press_enter(Form& form) {
  DispatchScope scope(kit_);
  if (!form.accepts_input()) return false;
  Control* focused = form.focused();
  if (!focused || !takes(*focused)) return false;
  switch (focused->kind()) {
    case ControlKind::Button:
      focused->run_action();
      return true;
    case ControlKind::Grid:
      // False tells the backend that the key is still its to handle.
      return false;  // the backend runs the Enter walk
    case ControlKind::Browse:
      focused->run_double_click();
      return true;
    default:
      if (!kit_.enter_moves_next()) return false;
      // With no other control to go to, the focus stays, but the key counts as taken.
      if (Control* next = form.next_in_tab_order(focused)) form.move_focus(next);
      return true;
  }
}

bool UserInput::press_tab(Form& form, bool backwards) {
  DispatchScope scope(kit_);
  if (!form.accepts_input()) return false;
  // With no control focused this passes nullptr as the starting point.
  Control* next = form.next_in_tab_order(form.focused(), backwards);
  if (!next) return false;
  form.move_focus(next);
  return true;
}

bool UserInput::press_escape(Form& form) {
  DispatchScope scope(kit_);
  return form.accepts_input() && form.run_escape();
}

bool UserInput::close_box(Form& form) {
  DispatchScope scope(kit_);
  // A window without a system menu has no close box, so the request is refused before release can
  // run any handler.
  if (!form.accepts_input() || !form.frame().system_menu) return false;
  form.release();
  return true;
}

bool UserInput::double_click(Control& control) {
  DispatchScope scope(kit_);
  if (!takes(control)) return false;
  control.run_double_click();
  return true;
}

bool UserInput::header_click(Control& control, int column) {
  DispatchScope scope(kit_);
  // Does not ask whether the control is enabled, unlike takes, so headers of a disabled grid or
  // browse still react.
  if (!control.form().accepts_input() || !control.visible()) return false;
  if (control.kind() == ControlKind::Grid) static_cast<Grid&>(control).run_header_click(column);
  else if (control.kind() == ControlKind::Browse)
    static_cast<Browse&>(control).run_header_click(column);
  else return false;
  return true;
}

bool UserInput::menu_item(Control& control, int position) {
  DispatchScope scope(kit_);
  if (!takes(control)) return false;  // a disabled control opens no menu
  const auto& menu = control.context_menu();
  // Separators use up positions: in a menu of item, separator, item, the second item is 3, and 2
  // is refused below.
  if (position < 1 || position > static_cast<int>(menu.size())) return false;
  const MenuItem& item = menu[position - 1];
  if (item.separator() || !item.action) return false;
  kit_.dispatch(item.action);
  return true;
}

bool UserInput::timer_fired(Timer& timer) {
  DispatchScope scope(kit_);
  // Asks whether the window is shown, not whether it accepts input, so timers keep running behind
  // a modal window.
  if (!timer.form().shown() || !timer.enabled()) return false;
  timer.run_action();
  return true;
}

bool UserInput::select_row(Grid& grid, int row) {
  DispatchScope scope(kit_);
  if (!takes(grid)) return false;
  grid.set_value(row);
  return true;
}

bool UserInput::begin_cell_edit(Grid& grid, int row, int column) {
  DispatchScope scope(kit_);
  if (!takes(grid)) return false;
  // The order matters: the lost-focus handler of the old control runs first, then the grid's
  // change handler if the row differs, then the check-before. begin_edit tests the row again, so a
  // row these handlers removed from the end opens no editor.
  grid.form().move_focus(&grid);
  grid.set_value(row);
  return grid.begin_edit(row, column);
}

bool UserInput::commit_cell_edit(Grid& grid, int row, int column, const Value& value) {
  DispatchScope scope(kit_);
  if (!takes(grid)) return false;
  return grid.commit_edit(row, column, value);
}

int UserInput::walk_start(Grid& grid) {
  DispatchScope scope(kit_);
  if (!takes(grid)) return 0;
  return grid.walk_start();
}

int UserInput::walk_commit(Grid& grid, const Value& value) {
  DispatchScope scope(kit_);
  if (!takes(grid)) return 0;
  return grid.walk_commit(value);
}

int UserInput::walk_pass(Grid& grid) {
  DispatchScope scope(kit_);
  if (!takes(grid)) return 0;
  return grid.walk_pass();
}

// Has no takes test, so the walk ends even on a grid that has been disabled meanwhile; it runs no
// handler.
void UserInput::walk_escape(Grid& grid) { grid.walk_escape(); }

bool UserInput::select_record(Browse& browse, long record) {
  DispatchScope scope(kit_);
  if (!takes(browse)) return false;
  // A negative row means the record is not on the current page; it is then selected by its record
  // number instead of its place on the page.
  const int row = browse.row_on_page(record);
  if (row >= 0) browse.select_page_row(row);
  else browse.set_value(record);
  return true;
}

bool UserInput::move_selection(Browse& browse, long n) {
  DispatchScope scope(kit_);
  if (!takes(browse)) return false;
  browse.move_selection(n);
  return true;
}

}  // namespace dz::window
