// Views of drop-down lists, radio groups, check boxes, buttons, images,
// timers and drawn rectangles.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/window/form.h"
#include "platform/window/qt/control_view.h"
#include "platform/window/qt/form_window.h"
#include "platform/window/qt/qt_text.h"

namespace dz::window {
namespace {

// The kit counts items from 1 and Qt from 0, so each crossing adds or takes 1. Kit value 0 becomes
// index -1, which Qt shows as no choice.
class ComboBoxView : public ControlView {
 public:
  ComboBoxView(ComboBox& combo, FormWindow& window)
      : ControlView(combo, window), combo_(combo), widget_(new QComboBox(&window)) {
    // activated comes from the user's choice and not from setCurrentIndex(), so showing the kit's
    // value does not come back as input.
    connect(widget_, &QComboBox::activated, this,
            [this](int index) { enter_value(Value(index + 1)); });
  }
  QWidget* widget() const override { return widget_; }

  void apply(Property what) override {
    ControlView::apply(what);
    Syncing syncing(*this);
    switch (what) {
      case Property::Geometry:  // the closed box is as high as its font needs
        // Replaces the height the base class has just set from the control's place.
        widget_->setGeometry(combo_.col(), combo_.row(), combo_.width(),
                             widget_->sizeHint().height());
        break;
      case Property::Font:
        // Turns the list's height into a number of rows, which depends on the font: at a font
        // height of 16 a row counts as 20, so a list 200 high shows 10. At least one row stays
        // visible.
        widget_->setMaxVisibleItems(
            std::max(1, combo_.list_height() / (widget_->fontMetrics().height() + 4)));
        break;
      case Property::Items:
        widget_->clear();
        for (const std::string& item : combo_.items()) widget_->addItem(qt_text(item));
        // Clearing loses the current index, and Qt selects the first item added to an empty box,
        // so the kit's value has to be set again.
        apply(Property::Value);
        break;
      case Property::Value: widget_->setCurrentIndex(combo_.value() - 1); break;
      default: break;
    }
  }

 private:
  ComboBox& combo_;
  QComboBox* widget_;
};

// Options one below the other, `spacing` apart, or side by side, each
// `spacing` wide.
class RadioGroupView : public ControlView {
 public:
  RadioGroupView(RadioGroup& radio, FormWindow& window)
      : ControlView(radio, window),
        radio_(radio),
        widget_(new QWidget(&window)),
        group_(new QButtonGroup(widget_)) {
    // Button ids are the option's position from 0, set in make_options(); the kit's value is one
    // higher.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { enter_value(Value(id + 1)); });
  }
  QWidget* widget() const override { return widget_; }
  // The container takes the focus only when there are no options; otherwise it goes to the checked
  // button or, with none checked, the first.
  QWidget* focus_widget() const override {
    QAbstractButton* chosen = group_->checkedButton();
    if (chosen) return chosen;
    return group_->buttons().isEmpty() ? widget_ : group_->buttons().front();
  }

  void apply(Property what) override {
    ControlView::apply(what);
    Syncing syncing(*this);
    switch (what) {
      // New buttons have no geometry yet, so a change of the options must run on into the placing.
      case Property::Items: make_options(); [[fallthrough]];
      case Property::Geometry: place_options(); break;
      case Property::Value: show_value(); break;
      default: break;
    }
  }

 protected:
  ColorRoles color_roles() const override { return kOnWindow; }

 private:
  void make_options() {
    // buttons() returns a copy of the list, so the loop is not disturbed when each deleted button
    // drops out of the group.
    for (QAbstractButton* button : group_->buttons()) delete button;
    int id = 0;
    for (const std::string& option : radio_.items()) {
      auto* button = new QRadioButton(qt_text(option), widget_);
      button->setAccessibleName(qt_text(option));
      group_->addButton(button, id++);
      // A child added to a parent that is already visible stays hidden until it is shown itself.
      button->show();
    }
    show_value();
  }

  // Places the options and then sizes the container so that none is cut off. Three options side by
  // side, 80 apart in a width of 200, stand at 0, 80 and 160, and the container grows to 240. One
  // below the other, an option is never higher than the step, so neighbours do not overlap.
  void place_options() {
    const QList<QAbstractButton*> buttons = group_->buttons();
    const int count = static_cast<int>(buttons.size());
    const int step = radio_.spacing();
    const int option_height =
        buttons.isEmpty() ? 0 : std::max(radio_.height(), buttons.front()->sizeHint().height());
    for (int i = 0; i < count; ++i) {
      if (radio_.horizontal()) buttons[i]->setGeometry(i * step, 0, step, option_height);
      else buttons[i]->setGeometry(0, i * step, radio_.width(), std::min(step, option_height));
    }
    const int width = radio_.horizontal() ? std::max(radio_.width(), count * step) : radio_.width();
    const int height = radio_.horizontal() ? option_height
                                           : std::max(radio_.height(), count * step);
    widget_->setGeometry(radio_.col(), radio_.row(), width, height);
  }

  void show_value() {
    // No option chosen needs the group open for a moment.
    group_->setExclusive(false);
    // Value 2 checks the button with id 1. Value 0 looks for id -1, which no option has, so all
    // end up unchecked; an exclusive group would refuse to clear its last checked button.
    for (QAbstractButton* button : group_->buttons())
      button->setChecked(group_->id(button) == radio_.value() - 1);
    group_->setExclusive(true);
  }

