/*
 * Converts numbers to text and back. plain_text writes the bare digits that the display functions
 * then group, shorten or pad, and number_at_start is the tolerant reader behind MILQUITAR. MIL
 * tries one shortening after another and returns at the first that fits.
 */
#include "common/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/base/text.h"

namespace dz {
namespace {

// "-0", "-0.00" and the like lose their sign.
void drop_sign_of_zero(std::string& text) {
  if (text.empty() || text[0] != '-') return;
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] != '0' && text[i] != '.') return;
  text.erase(0, 1);
}

std::string without_dots(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '.') out += c;
  return out;
}

}  // namespace

std::string plain_text(double x, int decimals) {
  if (decimals < 0) decimals = 0;
  // The largest double has 309 whole digits; 330 leaves room for them, a sign and the point.
  std::string buf(330 + static_cast<size_t>(decimals), '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed,
                         decimals);
  buf.resize(r.ptr - buf.data());
  drop_sign_of_zero(buf);
  return buf;
}

std::string plain_text(double x) {
  if (!std::isfinite(x) || std::trunc(x) == x) return plain_text(x, 0);
  std::string buf(400, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed);
  buf.resize(r.ptr - buf.data());
  drop_sign_of_zero(buf);
  return buf;
}

double number_at_start(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  auto take_digits = [&] {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
      digits = true;
    }
  };
  take_digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    take_digits();
  }
  if (!digits) return 0;
  // Only the scanned slice reaches strtod, so exponents, hexadecimal and "inf" are not taken as
  // numbers: "12e3" gives 12.
  const std::string number(text.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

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
