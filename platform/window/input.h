// What the user does, as it reaches the model: both backends call these.
//
// Each call answers whether the input was taken: input to a window that is
// not shown or stands behind an open modal window, or to a hidden or
// disabled control, is refused and runs nothing. Handlers run through the kit's dispatch.
#pragma once

#include <string_view>

#include "platform/base/value.h"
#include "platform/window/form.h"

namespace dz::window {

class UserInput {
 public:
  explicit UserInput(Kit& kit) : kit_(kit) {}

  // Focus moves to a control (click, Tab); the control that had it runs its
  // lost-focus handler first.
  bool focus(Control& control);
  // A click on a button, picture button or check box: focus first (so a
  // box's lost-focus handler runs before the action), then the action; a
  // check box toggles.
  bool click(Control& control);
  // The user changes a control's value (typed text, chosen item, picked
  // date, ticked box): focus first, then the new value and its change
  // handler. Text goes through the kind's typing rules; a masked box
  // refuses a text that does not fit its mask, a date picker one that is no
  // date (false).
  bool enter_value(Control& control, const Value& value);
  bool enter_text(Control& control, std::string_view text);
  // Enter on the focused control: runs a picture button's action; on a
  // grid starts the Enter walk (see Grid); otherwise moves to the next
  // control when the kit's "Enter moves to next" switch is on.
  bool press_enter(Form& form);
  bool press_tab(Form& form, bool backwards = false);
  bool press_escape(Form& form);  // runs the window's Esc binding
  bool close_box(Form& form);
  // A double-click runs the control's double-click handler (a browse, a
  // grid that takes no edits); on an editable grid's cell use
  // begin_cell_edit instead.
  bool double_click(Control& control);
  bool header_click(Control& control, int column);
  // A context-menu item by its position among the items (1-based,
  // separators counted).
  bool menu_item(Control& control, int position);
  bool timer_fired(Timer& timer);

  // Grid.
  bool select_row(Grid& grid, int row);
  // A double-click on a cell of an editable grid: selects the row and runs
  // the check-before; true when the editor opens.
  bool begin_cell_edit(Grid& grid, int row, int column);
  // The editor's value: check-after and store; false leaves the editor open.
  bool commit_cell_edit(Grid& grid, int row, int column, const Value& value);
  // Enter walk on the selected row: the column whose editor opens, 0 when
  // the walk is over.
  int walk_start(Grid& grid);
  int walk_commit(Grid& grid, const Value& value);
  int walk_pass(Grid& grid);  // Enter with nothing typed
  void walk_escape(Grid& grid);

  // Browse.
  bool select_record(Browse& browse, long record);
  bool move_selection(Browse& browse, long n);

 private:
  bool takes(const Control& control) const;
  Kit& kit_;
};

}  // namespace dz::window
