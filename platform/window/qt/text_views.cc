// Views of labels, text boxes, numeric and masked boxes and date pickers.
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "platform/window/form.h"
#include "platform/window/qt/control_view.h"
#include "platform/window/qt/form_window.h"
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
  }

  void focus_left(QWidget*, QWidget*) override {
    Syncing syncing(*this);
    widget_->setText(qt_text(value_text()));
  }

 private:
  std::string value_text() const override { return box_.text(); }
  bool stands_for_value(const std::string& typed) const override {
    if (!widget_->hasFocus()) return typed == value_text();
    return box_.mask().parse(typed) == box_.value();
  }
  MaskedBox& box_;
};

// The short date format of the kit's language, with the year in four digits.
QString short_date_format() {
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  if (!format.contains("yyyy")) format.replace("yy", "yyyy");
  return format;
}

// A click on the date selects the part (day, month or year) it falls on,
// so that what is typed next replaces that part.
class DateEdit : public QDateEdit {
 public:
  explicit DateEdit(QWidget* parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        currentSection() != NoSection)
      setSelectedSection(currentSection());
    return QDateEdit::eventFilter(watched, event);
  }
};

class DatePickerView : public ControlView {
 public:
  DatePickerView(DatePicker& picker, FormWindow& window)
      : ControlView(picker, window), picker_(picker), widget_(new DateEdit(&window)) {
    widget_->setCalendarPopup(true);
    widget_->setDisplayFormat(short_date_format());
    connect(widget_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
      if (!syncing()) enter_value(Value(Date::from_jdn(static_cast<int32_t>(date.toJulianDay()))));
    });
  }
  QWidget* widget() const override { return widget_; }

  void apply(Property what) override {
    ControlView::apply(what);
    Syncing syncing(*this);
    switch (what) {
      case Property::Value: widget_->setDate(QDate::fromJulianDay(picker_.value().jdn())); break;
      case Property::ReadOnly: widget_->setReadOnly(picker_.read_only()); break;
      default: break;
    }
  }

 private:
  DatePicker& picker_;
  DateEdit* widget_;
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
