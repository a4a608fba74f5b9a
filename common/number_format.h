// Numbers as the program shows and reads them.
//
// rounded() is the one rounding rule of the program: halves away from zero,
// also the decimal halves that a double holds a hair below the half.
// The Spanish display uses "." between groups of three digits and "," before
// the decimals; MIL fits a number into an exact width, giving up decimals,
// then the dots, then dividing by thousands with a suffix (M, M2, M3 ...),
// and at last showing asterisks. The plain form of numbers (plain_text,
// number_at_start) comes with this header.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/number_text.h"
#include "platform/base/rounding.h"

namespace dz {

// A text of exactly `width` characters (empty when width <= 0).
std::string MIL(double value, int width, int decimals);
// The digits of |whole| with a "." before each group of three, "-" in front
// when sign_value < 0.
std::string MIL_PUNTOS(double whole, double sign_value);
// A display picture of `width` characters whose "@E " prefix swaps "," and ".".
std::string MIL2(int width, int decimals);
// A Spanish-formatted number read back ("1.234,56" gives 1234.56).
double MILQUITAR(std::string_view text);
// A byte count in By, KB, MB or GB, as MIL(count, 4, 2) and the unit.
std::string MILBYTE(double bytes);

}  // namespace dz
