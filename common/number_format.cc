#include "common/number_format.h"

#include <cmath>

#include "platform/base/text.h"

namespace dz {
namespace {

std::string without_dots(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '.') out += c;
  return out;
}

}  // namespace

// The sign comes separately so that -0.5 keeps its minus although its whole part is zero.
std::string MIL_PUNTOS(double whole, double sign_value) {
  const std::string digits = plain_text(std::fabs(whole), 0);
  std::string text = sign_value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in where a multiple of three digits remains: 1234567 gets one with 6 and one with
    // 3 left, giving "1.234.567".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
    text += digits[i];
  }
  return text;
}

std::string MIL(double value, int width, int decimals) {
  if (width <= 0) return "";
  if (!std::isfinite(value)) return std::string(width, '*');
  auto fits = [width](const std::string& t) { return t.size() <= static_cast<size_t>(width); };

  value = rounded(value, decimals);
  std::string fraction;
  if (decimals > 0) {
    const std::string plain = plain_text(value, decimals);
    const int whole_chars = static_cast<int>(plain.find('.'));
    // Whole part, its dots, the decimals and the comma. 1234.56 with 2 decimals is estimated at 8;
    // in a width of 7 one decimal is given up, and the result is "1.234,6".
    const int estimated = whole_chars + (whole_chars - 1) / 3 + decimals + 1;
    if (estimated > width && estimated - decimals <= width) {
      decimals = width - (estimated - decimals);
      value = rounded(value, decimals);
    }
    if (decimals > 0) {
      const std::string shorter = plain_text(value, decimals);
      fraction = "," + shorter.substr(shorter.find('.') + 1);
    }
  }

  std::string text = MIL_PUNTOS(std::trunc(value), value) + fraction;
  if (fits(text)) return pad_left(text, width);
  if (fits(without_dots(text))) return pad_left(without_dots(text), width);

  const double whole = rounded(value, 0);
  if (decimals > 0) text = MIL_PUNTOS(whole, whole);
  if (!fits(text) && fits(plain_text(whole, 0))) text = plain_text(whole, 0);
  if (!fits(text)) {
    std::string suffix;
    int count = 0;
    // Each pass divides by 1000 and raises the suffix. 1234567 in a width of 5 becomes "1.235"
    // with M, still too long, then "1M2".
    while (!fits(text + suffix) && text.size() > 4 && width >= 4) {
      value = rounded(value / 1000, 0);
      text = MIL_PUNTOS(value, value);
      ++count;
      suffix = count == 1 ? "M" : "M" + std::to_string(count);
      // In a width of 4 only a plain M is accepted; a second division makes the text too long on
      // purpose, so asterisks come out.
      if (width == 4 && suffix.size() > 1) suffix = "****";
    }
    text += suffix;
  }
  if (!fits(text)) return std::string(width, '*');
  return pad_left(text, width);
}

std::string MIL2(int width, int decimals) {
  std::string tail;
  if (decimals > 0) {
    tail = "." + std::string(decimals, '9');
    ++decimals;
  }
  int rest = width - decimals;
  // Stopping at 4 keeps the picture from starting with a comma: width 10 with 2 decimals gives
  // "999,999.99", and width 4 with none "9999".
  while (rest > 4) {
    tail = ",999" + tail;
    rest -= 4;
  }
  return "@E " + std::string(rest > 0 ? rest : 0, '9') + tail;
}

double MILQUITAR(std::string_view text) {
  std::string plain;
  for (char c : text) {
    if (c == '.') continue;
    plain += c == ',' ? '.' : c;
  }
  return number_at_start(plain);
}

std::string MILBYTE(double bytes) {
  static const char* const kUnits[] = {"By", "KB", "MB", "GB"};
  int unit = 0;
  // Dividing stops at GB, so larger counts stay in that unit. 1536 bytes give "1,50 KB".
  while (unit < 3 && bytes >= 1024) {
    bytes /= 1024;
    ++unit;
  }
  return MIL(bytes, 4, 2) + " " + kUnits[unit];
}

}  // namespace dz
