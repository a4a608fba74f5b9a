#include "platform/tables/field_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/text.h"

namespace dz::tables {
namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Rare forms (exponents, very long mantissas) go through the C library.
double parse_with_library(std::string_view text) {
  char buffer[64];
  size_t n = std::min(text.size(), sizeof buffer - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return std::strtod(buffer, nullptr);
}

// Half away from zero, forgiving the representation error of values such as
// 2.675 that are meant to be exact decimals.
double round_half_up(double scaled) {
  double whole = std::floor(scaled);
  double tolerance = std::min(1e-3, std::max(1e-9, scaled * 4 * 2.220446049250313e-16));
  return scaled - whole >= 0.5 - tolerance ? whole + 1 : whole;
}

}  // namespace

double decode_number(std::string_view stored) {
  size_t i = 0, n = stored.size();
  while (i < n && (stored[i] == ' ' || stored[i] == '\0')) ++i;
  bool negative = false;
  if (i < n && (stored[i] == '-' || stored[i] == '+')) negative = stored[i++] == '-';
  uint64_t mantissa = 0;
  int digits = 0, fraction_digits = 0;
  bool in_fraction = false;
  for (; i < n; ++i) {
    char c = stored[i];
    if (is_digit(c)) {
      if (++digits > 18) return parse_with_library(stored);
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (in_fraction) ++fraction_digits;
    } else if (c == '.' && !in_fraction) {
      in_fraction = true;
    } else if (c == ' ' || c == '\0') {
      break;
    } else if (c == 'e' || c == 'E') {
      return parse_with_library(stored);
    } else {
      return 0;  // asterisks of an overflowed value, or junk
    }
  }
  double value = static_cast<double>(mantissa) / kPowersOfTen[fraction_digits];
  return negative ? -value : value;
}

bool decode_logical(std::string_view stored) {
  if (stored.empty()) return false;
  char c = stored[0];
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

Value decode_field(const FieldDef& field, std::string_view stored) {
  switch (field.type) {
    case 'C': return Value(stored);
    case 'N':
    case 'F': return Value(decode_number(stored));
    case 'D': return Value(Date::from_dtos(stored));
    case 'L': return Value(decode_logical(stored));
    default: return Value();
  }
}

std::string format_number(double number, int width, int decimals) {
  std::string overflow(static_cast<size_t>(std::max(width, 0)), '*');
  if (!std::isfinite(number) || decimals < 0 || decimals > 15) return overflow;
  double scaled = round_half_up(std::fabs(number) * kPowersOfTen[decimals]);
  std::string text;
  if (scaled < 1e18) {
    auto units = static_cast<uint64_t>(scaled);
    auto divisor = static_cast<uint64_t>(kPowersOfTen[decimals]);
    text = std::to_string(units / divisor);
    if (decimals > 0) {
      std::string fraction = std::to_string(units % divisor);
      text += '.' + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    if (number < 0 && units != 0) text.insert(text.begin(), '-');
  } else {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
    text = buffer;
  }
  if (text.size() > overflow.size()) return overflow;
  return pad_left(text, overflow.size());
}

bool encode_field(const FieldDef& field, const Value& value, char* out) {
  const auto width = static_cast<size_t>(field.width);
  std::string stored;
  if (value.is_none()) {
    if (field.type == 'M') return false;
    stored.assign(width, ' ');
  } else {
    switch (field.type) {
      case 'C':
        if (!value.is_text()) return false;
        stored = pad_right(value.text(), width);
        break;
      case 'N':
      case 'F':
        if (!value.is_number()) return false;
        stored = format_number(value.number(), field.width, field.decimals);
        break;
      case 'D':
        if (!value.is_date()) return false;
        stored = pad_right(value.date().dtos(), width);
        break;
      case 'L':
        if (!value.is_logical()) return false;
        stored = pad_right(value.logical() ? "T" : "F", width);
        break;
      default: return false;
    }
  }
  std::memcpy(out, stored.data(), width);
  return true;
}

}  // namespace dz::tables
