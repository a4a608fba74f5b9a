// How values become printed text.
//
// Text is printed as stored (Windows-1252, trailing blanks included); a
// number as its decimal text in a field's width and decimals; a date as
// dd-mm-yyyy. amount_picture() writes the listing's money picture
// "@E 9,999,999.99".
#pragma once

#include <string>

#include "platform/base/value.h"

namespace dz::print {

// The number rounded to `decimals` and written with a "." before exactly that
// many decimals, right-aligned in `width` (width asterisks when it does not
// fit). A width of 0 or less gives the text without leading blanks.
std::string number_text(double value, int width, int decimals);

// The printed text of a value; numbers take `width` and `decimals` as in
// number_text(). Logical values print as .T. / .F., no value as "".
std::string print_text(const Value& value, int width = 0, int decimals = 0);

// The same with the width and decimals of a table field (anything with
// `width` and `decimals` members).
template <class Field>
std::string print_text(const Value& value, const Field& field) {
  return print_text(value, field.width, field.decimals);
}

// "@E 9,999,999.99": twelve characters, right-aligned; "." between
// thousands, "," before two decimals, "-" before the first digit of a
// negative value. More than seven integer positions (the minus sign counts
// as one) give "*********,**".
std::string amount_picture(double value);

}  // namespace dz::print
