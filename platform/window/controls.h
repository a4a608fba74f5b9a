// The simple control kinds and their value rules.
//
//   Label        value = caption; transparent or with a background; may size
//                itself to its text.
//   TextBox      value = text; setting a value right-trims it; a maximum
//                length cuts what is typed.
//   NumericBox   only digits and one leading "-", no more digits than the
//                value holds; value = the whole number of its text, 0 when
//                empty.
//   MaskedBox    shows a number through its NumericMask; value = the number
//                shown, rounded to the mask's decimals.
//   DatePicker   value = a date, shown dd-mm-yyyy; it has no empty state: an
//                empty date shows today. A typed text is read by the rules of
//                date_typing.h; one that is no date is refused.
//   ComboBox     drop-down list; value = 1-based position, 0 for none, also
//                for a position out of range.
//   RadioGroup   options one below the other or side by side; value as the
//                combo box.
//   CheckBox     value = ticked.
//   Button       push button, or picture button when it has an icon path:
//                a picture button takes no tab stop, and without an existing
//                icon file it shows its caption alone.
//   Image        a picture file.
//   Timer        runs its action every interval while enabled.
//   Rectangle    a drawn filled rectangle with an outline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/window/control.h"
#include "platform/window/numeric_mask.h"

namespace dz::window {

class Label : public Control {
 public:
  Label(Form& form, std::string name, const Rect& place);
  bool auto_size() const { return auto_size_; }
  void set_auto_size(bool on);
  void set_caption(std::string_view text) override;
  const std::string& value() const { return caption(); }
  void set_value(std::string_view text) { set_caption(text); }

 protected:
  bool kind_takes_focus() const override { return false; }

 private:
  void fit_to_text();
  bool auto_size_ = false;
};

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, const Rect& place);
  const std::string& value() const { return text_; }
  void set_value(std::string_view text);  // right-trimmed
  size_t max_length() const { return max_length_; }
  void set_max_length(size_t length) { max_length_ = length; }  // 0: no limit
  // What the user typed: cut to the maximum length, kept as typed.
  void type_text(std::string_view text);
  Value generic_value() const override { return Value(text_); }
  void set_generic_value(const Value& value) override { set_value(value.text()); }

 private:
  void store(std::string text);
  std::string text_;
  size_t max_length_ = 0;
};

class NumericBox : public Control {
 public:
  NumericBox(Form& form, std::string name, const Rect& place);
  long value() const;
  void set_value(long number);
  const std::string& text() const { return text_; }
  // At most this many digits are taken from what is typed (0: as many as
  // the value can hold), as a box for a field of that width needs.
  size_t max_digits() const { return max_digits_; }
  void set_max_digits(size_t digits) { max_digits_ = digits; }
  // Digits and one leading "-" are kept, other characters dropped; digits
  // beyond the maximum or beyond what the value can hold are not taken.
  void type_text(std::string_view text);
  void clear() { type_text(""); }  // empty text, value 0
  Value generic_value() const override { return Value(value()); }
  void set_generic_value(const Value& value) override;

 private:
  void store(std::string text);
  std::string text_;
  size_t max_digits_ = 0;
};

class MaskedBox : public Control {
 public:
  MaskedBox(Form& form, std::string name, const Rect& place, NumericMask mask);
  const NumericMask& mask() const { return mask_; }
  double value() const { return number_; }
  void set_value(double number);  // rounded to the mask's decimals
  std::string text() const { return mask_.format(number_); }
  // What the user types; a text that does not fit the mask is refused.
  bool type_text(std::string_view text);
  Value generic_value() const override { return Value(number_); }
  void set_generic_value(const Value& value) override { set_value(value.number()); }

 private:
  NumericMask mask_;
  double number_ = 0;
};

