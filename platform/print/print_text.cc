#include "platform/print/print_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/text.h"

namespace dz::print {

double rounded(double x, int d) {
  if (x == 0) return 0;
  const long double scale = std::pow(10.0L, std::abs(d));
  double y = d >= 0 ? static_cast<double>(static_cast<long double>(x) * scale * 10.0L)
                    : static_cast<double>(static_cast<long double>(x) / scale * 10.0L);
  y = x >= 0 ? y + 5 : y - 5;
  y = y / 10;
  y = y * (1 + 0x1p-52);
  const double whole = std::trunc(y);
  return d >= 0 ? whole / static_cast<double>(scale) : whole * static_cast<double>(scale);
}

std::string number_text(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  double r = rounded(value, decimals);
  if (r == 0) r = 0;  // no "-0"
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, r);
  std::string text = buffer;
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
