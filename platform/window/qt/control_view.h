// One control of a shown form drawn as a Qt widget.
//
// A view follows the kit's notices about its control (apply) and turns what
// the user does to the widget into the kit's input, so that every handler
// runs as it would under any other backend. After an input call a view
// touches its control only while its window is still attached: the input
// may have released the form.
#pragma once

#include <QObject>
#include <QPalette>
#include <QPoint>
#include <memory>

#include "platform/window/control.h"
#include "platform/window/input.h"
#include "platform/window/property.h"

class QWidget;

namespace dz::window {

class FormWindow;

class ControlView : public QObject {
 public:
  ControlView(Control& control, FormWindow& window);
  ~ControlView() override;

  Control& control() const { return control_; }
  // The widget drawn for the control (none for a timer).
  virtual QWidget* widget() const = 0;
  // The widget that takes the keyboard focus for the control.
  virtual QWidget* focus_widget() const { return widget(); }

  // Reflects a property of the control on the widget.
  virtual void apply(Property what);
  void apply_all();

  // The Qt focus left the view's widget for `now` (none, or in another window
  // when the window lost the activation).
  virtual void focus_left(QWidget* /*old*/, QWidget* /*now*/) {}
  // Enter with the control focused; true when the view handles it itself.
  virtual bool press_enter() { return false; }
  // The form was closed: nothing of the view may reach the kit any more.
  virtual void detach() {}

 protected:
  // Palette roles of the background and the text of the kind's widget, and
  // whether a background colour needs the widget to fill its background.
  struct ColorRoles {
    QPalette::ColorRole back = QPalette::Base;
    QPalette::ColorRole text = QPalette::Text;
    bool fills = false;
  };
  // The roles of the kinds drawn on the window's own background.
  static constexpr ColorRoles kOnWindow{QPalette::Window, QPalette::WindowText, true};
  virtual ColorRoles color_roles() const { return {}; }
  // The kind's own changes to the standard palette, made before the colours.
  virtual void adjust_palette(QPalette& /*palette*/) const {}
  // Texts are read from the widget only while no notice is being applied.
  bool syncing() const { return syncing_; }
  UserInput& input() const;
  bool detached() const;
  // After an input call: shows the control's value again (the kit may have
  // refused or changed what the user did), unless the input closed the window.
  void show_kit_value();
  // The user chose `value`: it goes to the kit, then show_kit_value().
  void enter_value(const Value& value);
  // Builds the control's context menu at `pos` of `on` and runs the item chosen.
  void show_context_menu(QWidget* on, const QPoint& pos);
  // Set while a notice is applied: the widget's own signals are then not
  // user input.
  class Syncing {
   public:
    explicit Syncing(ControlView& view) : view_(view), was_(view.syncing_) { view_.syncing_ = true; }
    ~Syncing() { view_.syncing_ = was_; }

   private:
    ControlView& view_;
    bool was_;
  };

  Control& control_;
  FormWindow& window_;

 private:
  void apply_colors();
  void apply_context_menu();
  bool syncing_ = false;
  bool menu_connected_ = false;
};

// The view of a control of any kind, its widget a child of `window`.
std::unique_ptr<ControlView> make_view(Control& control, FormWindow& window);

// A view of class View for a control of class Kind.
template <class View, class Kind>
std::unique_ptr<ControlView> view_for(Control& control, FormWindow& window) {
  return std::make_unique<View>(static_cast<Kind&>(control), window);
}

// The kinds by family, each made in its own unit.
std::unique_ptr<ControlView> make_text_view(Control& control, FormWindow& window);
std::unique_ptr<ControlView> make_choice_view(Control& control, FormWindow& window);
std::unique_ptr<ControlView> make_grid_view(Control& control, FormWindow& window);
std::unique_ptr<ControlView> make_browse_view(Control& control, FormWindow& window);

}  // namespace dz::window