  RadioGroup& radio_;
  QWidget* widget_;
  QButtonGroup* group_;
};

class CheckBoxView : public ControlView {
 public:
  CheckBoxView(CheckBox& box, FormWindow& window)
      : ControlView(box, window), box_(box), widget_(new QCheckBox(&window)) {
    // Qt has already flipped the box when clicked arrives. The kit handles the click and its value
    // is shown again, so the box ends as the kit has it, even if the click changed nothing there.
    connect(widget_, &QCheckBox::clicked, this, [this] {
      input().click(control_);
      show_kit_value();
    });
  }
  QWidget* widget() const override { return widget_; }

  void apply(Property what) override {
    ControlView::apply(what);
    Syncing syncing(*this);
    if (what == Property::Caption) widget_->setText(qt_text(box_.caption()));
    if (what == Property::Value) widget_->setChecked(box_.value());
  }

 protected:
  ColorRoles color_roles() const override { return kOnWindow; }

 private:
  CheckBox& box_;
  QCheckBox* widget_;
};

// A push button, or a picture button: its icon beside the caption when the
// icon file exists, and no focus from the Tab key or a click of its own (the
// kit gives it the focus).
class ButtonView : public ControlView {
 public:
  ButtonView(Button& button, FormWindow& window)
      : ControlView(button, window), button_(button), widget_(new QPushButton(&window)) {
    // In a QDialog, an auto-default button would answer the Enter key pressed in another control.
    widget_->setAutoDefault(false);
    connect(widget_, &QPushButton::clicked, this, [this] { input().click(control_); });
  }
  QWidget* widget() const override { return widget_; }

  void apply(Property what) override {
    ControlView::apply(what);
    if (what == Property::Caption) widget_->setText(qt_text(button_.caption()));
    // Picture also settles the focus policy, so it matters for a plain button too. The empty icon
    // removes one shown before.
    if (what == Property::Picture) {
      widget_->setFocusPolicy(button_.is_picture_button() ? Qt::NoFocus : Qt::StrongFocus);
      widget_->setIcon(button_.shows_picture() ? QIcon(qt_text(button_.picture())) : QIcon());
    }
  }

 protected:
  // The button paints its own face from the Button role, so the background is not filled
  // separately.
  ColorRoles color_roles() const override { return {QPalette::Button, QPalette::ButtonText, false}; }

 private:
  Button& button_;
  QPushButton* widget_;
};

class ImageView : public ControlView {
 public:
  ImageView(Image& image, FormWindow& window)
      : ControlView(image, window), image_(image), widget_(new QLabel(&window)) {
    // The pixmap stretches with the label, so a change of size needs no reloading.
    widget_->setScaledContents(true);
  }
  QWidget* widget() const override { return widget_; }

  void apply(Property what) override {
    ControlView::apply(what);
    if (what == Property::Picture) widget_->setPixmap(QPixmap(qt_text(image_.picture())));
  }

 private:
  Image& image_;
  QLabel* widget_;
};

// Runs on the application's clock while its form is shown and it is enabled.
class TimerView : public ControlView {
 public:
  TimerView(Timer& timer, FormWindow& window) : ControlView(timer, window), timer_(timer) {
    connect(&clock_, &QTimer::timeout, this, [this] { input().timer_fired(timer_); });
  }
  QWidget* widget() const override { return nullptr; }
  // Stopping the clock keeps ticks from reaching the kit once the view is detached.
  void detach() override { clock_.stop(); }

  void apply(Property what) override {
    // There is no widget for the base class to update, so only the two properties that drive the
    // clock count.
    if (what != Property::Enabled && what != Property::Interval) return;
    // start() on a running clock begins its interval anew. The minimum of 1 matters because a
    // QTimer at 0 fires on every pass of the event loop.
    if (timer_.enabled()) clock_.start(std::max(1, timer_.interval()));
    else clock_.stop();
  }

 private:
  Timer& timer_;
  QTimer clock_;
};

class FilledRectangle : public QWidget {
 public:
  FilledRectangle(const Rectangle& shape, QWidget* parent) : QWidget(parent), shape_(shape) {}

 protected:
  // Fills first and draws the outline over it, reading the shape afresh at each paint.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int pen = shape_.outline_width();
    painter.fillRect(rect(), qt_color(shape_.fill()));
    if (pen <= 0) return;
    painter.setPen(QPen(qt_color(shape_.outline()), pen, Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    // Qt centres a wide pen on its line. Moving the line in by half the pen, 1.5 for a pen of 3,
    // keeps the whole outline inside the widget.
    const qreal half = pen / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  }

 private:
  const Rectangle& shape_;
};

class RectangleView : public ControlView {
 public:
  RectangleView(Rectangle& shape, FormWindow& window)
      : ControlView(shape, window), widget_(new FilledRectangle(shape, &window)) {}
  QWidget* widget() const override { return widget_; }

 private:
  FilledRectangle* widget_;
};

}  // namespace

// Whatever kind has no case here is treated as a Rectangle, so a new kind needs its own case
// before it arrives.
std::unique_ptr<ControlView> make_choice_view(Control& control, FormWindow& window) {
  switch (control.kind()) {
    case ControlKind::ComboBox: return view_for<ComboBoxView, ComboBox>(control, window);
    case ControlKind::RadioGroup: return view_for<RadioGroupView, RadioGroup>(control, window);
    case ControlKind::CheckBox: return view_for<CheckBoxView, CheckBox>(control, window);
    case ControlKind::Button: return view_for<ButtonView, Button>(control, window);
    case ControlKind::Image: return view_for<ImageView, Image>(control, window);
    case ControlKind::Timer: return view_for<TimerView, Timer>(control, window);
    default: return view_for<RectangleView, Rectangle>(control, window);
  }
}

}  // namespace dz::window
