// Views of labels, text boxes, numeric and masked boxes and date pickers.
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <algorithm>

#include "platform/window/date_typing.h"
#include "platform/window/form.h"
#include "platform/window/qt/control_view.h"
#include "platform/window/qt/form_window.h"
#include "platform/window/qt/keypad_decimal.h"
#include "platform/window/qt/mask_validator.h"
#include "platform/window/qt/qt_text.h"

namespace dz::window {
namespace {

class LabelView : public ControlView {
 public:
  LabelView(Label& label, FormWindow& window)
      : ControlView(label, window), label_(label), widget_(new QLabel(&window)) {
    widget_->setTextFormat(Qt::PlainText);
  }
  QWidget* widget() const override { return widget_; }

  void apply(Property what) override {
    ControlView::apply(what);
    switch (what) {
      case Property::Caption:
        widget_->setText(qt_text(label_.caption()));
        widget_->setWordWrap(!label_.auto_size());
        break;
      case Property::Alignment:
        widget_->setAlignment(qt_alignment(label_.alignment(), Qt::AlignTop));
        break;
      default: break;
    }
  }

 protected:
  ColorRoles color_roles() const override { return kOnWindow; }

 private:
  Label& label_;
  QLabel* widget_;
};

// The line edit shared by text, numeric and masked boxes: what the user
// types reaches the kit at each change; the text the kit holds is shown
// unless the typed text already stands for it.
class LineView : public ControlView {
 public:
  LineView(Control& control, FormWindow& window)
      : ControlView(control, window), widget_(new QLineEdit(&window)) {
    connect(widget_, &QLineEdit::textEdited, this, [this](const QString& text) {
      input().enter_text(control_, kit_text(text));
      if (!detached()) show_value();
    });
  }
  QWidget* widget() const override { return widget_; }

  void apply(Property what) override {
    ControlView::apply(what);
    Syncing syncing(*this);
    switch (what) {
      case Property::Value: show_value(); break;
      case Property::ReadOnly: widget_->setReadOnly(control_.read_only()); break;
      case Property::Alignment: widget_->setAlignment(qt_alignment(control_.alignment())); break;
      default: break;
    }
  }

 protected:
  // The text the control's value shows, and whether the widget's text (as
  // typed) stands for the value already.
  virtual std::string value_text() const = 0;
  virtual bool stands_for_value(const std::string& typed) const { return typed == value_text(); }

  void show_value() {
    if (stands_for_value(kit_text(widget_->text()))) return;
    widget_->setText(qt_text(value_text()));
  }
  // What the value shows, in place of what was typed (on leaving the box).
  void show_value_text() {
    Syncing syncing(*this);
    widget_->setText(qt_text(value_text()));
  }

  QLineEdit* widget_;
};

class TextBoxView : public LineView {
 public:
  TextBoxView(TextBox& box, FormWindow& window) : LineView(box, window), box_(box) {}

  void apply(Property what) override {
    if (what == Property::Value) {
      // A longer text set by the program is shown whole.
      const size_t limit = box_.max_length() > 0 ? box_.max_length() : 32767;
      widget_->setMaxLength(static_cast<int>(std::max(limit, box_.value().size())));
    }
    LineView::apply(what);
  }

 private:
  std::string value_text() const override { return box_.value(); }
  TextBox& box_;
};

class NumericBoxView : public LineView {
 public:
  NumericBoxView(NumericBox& box, FormWindow& window) : LineView(box, window), box_(box) {
    widget_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), widget_));
  }

 private:
  std::string value_text() const override { return box_.text(); }
  NumericBox& box_;
};

// Shows the mask's text of the number; while the user edits, the typed
// text stays as long as it reads back as the number, and leaving the box
// shows the mask's text again.
class MaskedBoxView : public LineView {
 public:
  MaskedBoxView(MaskedBox& box, FormWindow& window) : LineView(box, window), box_(box) {
    widget_->setValidator(new MaskValidator(box_.mask(), widget_));
    if (box_.mask().decimals() > 0) keypad_decimal_types(widget_, box_.mask().decimal_separator());
  }

