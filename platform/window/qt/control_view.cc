/*
 * Keeps a widget in step with its control in the kit. apply() carries one property from the
 * control to the widget; what the user does goes the other way through the kit's input(), after
 * which the kit's value is shown again. Handlers run by that input may close the form, so code
 * that goes on afterwards asks detached() first. make_view() picks the view that suits a control's
 * kind.
 */
#include "platform/window/qt/control_view.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "platform/window/kit.h"
#include "platform/window/qt/form_window.h"
#include "platform/window/qt/qt_text.h"

namespace dz::window {

ControlView::ControlView(Control& control, FormWindow& window)
    : control_(control), window_(window) {}

ControlView::~ControlView() = default;

UserInput& ControlView::input() const { return control_.kit().input(); }

bool ControlView::detached() const { return window_.detached(); }

void ControlView::show_kit_value() {
  if (!detached()) apply(Property::Value);
}

void ControlView::enter_value(const Value& value) {
  input().enter_value(control_, value);
  // The kit's value is shown again because it may differ from what was entered.
  show_kit_value();
}

void ControlView::apply_all() {
  // The order counts: Items comes before Value, since a choice can be shown only among existing
  // items, and Visible comes last, so the widget appears fully set up.
  for (Property what :
       {Property::Geometry, Property::Font, Property::Caption, Property::Items, Property::Columns,
        Property::Rows, Property::Value, Property::Enabled, Property::ReadOnly, Property::BackColor,
        Property::FontColor, Property::Alignment, Property::ToolTip, Property::Picture,
        Property::ContextMenu, Property::Interval, Property::Visible})
    apply(what);
}

// Handles what controls have in common; derived views call it first and then add or override their
// own part. A view without a widget has nothing to do here.
void ControlView::apply(Property what) {
  QWidget* w = widget();
  if (!w) return;
  Syncing syncing(*this);
  switch (what) {
    case Property::Geometry: {
      const Rect& place = control_.place();
      w->setGeometry(place.col, place.row, place.width, place.height);
      break;
    }
    case Property::Enabled: w->setEnabled(control_.enabled()); break;
    case Property::Visible: w->setVisible(control_.visible()); break;
    case Property::Font: w->setFont(qt_font(control_.font())); break;
    case Property::ToolTip: w->setToolTip(qt_text(control_.tooltip())); break;
    case Property::BackColor:
    case Property::FontColor: apply_colors(); break;
    case Property::Caption:
      // Gives assistive tools a name even for a control without a caption.
      w->setAccessibleName(qt_text(control_.caption().empty() ? control_.name()
                                                              : control_.caption()));
      break;
    case Property::ContextMenu: apply_context_menu(); break;
    default: break;
  }
}

void ControlView::apply_colors() {
  QWidget* w = widget();
  const ColorRoles roles = color_roles();
  // From the standard palette, so that the form's background reaches a
  // control only where it is transparent.
  QPalette palette = QApplication::palette(w);
  adjust_palette(palette);
  // Transparency wins over a background colour that is set.
  const bool coloured = control_.back_color() && !control_.transparent();
  if (coloured) palette.setColor(roles.back, qt_color(*control_.back_color()));
  // A disabled control keeps the standard grey text.
  if (control_.font_color()) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, roles.text, qt_color(*control_.font_color()));
  }
  w->setPalette(palette);
  // Also switches filling off again when the colour is removed.
  if (roles.fills) w->setAutoFillBackground(coloured);
}

void ControlView::apply_context_menu() {
  QWidget* w = widget();
  const bool has_menu = !control_.context_menu().empty();
  w->setContextMenuPolicy(has_menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  // The menu can be applied many times, but a second connection would open it twice for one click.
  // Emptying the menu changes only the policy; the connection stays for a later refill.
  if (!has_menu || menu_connected_) return;
  menu_connected_ = true;
  connect(w, &QWidget::customContextMenuRequested, this,
          [this, w](const QPoint& pos) { show_context_menu(w, pos); });
}

void ControlView::show_context_menu(QWidget* on, const QPoint& pos) {
  if (detached()) return;
  QMenu menu(on);
  // Separators are kept in the list too, so positions match the control's menu: in caption,
  // separator, caption, the last one is reported as 3.
  std::vector<QAction*> actions;
  for (const MenuItem& item : control_.context_menu()) {
    if (item.separator()) actions.push_back(menu.addSeparator());
    else actions.push_back(menu.addAction(qt_text(item.caption)));
  }
  // A scroll area (grid, browse) tells the place in its viewport.
  auto* area = qobject_cast<QAbstractScrollArea*>(on);
  QAction* chosen = menu.exec((area ? area->viewport() : on)->mapToGlobal(pos));
  // exec() runs an event loop while the menu is open, so the form may have gone by the time it
  // returns. It gives null when the menu is dismissed.
  if (!chosen || detached()) return;
  for (size_t i = 0; i < actions.size(); ++i)
    if (actions[i] == chosen) input().menu_item(control_, static_cast<int>(i + 1));
}

std::unique_ptr<ControlView> make_view(Control& control, FormWindow& window) {
  switch (control.kind()) {
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::NumericBox:
    case ControlKind::MaskedBox:
    case ControlKind::DatePicker: return make_text_view(control, window);
    case ControlKind::Grid: return make_grid_view(control, window);
    case ControlKind::Browse: return make_browse_view(control, window);
    default: return make_choice_view(control, window);
  }
}

}  // namespace dz::window
