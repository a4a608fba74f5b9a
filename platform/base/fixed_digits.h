// A number's digits to a fixed count of decimals, as printf's "%.*f"
// writes them, for the many cells and printed figures made one after
// another.
#pragma once

#include <string>

namespace dz {

// "-" in front when negative, then the whole digits, then (with decimals
// above 0) "." and exactly that many digits, the number rounded to them as
// "%.*f" rounds it.
std::string fixed_digits(double number, int decimals);

}  // namespace dz
