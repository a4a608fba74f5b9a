#include "platform/window/controls.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/base/rounding.h"
#include "platform/base/text.h"
#include "platform/window/date_typing.h"
#include "platform/window/kit.h"
#include "platform/window/property_names.h"

namespace dz::window {

Label::Label(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::Label, place) {
  set_tab_stop(false);
}

// Switching this off leaves the width as last fitted; switching it on fits at once instead of
// waiting for the next caption.
void Label::set_auto_size(bool on) {
  auto_size_ = on;
  if (on) fit_to_text();
}

void Label::set_caption(std::string_view text) {
  // The caption must be stored first, because fit_to_text() measures caption().
  Control::set_caption(text);
  if (auto_size_) fit_to_text();
}

void Label::fit_to_text() {
  const int width = kit().text_width(font(), caption());
  if (width != this->width()) set_place({col(), row(), width, height()});
}

TextBox::TextBox(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::TextBox, place) {}

// Trimming comes before the comparison in store(), so with "abc" stored, setting "abc  " changes
// nothing.
void TextBox::set_value(std::string_view text) { store(rtrim(text)); }

void TextBox::type_text(std::string_view text) {
  // With a maximum of 5, "abcdefg" becomes "abcde"; trailing spaces within the limit stay, unlike
  // in set_value().
  if (max_length_ > 0 && text.size() > max_length_) text = text.substr(0, max_length_);
  store(std::string(text));
}

void TextBox::store(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  value_changed();
}

NumericBox::NumericBox(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::NumericBox, place) {}

long NumericBox::value() const {
  long number = 0;  // stays 0 for an empty text or a "-" alone
  std::from_chars(text_.data(), text_.data() + text_.size(), number);
  return number;
}

// Compares numbers, not texts: a box holding "007" keeps that text when 7 is set.
void NumericBox::set_value(long number) {
  if (number == value()) return;  // also keeps an empty box empty for 0
  store(std::to_string(number));
}

void NumericBox::set_generic_value(const Value& value) {
  // The cast drops the fraction toward zero, so 3.9 becomes 3.
  set_value(static_cast<long>(value.number()));
}

namespace {

// Whether a "-" and digits stand for a number the box's value can hold.
bool holds_number(std::string_view digits) {
  long number = 0;
  return std::from_chars(digits.data(), digits.data() + digits.size(), number).ec !=
         std::errc::result_out_of_range;
}

}  // namespace

void NumericBox::type_text(std::string_view text) {
  std::string kept;
  size_t digits = 0;
  for (char c : text) {
    if (c == '-' && kept.empty()) {
      kept += c;
    } else if (c >= '0' && c <= '9') {
      if (max_digits_ > 0 && digits == max_digits_) break;
      kept += c;
      ++digits;
      if (holds_number(kept)) continue;
      kept.pop_back();  // the digits that would not fit are not taken
      break;
    }
  }
  store(std::move(kept));
}

// Text and number can change separately. Going from "5" to "05" leaves the number at 5, so the new
// text is announced with notify() but value_changed() is not called.
void NumericBox::store(std::string text) {
  if (text == text_) return;
  // Must be read before text_ is replaced, since value() is computed from text_.
  const long before = value();
  text_ = std::move(text);
  if (value() != before) value_changed();
  else notify(Property::Value);
}

MaskedBox::MaskedBox(Form& form, std::string name, const Rect& place, NumericMask mask)
    : Control(form, std::move(name), ControlKind::MaskedBox, place), mask_(std::move(mask)) {
  set_alignment(Align::Right);
}

// Rounds before comparing, so with two decimals and 1.23 stored, setting 1.234 is no change.
void MaskedBox::set_value(double number) {
  const double shown = rounded(number, mask_.decimals());
  if (shown == number_) return;
  number_ = shown;
  value_changed();
}

// A refused text leaves the number untouched. True means the text was accepted, even if the number
// stayed the same.
bool MaskedBox::type_text(std::string_view text) {
  if (!mask_.fits(text)) return false;
  set_value(mask_.parse(text));
  return true;
}

DatePicker::DatePicker(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::DatePicker, place), date_(Date::today()) {}

void DatePicker::set_value(Date date) {
  // Replaced before the comparison, so an empty date is no change when the picker already holds
  // today.
  if (date.empty()) date = Date::today();
  if (date == date_) return;
  date_ = date;
  value_changed();
}

std::string DatePicker::text() const { return date_picker_text(date_); }

bool DatePicker::type_text(std::string_view text) {
  const Date date = typed_date(text);
  if (date.empty()) return false;
  set_value(date);
  return true;
}

ListControl::ListControl(Form& form, std::string name, ControlKind kind, const Rect& place)
    : Control(form, std::move(name), kind, place) {}

const std::string& ListControl::item(int position) const {
  // Returned by reference, so the empty text must outlive the call.
  static const std::string none;
  if (position < 1 || position > item_count()) return none;
  return items_[position - 1];
}

// Leaves position_ alone; if it now lies beyond the new list, value() reports 0.
void ListControl::set_items(std::vector<std::string> items) {
  items_ = std::move(items);
  notify(Property::Items);
}

void ListControl::add_item(std::string text) {
  items_.push_back(std::move(text));
  notify(Property::Items);
}

// Keeps the choice on the same text: with 3 chosen, deleting 1 moves it to 2, while deleting 3
// itself leaves none chosen. Positions count from 1, the vector from 0.
void ListControl::delete_item(int position) {
  if (position < 1 || position > item_count()) return;
  items_.erase(items_.begin() + (position - 1));
  if (position_ == position) position_ = 0;
  else if (position_ > position) --position_;
  notify(Property::Items);
}

void ListControl::delete_all_items() {
  items_.clear();
  position_ = 0;
  notify(Property::Items);
}

int ListControl::value() const {
  return position_ >= 1 && position_ <= item_count() ? position_ : 0;
}

void ListControl::set_value(int position) {
  if (position < 1 || position > item_count()) position = 0;
  if (position == value()) return;
  position_ = position;
  value_changed();
}

Value ListControl::get(std::string_view property, int index) const {
  if (same_name(property, "Item")) return Value(item(index));
  if (same_name(property, "ItemCount")) return Value(item_count());
  return Control::get(property, index);
}

// Replaces the text of an existing item; an index outside the list is ignored and adds nothing.
// The chosen position stays as it is.
void ListControl::set(std::string_view property, const Value& value, int index) {
  if (same_name(property, "Item")) {
    if (index < 1 || index > item_count()) return;
    items_[index - 1] = value.text();
    notify(Property::Items);
    return;
  }
  Control::set(property, value, index);
}

ComboBox::ComboBox(Form& form, std::string name, const Rect& place)
    : ListControl(form, std::move(name), ControlKind::ComboBox, place) {}

RadioGroup::RadioGroup(Form& form, std::string name, const Rect& place)
    : ListControl(form, std::move(name), ControlKind::RadioGroup, place) {}

CheckBox::CheckBox(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::CheckBox, place) {}

void CheckBox::set_value(bool ticked) {
  if (ticked == ticked_) return;
  ticked_ = ticked;
  value_changed();
}

namespace {

// The error_code overload keeps a failed lookup from throwing; it then counts as no file. A
// directory does not count either.
bool file_exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

Button::Button(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::Button, place) {}

// Makes the button a picture button whatever the path, even an empty or missing one;
// shows_picture() decides separately whether there is a file to draw.
void Button::set_picture(std::string path) {
  picture_ = std::move(path);
  picture_button_ = true;
  set_tab_stop(false);
  notify(Property::Picture);
}

// Looks at the disk on every call, so an icon file that appears or disappears later is noticed.
bool Button::shows_picture() const { return file_exists(picture_); }

Value Button::get(std::string_view property, int index) const {
  if (same_name(property, "Picture")) return Value(picture_);
  return Control::get(property, index);
}

void Button::set(std::string_view property, const Value& value, int index) {
  // Goes through set_picture(), so setting the property by name also turns a push button into a
  // picture button.
  if (same_name(property, "Picture")) return set_picture(value.text());
  Control::set(property, value, index);
}

Image::Image(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::Image, place) {
  set_tab_stop(false);
}

void Image::set_picture(std::string path) {
  picture_ = std::move(path);
  notify(Property::Picture);
}

Value Image::get(std::string_view property, int index) const {
  if (same_name(property, "Picture")) return Value(picture_);
  return Control::get(property, index);
}

void Image::set(std::string_view property, const Value& value, int index) {
  if (same_name(property, "Picture")) return set_picture(value.text());
  Control::set(property, value, index);
}

// Takes no place from the caller; the base gets an empty rectangle.
Timer::Timer(Form& form, std::string name, int interval_ms)
    : Control(form, std::move(name), ControlKind::Timer, Rect{}), interval_ms_(interval_ms) {
  set_tab_stop(false);
}

void Timer::set_interval(int milliseconds) {
  interval_ms_ = milliseconds;
  notify(Property::Interval);
}

Rectangle::Rectangle(Form& form, std::string name, const Rect& place, Color fill, Color outline,
                     int outline_width)
    : Control(form, std::move(name), ControlKind::Rectangle, place),
      fill_(fill),
      outline_(outline),
      outline_width_(outline_width) {
  set_tab_stop(false);
}

}  // namespace dz::window
