/*
 * Draws one form as a top-level Qt widget and keeps Qt's keyboard focus in step with the kit's.
 * The constructor makes a view for each control the form already has; later notices arrive through
 * apply and control_changed. User actions go the other way, from key_pressed, focus_moved and
 * closeEvent into the kit's input. Such a call may close the form, so detached_ is read again
 * before work on it continues. Once set, detached_ is not cleared: a form shown again needs a new
 * window.
 */
#include "platform/window/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "platform/window/kit.h"
#include "platform/window/qt/qt_text.h"

namespace dz::window {

FormWindow::FormWindow(Form& form) : QWidget(nullptr), form_(form) {
  setObjectName(qt_text(form.name()));
  if (form.kind() == WindowKind::Modal) setWindowModality(Qt::ApplicationModal);
  apply_frame();
  for (const auto& control : form.controls()) add_view(*control);
  for (Property what : {Property::Caption, Property::BackColor, Property::Geometry})
    apply(what);
}

FormWindow::~FormWindow() {
  // The kit may have gone first: nothing may read its controls any more.
  detach();
}

ControlView& FormWindow::add_view(Control& control) {
  // views_ owns the view and by_control_ only points at it; the pointer stays good when the vector
  // grows, because the view itself lives on the heap.
  views_.push_back(make_view(control, *this));
  ControlView& view = *views_.back();
  by_control_[&control] = &view;
  view.apply_all();
  return view;
}

void FormWindow::open(QWidget* owner) {
  if (owner) {
    // winId() forces the native window into being; before that windowHandle() is null and there
    // would be nothing to give a transient parent.
    winId();
    windowHandle()->setTransientParent(owner->windowHandle());
  }
  if (form_.minimized()) showMinimized();
  else show();
  activateWindow();
  sync_focus();
}

void FormWindow::detach() {
  if (detached_) return;
  // Set before the views are detached and the window hidden: hiding can move the Qt focus, and
  // focus_moved must already find the window detached.
  detached_ = true;
  for (const auto& view : views_) view->detach();
  hide();
}

void FormWindow::apply(Property what) {
  switch (what) {
    case Property::Caption: setWindowTitle(qt_text(form_.title())); break;
    case Property::Geometry: apply_geometry(); break;
    case Property::BackColor: apply_background(); break;
    case Property::WindowState: apply_window_state(); break;
    case Property::Focus: sync_focus(); break;
    default: break;
  }
}

void FormWindow::apply_frame() {
  const Frame& frame = form_.frame();
  // CustomizeWindowHint switches off Qt's default decorations, so the title bar and buttons are
  // just those added below.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (!frame.title_bar) flags |= Qt::FramelessWindowHint;
  else flags |= Qt::WindowTitleHint;
  // The buttons depend on the system menu: a frame with minimize_box but no system_menu gets no
  // minimize button.
  if (frame.system_menu) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.minimize_box) flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maximize_box) flags |= Qt::WindowMaximizeButtonHint;
  }
  setWindowFlags(flags);
  const QString icon = qt_text(form_.icon());
  if (!icon.isEmpty() && QFileInfo(icon).isFile()) setWindowIcon(QIcon(icon));
}

// The form's width and height are the window's outer size, its place the
// frame's top-left corner on the screen.
void FormWindow::apply_geometry() {
  const Rect& place = form_.place();
  const QRect frame = frameGeometry();
  // What the frame adds around the client area. With a frame 416 wide around a client of 400 this
  // is 16, so a form 400 wide gets a client of 384. Before the window is on the screen the
  // difference may still be 0, hence the second run from showEvent.
  const int frame_width = frame.width() - width();
  const int frame_height = frame.height() - height();
  const QSize client(std::max(1, place.width - frame_width),
                     std::max(1, place.height - frame_height));
  if (form_.frame().resizable) {
    // setFixedSize pins both limits, so they are opened before resize or they could hold the new
    // size back.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(client);
  } else {
    setFixedSize(client);
  }
  move(place.col, place.row);
}