  void focus_left(QWidget*, QWidget*) override { show_value_text(); }

 private:
  std::string value_text() const override { return box_.text(); }
  bool stands_for_value(const std::string& typed) const override {
    if (!widget_->hasFocus()) return typed == value_text();
    return box_.mask().parse(typed) == box_.value();
  }
  MaskedBox& box_;
};

// The calendar (in the kit's Spanish) a date box opens below itself; the
// day clicked, or chosen with Enter, is the date picked.
class CalendarPopup : public QCalendarWidget {
 public:
  explicit CalendarPopup(QWidget* box) : QCalendarWidget(box), box_(box) {
    setWindowFlags(Qt::Popup);
  }

  void open(const QDate& date) {
    setSelectedDate(date);
    move(box_->mapToGlobal(QPoint(0, box_->height())));
    show();
    setFocus(Qt::PopupFocusReason);
  }

 private:
  QWidget* box_;
};

// A date box: the date as dd-mm-yyyy, typed by the clerk as the kit reads
// dates (see date_typing.h), or picked from the calendar of the button at
// its right end. While it has the focus the typed text stays as it is;
// leaving it shows the date the kit holds, so a text that is no date gives
// way to the last date that was one.
class DatePickerView : public LineView {
 public:
  DatePickerView(DatePicker& picker, FormWindow& window)
      : LineView(picker, window),
        picker_(picker),
        calendar_(new CalendarPopup(widget_)),
        open_calendar_(widget_->addAction(widget_->style()->standardIcon(QStyle::SP_ArrowDown),
                                          QLineEdit::TrailingPosition)) {
    widget_->setValidator(new DateTypingValidator(widget_));
    widget_->setMaxLength(kLongestDateText);
    open_calendar_->setText("Calendario");
    connect(open_calendar_, &QAction::triggered, this, [this] {
      calendar_->open(QDate::fromJulianDay(picker_.value().jdn()));
    });
    for (auto picked : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
      connect(calendar_, picked, this, [this](const QDate& date) { pick(date); });
  }

  void apply(Property what) override {
    LineView::apply(what);
    if (what == Property::ReadOnly) open_calendar_->setEnabled(!picker_.read_only());
  }

  void focus_left(QWidget*, QWidget* now) override {
    if (now != calendar_ && !calendar_->isAncestorOf(now)) show_value_text();
  }

 private:
  // Digits and separators in the places a date can have them.
  class DateTypingValidator : public QValidator {
   public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
      return begins_a_date(kit_text(input)) ? Acceptable : Invalid;
    }
  };
  static constexpr int kLongestDateText = 10;  // dd-mm-yyyy

  void pick(const QDate& date) {
    calendar_->hide();
    widget_->setFocus(Qt::PopupFocusReason);
    enter_value(Value(Date::from_jdn(static_cast<int32_t>(date.toJulianDay()))));
    if (!detached()) show_value_text();
  }

  std::string value_text() const override { return picker_.text(); }
  bool stands_for_value(const std::string& typed) const override {
    if (!widget_->hasFocus()) return typed == value_text();
    const Date date = typed_date(typed);
    return date.empty() || date == picker_.value();
  }

  DatePicker& picker_;
  CalendarPopup* calendar_;
  QAction* open_calendar_;
};

}  // namespace

std::unique_ptr<ControlView> make_text_view(Control& control, FormWindow& window) {
  switch (control.kind()) {
    case ControlKind::Label: return view_for<LabelView, Label>(control, window);
    case ControlKind::TextBox: return view_for<TextBoxView, TextBox>(control, window);
    case ControlKind::NumericBox: return view_for<NumericBoxView, NumericBox>(control, window);
    case ControlKind::MaskedBox: return view_for<MaskedBoxView, MaskedBox>(control, window);
    default: return view_for<DatePickerView, DatePicker>(control, window);
  }
}

}  // namespace dz::window
