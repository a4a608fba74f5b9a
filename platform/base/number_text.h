// Numbers written as text and read back, in the program's one plain form:
// "-" in front when negative, "." before the decimals, no separators.
//
// Every conversion between a number and its text in the program, the window
// kit and the table engine goes through here, so none of them depends on the
// C library's locale (a machine started in Spanish writes "," for decimals
// in printf and strtod).
#pragma once

#include <string>
#include <string_view>

namespace dz {

// The digits of x with exactly `decimals` digits after a "." (none when
// decimals <= 0), correctly rounded from the double. Negative zero is written
// without its sign.
std::string plain_text(double x, int decimals);
// As above with as many decimals as x needs to read back exactly (none for a
// whole number).
std::string plain_text(double x);

// Whether number_at_start also takes an exponent ("1.5E+03").
enum class Exponent { Refused, Taken };

// The number at the start of a text: leading blanks passed over, an optional
// sign, digits, an optional "." and digits, and with Exponent::Taken an
// optional "e" or "E" with signed digits. 0 when there are no digits; what
// follows the number is ignored.
double number_at_start(std::string_view text, Exponent exponent = Exponent::Refused);

}  // namespace dz
