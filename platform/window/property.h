// What changed on a form or control: the notices the kit sends to its
// backend so that the screen follows the model.
#pragma once

namespace dz::window {

enum class Property {
  Value,        // the control's value (text, number, date, position, rows' selection)
  Enabled,
  ReadOnly,
  Visible,
  Caption,      // label text, button and check box caption, form title
  BackColor,
  FontColor,
  Font,
  Geometry,     // Col, Row, Width, Height
  Alignment,
  ToolTip,
  Picture,      // picture button icon, image file
  Items,        // combo items, radio options
  Rows,         // grid rows or browse page: contents or colours changed
  Columns,      // grid or browse columns, their order or widths
  ContextMenu,
  Focus,        // the form's focused control
  Interval,     // timer interval and running state
  WindowState,  // form minimised or restored, brought to the front
};

}  // namespace dz::window
