// The top-level window of a shown form and the views of its controls.
//
// The window stands at the form's place in screen pixels with the form's
// outer size, its controls at their places in the client area. It follows
// the kit's notices for the form and its controls, and turns the user's
// keys (Tab, Enter, Esc), focus changes and close box into the kit's input.
// Once the form is closed the window is detached: it is hidden, reacts to
// nothing and is deleted when control returns to the event loop.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/window/form.h"
#include "platform/window/qt/control_view.h"

class QKeyEvent;

namespace dz::window {

// A widget with this property set handles Tab, Enter and Esc itself.
inline constexpr char kOwnKeys[] = "dz_own_keys";

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form& form);
  ~FormWindow() override;

  Form& form() const { return form_; }
  bool detached() const { return detached_; }

  // Shows the window, owned by `owner` when there is one.
  void open(QWidget* owner);
  void detach();

  void apply(Property what);
  void control_changed(Control& control, Property what);
  ControlView* view(const Control& control) const;
  // The view whose widget is `widget` or holds it.
  ControlView* view_holding(const QWidget* widget) const;

  // From the application: the Qt focus moved; a key was pressed on
  // `target`, a widget of this window (true when it was taken).
  void focus_moved(QWidget* old, QWidget* now);
  bool key_pressed(QWidget* target, QKeyEvent* event);

  // Gives the Qt focus to the control the kit has focused.
  void sync_focus();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Tab order is the kit's: Qt's own focus chain is not used.
  bool focusNextPrevChild(bool) override { return true; }

 private:
  ControlView& add_view(Control& control);
  void apply_geometry();
  void apply_frame();
  void apply_background();
  void apply_window_state();

  Form& form_;
  std::vector<std::unique_ptr<ControlView>> views_;
  std::map<const Control*, ControlView*> by_control_;
  bool detached_ = false;
  bool syncing_focus_ = false;
  bool placed_after_show_ = false;
};

}  // namespace dz::window