void FormWindow::apply_background() { update(); }

// The form's colour is painted, not set in the palette, so that it does
// not spread to the controls' own parts (headers, scroll bars).
void FormWindow::paintEvent(QPaintEvent* event) {
  if (!form_.back_color()) return QWidget::paintEvent(event);
  QPainter(this).fillRect(rect(), qt_color(*form_.back_color()));
}

void FormWindow::apply_window_state() {
  if (form_.minimized()) {
    showMinimized();
    return;
  }
  // showNormal is kept for a minimized window; called on a maximized one it would also undo the
  // maximizing.
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window manager adds its frame once the window is on the screen.
  if (placed_after_show_) return;
  placed_after_show_ = true;
  // The zero timer lets the event loop run first. With the window as context the call is dropped
  // if the window is deleted, and the flag covers a closed window still awaiting deletion.
  QTimer::singleShot(0, this, [this] {
    if (!detached_) apply_geometry();
  });
}

void FormWindow::control_changed(Control& control, Property what) {
  // A control without a view, such as one added after the window was built, gets it on its first
  // notice.
  ControlView* shown = view(control);
  (shown ? *shown : add_view(control)).apply(what);
}

ControlView* FormWindow::view(const Control& control) const {
  const auto found = by_control_.find(&control);
  return found == by_control_.end() ? nullptr : found->second;
}

ControlView* FormWindow::view_holding(const QWidget* widget) const {
  for (const auto& view : views_) {
    const QWidget* own = view->widget();
    if (own && (own == widget || own->isAncestorOf(widget))) return view.get();
  }
  return nullptr;
}

void FormWindow::sync_focus() {
  if (detached_ || !form_.focused()) return;
  ControlView* focused = view(*form_.focused());
  QWidget* target = focused ? focused->focus_widget() : nullptr;
  if (!target) return;
  const QWidget* current = focusWidget();
  // Focus already inside the target stays put; otherwise a grid's open cell editor would lose it
  // to the table.
  if (current && (current == target || target->isAncestorOf(current))) return;
  syncing_focus_ = true;
  target->setFocus(Qt::TabFocusReason);
  syncing_focus_ = false;
}

void FormWindow::focus_moved(QWidget* old, QWidget* now) {
  if (detached_) return;
  if (old && old->window() == this) {
    if (ControlView* left = view_holding(old)) left->focus_left(old, now);
  }
  // The view that lost the focus may have run kit input that closed the form, so detached_ is
  // tested again. Moves made by sync_focus stop here too, since the kit already knows of them.
  if (detached_ || syncing_focus_ || !now || now->window() != this) return;
  ControlView* arrived = view_holding(now);
  if (!arrived || &arrived->control() == form_.focused()) return;
  // When the kit does not accept the move, the Qt focus goes back to the control it still has
  // focused.
  if (!form_.kit().input().focus(arrived->control()) && !detached_) sync_focus();
}

bool FormWindow::key_pressed(QWidget* target, QKeyEvent* event) {
  if (detached_ || target->property(kOwnKeys).toBool()) return false;
  // Enter on the numeric keypad carries KeypadModifier; left in, it would fail the no-modifier
  // test below.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  UserInput& input = form_.kit().input();
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
      input.press_tab(form_, event->key() == Qt::Key_Backtab);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (modifiers != Qt::NoModifier) return false;
      Control* focused = form_.focused();
      ControlView* shown = focused ? view(*focused) : nullptr;
      // The focused control's view is asked first, and the form's own Enter handling runs only if
      // it declines.
      if (shown && shown->press_enter()) return true;
      return input.press_enter(form_);
    }
    case Qt::Key_Escape:
      return modifiers == Qt::NoModifier && input.press_escape(form_);
    default: return false;
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event stops Qt from closing the window by itself; the kit decides, and a real
  // close comes back through detach.
  event->ignore();
  if (!detached_) form_.kit().input().close_box(form_);
}

}  // namespace dz::window
