// The order key under which the order table files the lines of an order:
// the series letter, "0" for a negative number or "1" otherwise, and the
// number right-aligned in 6 characters (six asterisks when it does not fit).
#pragma once

#include <string_view>

#include "platform/base/value.h"

namespace dz {

// Mode 0: the key of series and number (a text); 1 or -1: 1 when the series'
// first character can be a series letter (A-Z, blank or 0), else 0; 2 or -2:
// the family's upper bound of the series, the character whose code follows
// the series letter's and 7 blanks (in the Spanish collation that character
// may sort below the series, as "[" does below Z, so the order numbering
// keeps a bound of its own); any other mode: an empty Value.
Value LETSER(std::string_view series, double number = 0, int mode = 0);

}  // namespace dz
