#include "platform/window/numeric_mask.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/fixed_digits.h"
#include "platform/base/rounding.h"

namespace dz::window {

NumericMask::NumericMask(std::string_view mask, bool european)
    : mask_(mask), european_(european) {
  const size_t point = mask_.find('.');
  if (point == std::string::npos) return;
  // Digit places after the first point are the decimals: "9,999.99" gives 2.
  for (size_t i = point + 1; i < mask_.size(); ++i)
    if (mask_[i] == '9') ++decimals_;
}

std::string NumericMask::format(double number) const {
  const double shown = rounded(number, decimals_);
  bool sign_pending = shown < 0;
  const std::string digits = fixed_digits(std::fabs(shown), decimals_);
  const size_t dot = digits.find('.');
  const std::string whole = digits.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);

  const char group_shown = european_ ? '.' : ',';
  const char point_shown = european_ ? ',' : '.';
  const size_t point = mask_.find('.');
  const size_t whole_end = point == std::string::npos ? mask_.size() : point;

  std::string out = mask_;
  int next_digit = static_cast<int>(whole.size()) - 1;  // filled right to left
  for (size_t i = whole_end; i-- > 0;) {
    const char m = mask_[i];
    if (m != '9' && m != ',') continue;
    if (next_digit >= 0) {
      out[i] = m == '9' ? whole[next_digit--] : group_shown;
    } else if (sign_pending) {  // the sign takes the first place left of the digits
      out[i] = '-';
      sign_pending = false;
    } else {
      out[i] = ' ';
    }
  }
  const bool overflow = next_digit >= 0 || sign_pending;
  size_t next_fraction = 0;
  for (size_t i = whole_end; i < mask_.size(); ++i) {
    if (i == point) {
      out[i] = point_shown;
    } else if (mask_[i] == '9') {
      out[i] = next_fraction < fraction.size() ? fraction[next_fraction++] : '0';
    }
  }
  if (overflow) {
    for (size_t i = 0; i < mask_.size(); ++i)
      if (mask_[i] == '9') out[i] = '*';
  }
  return out;
}

double NumericMask::parse(std::string_view text) const {
  const char point_shown = european_ ? ',' : '.';
  std::string plain;
  bool negative = false;
  bool seen_point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      plain += c;
    } else if (c == '-' && plain.empty()) {
      negative = true;
    } else if (c == point_shown && !seen_point) {
      plain += '.';
      seen_point = true;
    }
  }
  // Text without digits, such as a lone "-" or decimal separator, counts as 0.
  if (plain.empty() || plain == ".") return 0;
  const double number = std::strtod(plain.c_str(), nullptr);
  return rounded(negative ? -number : number, decimals_);
}

bool NumericMask::fits(std::string_view typed) const {
  const char point_shown = european_ ? ',' : '.';
  const char group_shown = european_ ? '.' : ',';
  bool seen_digit = false;
  bool seen_sign = false;
  bool seen_point = false;
  for (char c : typed) {
    if (c >= '0' && c <= '9') {
      seen_digit = true;
    } else if (c == '-') {
      // A minus after a digit is refused here, though parse() would pass over it.
      if (seen_digit || seen_sign) return false;
      seen_sign = true;
    } else if (c == point_shown) {
      if (seen_point || decimals_ == 0) return false;
      seen_point = true;
    } else if (c != group_shown && c != ' ' && mask_.find(c) == std::string::npos) {
      return false;
    }
  }
  // A number too big for the places shows "*" in every digit place.
  const size_t first_place = mask_.find('9');
  // Overflow stars every digit place, so looking at the first is enough. Rounding counts too:
  // 999.999 typed for "999.99" becomes 1000.00 and is refused.
  return first_place == std::string::npos || format(parse(typed))[first_place] != '*';
}

}  // namespace dz::window
