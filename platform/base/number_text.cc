#include "platform/base/number_text.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace dz {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "-0", "-0.00" and the like lose their sign.
void drop_sign_of_zero(std::string& text) {
  if (text.empty() || text[0] != '-') return;
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] != '0' && text[i] != '.') return;
  text.erase(0, 1);
}

template <typename... Precision>
std::string fixed_text(double x, size_t room, Precision... precision) {
  std::string buf(room, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, precision...);
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  drop_sign_of_zero(buf);
  return buf;
}

// The usual case, for the many cells and printed figures made one after
// another: a value already rounded to its places and well inside the exact
// range of a double, written with integers. Empty when it is not that case.
std::string exact_fixed_text(double x, int decimals) {
  constexpr double kExactBelow = 1e15;
  constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (decimals >= int(std::size(kScales))) return {};
  const double scale = kScales[decimals];
  const double scaled = std::fabs(x) * scale;
  const double whole_units = std::nearbyint(scaled);
  if (!(scaled < kExactBelow) || std::fabs(scaled - whole_units) >= 1e-6) return {};
  const auto units = static_cast<unsigned long long>(whole_units);
  const auto divisor = static_cast<unsigned long long>(scale);
  std::string text = units != 0 && std::signbit(x) ? "-" : "";
  text += std::to_string(units / divisor);
  if (decimals > 0) {
    const std::string fraction = std::to_string(units % divisor);
    text += '.';
    text.append(size_t(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

}  // namespace

std::string plain_text(double x, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::string text = exact_fixed_text(x, decimals); !text.empty()) return text;
  return fixed_text(x, 330 + static_cast<size_t>(decimals), decimals);
}

std::string plain_text(double x) {
  if (!std::isfinite(x) || std::trunc(x) == x) return plain_text(x, 0);
  return fixed_text(x, 400);
}

double number_at_start(std::string_view text, Exponent exponent) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  auto take_digits = [&] {
    const size_t from = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i > from;
  };
  bool digits = take_digits();
  // Out of the range of a double, a number with a negative exponent, or
  // without exponent and without a whole part, is too small; any other too
  // large.
  bool tiny = text.find_first_not_of('0', start) >= i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits = take_digits() || digits;
  }
  if (!digits) return 0;
  if (exponent == Exponent::Taken && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t at = i + 1;
    const bool negative_exponent = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at < text.size() && is_digit(text[at])) {
      i = at;
      take_digits();
      tiny = negative_exponent;
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value,
                                            exponent == Exponent::Taken ? std::chars_format::general
                                                                        : std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) value = tiny ? 0 : HUGE_VAL;
  return negative ? -value : value;
}

}  // namespace dz
