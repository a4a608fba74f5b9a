// A dynamically typed value: text, number, date, logical or none.
//
// Carries field values, grid cells and the arguments of operations that take
// several kinds. kind_code() gives the one-letter code of the kind ("C", "N",
// "D", "L", "U"), as the family's library reports it.
#pragma once

#include <string>
#include <variant>

#include "platform/base/date.h"

namespace dz {

class Value {
 public:
  enum class Kind { None, Text, Number, Date, Logical };

  Value() = default;
  Value(std::string text) : v_(std::move(text)) {}
  Value(const char* text) : v_(std::string(text)) {}
  Value(std::string_view text) : v_(std::string(text)) {}
  Value(double number) : v_(number) {}
  Value(int number) : v_(static_cast<double>(number)) {}
  Value(long number) : v_(static_cast<double>(number)) {}
  Value(long long number) : v_(static_cast<double>(number)) {}
  Value(unsigned number) : v_(static_cast<double>(number)) {}
  Value(Date date) : v_(date) {}
  Value(bool logical) : v_(logical) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_none() const { return kind() == Kind::None; }
  bool is_text() const { return kind() == Kind::Text; }
  bool is_number() const { return kind() == Kind::Number; }
  bool is_date() const { return kind() == Kind::Date; }
  bool is_logical() const { return kind() == Kind::Logical; }
  const char* kind_code() const;

  // Each accessor answers the empty value of its kind ("", 0, empty date,
  // false) when the value holds another kind. The text of a value about to
  // go is moved out of it.
  const std::string& text() const&;
  std::string text() &&;
  double number() const;
  Date date() const;
  bool logical() const;

  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, std::string, double, Date, bool> v_;
};

}  // namespace dz
