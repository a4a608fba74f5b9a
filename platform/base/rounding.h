// The one rounding rule of the program.
//
// rounded(x, d) rounds x to d decimals (d < 0 rounds to tens, hundreds ...)
// with halves away from zero, also the decimal halves that a double holds a
// hair below the half: rounded(1.005, 2) = 1.01, rounded(2.675, 2) = 2.68,
// rounded(-2.5, 0) = -3.
#pragma once

namespace dz {

double rounded(double x, int d);

}  // namespace dz
