#include "platform/base/fixed_digits.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace dz {

std::string fixed_digits(double number, int decimals) {
  // The usual case, a value already rounded to its places and well inside
  // the exact range of a double, is written with integers; the rest (and
  // whatever lies near a half) goes through printf.
  constexpr double kExactBelow = 1e15;
  constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (decimals >= 0 && decimals < int(std::size(kScales))) {
    const double scale = kScales[decimals];
    const double scaled = std::fabs(number) * scale;
    const double whole_units = std::nearbyint(scaled);
    if (scaled < kExactBelow && std::fabs(scaled - whole_units) < 1e-6) {
      const auto units = static_cast<unsigned long long>(whole_units);
      const auto divisor = static_cast<unsigned long long>(scale);
      std::string text = std::signbit(number) ? "-" : "";
      text += std::to_string(units / divisor);
      if (decimals > 0) {
        const std::string fraction = std::to_string(units % divisor);
        text += '.';
        text.append(size_t(decimals) - fraction.size(), '0');
        text += fraction;
      }
      return text;
    }
  }
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
  return buffer;
}

}  // namespace dz
