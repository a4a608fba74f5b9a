#include "platform/print/print_text.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/number_text.h"
#include "platform/base/rounding.h"
#include "platform/base/text.h"

namespace dz::print {

std::string number_text(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  const double r = rounded(value, decimals);
  std::string text = plain_text(r, decimals);
  if (width <= 0) return text;
  if (text.size() > static_cast<size_t>(width)) return std::string(width, '*');
  return pad_left(text, width);
}

std::string print_text(const Value& value, int width, int decimals) {
  switch (value.kind()) {
    case Value::Kind::Text: return value.text();
    case Value::Kind::Number: return number_text(value.number(), width, decimals);
    case Value::Kind::Date: return value.date().dd_mm_yyyy();
    case Value::Kind::Logical: return value.logical() ? ".T." : ".F.";
    case Value::Kind::None: break;
  }
  return "";
}

std::string amount_picture(double value) {
  constexpr size_t kWidth = 12;
  const char* const kOverflow = "*********,**";
  const double r = rounded(value, 2);
  const double magnitude = std::fabs(r);
  const bool negative = r < 0;
  if (magnitude >= 1e7) return kOverflow;
  const long long cents = std::llround(magnitude * 100);
  long long units = cents / 100;
  // Seven integer positions, the minus sign counting as one.
  if (units >= (negative ? 1'000'000 : 10'000'000)) return kOverflow;

  // Written from the right into the blank-filled width, which always holds it.
  std::string text(kWidth, ' ');
  size_t at = kWidth;
  text[--at] = static_cast<char>('0' + cents % 10);
  text[--at] = static_cast<char>('0' + cents / 10 % 10);
  text[--at] = ',';
  for (int written = 0; written == 0 || units > 0; ++written, units /= 10) {
    if (written > 0 && written % 3 == 0) text[--at] = '.';
    text[--at] = static_cast<char>('0' + units % 10);
  }
  if (negative) text[--at] = '-';
  return text;
}

}  // namespace dz::print
