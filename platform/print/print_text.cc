#include "platform/print/print_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/fixed_digits.h"
#include "platform/base/rounding.h"
#include "platform/base/text.h"

namespace dz::print {

std::string number_text(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  double r = rounded(value, decimals);
  if (r == 0) r = 0;  // no "-0"
  std::string text = fixed_digits(r, decimals);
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
  constexpr int kIntegerPositions = 7;
  const double r = rounded(value, 2);
  const double magnitude = std::fabs(r);
  const bool negative = r < 0;
  if (magnitude >= 1e7) return "*********,**";
  const long long cents = std::llround(magnitude * 100);
  const std::string digits = std::to_string(cents / 100);
  if (static_cast<int>(digits.size()) + (negative ? 1 : 0) > kIntegerPositions)
    return "*********,**";

  std::string text = negative ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
    text += digits[i];
  }
  const int hundredths = static_cast<int>(cents % 100);
  text += ',';
  text += static_cast<char>('0' + hundredths / 10);
  text += static_cast<char>('0' + hundredths % 10);
  return pad_left(text, kWidth);
}

}  // namespace dz::print
