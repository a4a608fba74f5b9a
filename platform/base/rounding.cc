#include "platform/base/rounding.h"

#include <cmath>

namespace dz {
namespace {

template <typename Float>
Float power_of_ten(int n) {
  Float p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

double rounded(double x, int d) {
  if (x == 0) return 0;
  // The scaled value is formed in extended precision and rounded once; the
  // three steps after it are each rounded to a double.
  const int places = d < 0 ? -d : d;
  const long double scale = power_of_ten<long double>(places);
  const long double wide = d >= 0 ? static_cast<long double>(x) * scale * 10
                                  : static_cast<long double>(x) / scale * 10;
  const double y = static_cast<double>(wide);
  if (!std::isfinite(y)) return x;  // too large to have digits below 10^-d
  if (std::fabs(y) >= 0x1p52) {
    // A double this large no longer holds the digit below the one kept, and
    // the (1 + 2^-52) nudge would reach it: round the extended value instead.
    const long double kept = std::roundl(wide / 10);
    return static_cast<double>(d >= 0 ? kept / scale : kept * scale);
  }
  double step = y + (x < 0 ? -5.0 : 5.0);
  step = step / 10;
  step = step * (1 + std::ldexp(1.0, -52));
  const double whole = std::trunc(step);
  return d >= 0 ? whole / power_of_ten<double>(places) : whole * power_of_ten<double>(places);
}

}  // namespace dz