class DatePicker : public Control {
 public:
  DatePicker(Form& form, std::string name, const Rect& place);
  Date value() const { return date_; }
  void set_value(Date date);  // an empty date gives today
  std::string text() const;
  // What the user types; a text that is no date is refused, the date kept.
  bool type_text(std::string_view text);
  Value generic_value() const override { return Value(date_); }
  void set_generic_value(const Value& value) override { set_value(value.date()); }

 private:
  Date date_;
};

// Shared by the combo box and the radio group: a list of texts and the
// chosen position.
class ListControl : public Control {
 public:
  const std::vector<std::string>& items() const { return items_; }
  int item_count() const { return static_cast<int>(items_.size()); }
  const std::string& item(int position) const;  // "" out of range
  void set_items(std::vector<std::string> items);
  void add_item(std::string text);
  void delete_item(int position);
  void delete_all_items();
  int value() const;  // 0 for none or out of range
  void set_value(int position);
  const std::string& chosen_text() const { return item(value()); }
  Value get(std::string_view property, int index = 0) const override;
  void set(std::string_view property, const Value& value, int index = 0) override;
  Value generic_value() const override { return Value(value()); }
  void set_generic_value(const Value& value) override {
    set_value(static_cast<int>(value.number()));
  }

 protected:
  ListControl(Form& form, std::string name, ControlKind kind, const Rect& place);

 private:
  std::vector<std::string> items_;
  int position_ = 0;
};

class ComboBox : public ListControl {
 public:
  ComboBox(Form& form, std::string name, const Rect& place);
  int list_height() const { return list_height_; }
  void set_list_height(int pixels) { list_height_ = pixels; }

 private:
  int list_height_ = 150;
};

class RadioGroup : public ListControl {
 public:
  RadioGroup(Form& form, std::string name, const Rect& place);
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool on) { horizontal_ = on; }
  // Vertical: pixels between option tops; horizontal: option width.
  int spacing() const { return spacing_; }
  void set_spacing(int pixels) { spacing_ = pixels; }
  void set_options(std::vector<std::string> options) { set_items(std::move(options)); }

 private:
  bool horizontal_ = false;
  int spacing_ = 25;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, const Rect& place);
  bool value() const { return ticked_; }
  void set_value(bool ticked);
  Value generic_value() const override { return Value(ticked_); }
  void set_generic_value(const Value& value) override { set_value(value.logical()); }

 private:
  bool ticked_ = false;
};

class Button : public Control {
 public:
  Button(Form& form, std::string name, const Rect& place);
  // A picture button: the icon file path; it takes no tab stop.
  const std::string& picture() const { return picture_; }
  void set_picture(std::string path);
  bool is_picture_button() const { return picture_button_; }
  // Whether the icon file exists: without it the caption is shown alone.
  bool shows_picture() const;
  Value get(std::string_view property, int index = 0) const override;
  void set(std::string_view property, const Value& value, int index = 0) override;

 private:
  std::string picture_;
  bool picture_button_ = false;
};

class Image : public Control {
 public:
  Image(Form& form, std::string name, const Rect& place);
  const std::string& picture() const { return picture_; }
  void set_picture(std::string path);
  Value get(std::string_view property, int index = 0) const override;
  void set(std::string_view property, const Value& value, int index = 0) override;

 protected:
  bool kind_takes_focus() const override { return false; }

 private:
  std::string picture_;
};

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int interval_ms);
  int interval() const { return interval_ms_; }
  void set_interval(int milliseconds);
  // A timer runs while enabled (set_enabled(false) stops it).

 protected:
  bool kind_takes_focus() const override { return false; }

 private:
  int interval_ms_;
};

class Rectangle : public Control {
 public:
  Rectangle(Form& form, std::string name, const Rect& place, Color fill, Color outline,
            int outline_width);
  Color fill() const { return fill_; }
  Color outline() const { return outline_; }
  int outline_width() const { return outline_width_; }

 protected:
  bool kind_takes_focus() const override { return false; }

 private:
  Color fill_;
  Color outline_;
  int outline_width_;
};

}  // namespace dz::window
