#include "platform/tables/field_codec.h"

#include <endian.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/base/number_text.h"

namespace dz::tables {
namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The first byte from p on that is neither a blank nor a zero byte (eight
// looked at a time: only those two have no bit but 0x20).
const char* skip_blanks(const char* p, const char* end) {
  for (; end - p >= 8; p += 8) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (uint64_t other = le64toh(word) & ~0x2020202020202020ull) return p + __builtin_ctzll(other) / 8;
  }
  while (p < end && (*p == ' ' || *p == '\0')) ++p;
  return p;
}

// Adds the digits from p on to mantissa; returns the first byte that is not one.
const char* add_digits(const char* p, const char* end, uint64_t& mantissa) {
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  return p;
}

// Half away from zero, forgiving the representation error of values such as
// 2.675 that are meant to be exact decimals.
double round_half_up(double scaled) {
  double whole = std::floor(scaled);
  double tolerance = std::min(1e-3, std::max(1e-9, scaled * 4 * 2.220446049250313e-16));
  return scaled - whole >= 0.5 - tolerance ? whole + 1 : whole;
}

// The number as format_number lays it out, in out[0, width); false (out
// untouched) when it does not fit or cannot be written.
bool put_number(double number, int width, int decimals, char* out) {
  if (!std::isfinite(number) || decimals < 0 || decimals > 15 || width <= 0) return false;
  double scaled = round_half_up(std::fabs(number) * kPowersOfTen[decimals]);
  char buffer[400];
  char* end = buffer + sizeof buffer;
  char* text = end;  // written from the right
  if (scaled < 1e18) {
    auto units = static_cast<uint64_t>(scaled);
    for (int d = 0; d < decimals; ++d, units /= 10) *--text = char('0' + units % 10);
    if (decimals > 0) *--text = '.';
    do {
      *--text = char('0' + units % 10);
      units /= 10;
    } while (units != 0);
    if (number < 0 && scaled != 0) *--text = '-';
  } else {
    const std::string long_number = plain_text(number, decimals);
    if (long_number.size() > sizeof buffer) return false;
    text = end - long_number.size();
    std::memcpy(text, long_number.data(), long_number.size());
  }
  const auto length = static_cast<size_t>(end - text), room = static_cast<size_t>(width);
  if (length > room) return false;
  std::memset(out, ' ', room - length);
  std::memcpy(out + (room - length), text, length);
  return true;
}

// A text cut or blank padded to the field's width.
void put_text(std::string_view text, size_t width, char* out) {
  const size_t n = std::min(text.size(), width);
  std::memcpy(out, text.data(), n);
  std::memset(out + n, ' ', width - n);
}

}  // namespace

double decode_number_bytewise(std::string_view stored) {
  const char* p = skip_blanks(stored.data(), stored.data() + stored.size());
  const char* const end = stored.data() + stored.size();
  // Rare forms (exponents, very long mantissas) go through the plain reader.
  const std::string_view number(p, size_t(end - p));
  const auto read_rare_form = [number] { return number_at_start(number, Exponent::Taken); };
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  uint64_t mantissa = 0;
  const char* const whole = p;
  p = add_digits(p, end, mantissa);
  size_t digits = size_t(p - whole), fraction_digits = 0;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    p = add_digits(p, end, mantissa);
    fraction_digits = size_t(p - fraction);
    digits += fraction_digits;
  }
  if (digits > 18) return read_rare_form();
  if (p < end && *p != ' ' && *p != '\0') {
    if (*p == 'e' || *p == 'E') return read_rare_form();
    return 0;  // asterisks of an overflowed value, or junk
  }
  double value = static_cast<double>(mantissa);
  if (fraction_digits > 0) value /= kPowersOfTen[fraction_digits];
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
  std::string text(static_cast<size_t>(std::max(width, 0)), '*');  // stays when it does not fit
  put_number(number, width, decimals, text.data());
  return text;
}

bool encode_field(const FieldDef& field, const Value& value, char* out) {
  const auto width = static_cast<size_t>(field.width);
  if (value.is_none()) {
    if (field.type == 'M') return false;
    std::memset(out, ' ', width);
    return true;
  }
  switch (field.type) {
    case 'C':
      if (!value.is_text()) return false;
      put_text(value.text(), width, out);
      return true;
    case 'N':
    case 'F':
      if (!value.is_number()) return false;
      if (!put_number(value.number(), field.width, field.decimals, out)) std::memset(out, '*', width);
      return true;
    case 'D':
      if (!value.is_date()) return false;
      put_text(value.date().dtos(), width, out);
      return true;
    case 'L':
      if (!value.is_logical()) return false;
      put_text(value.logical() ? "T" : "F", width, out);
      return true;
    default: return false;
  }
}

}  // namespace dz::tables
