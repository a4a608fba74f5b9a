// The stored form almost every numeric field holds, read sixteen bytes at a
// time instead of byte by byte: at most 16 bytes (at least 4), blanks or
// zero bytes in front, then an optional minus sign, digits and at most one
// point up to the field's end. The value is the one the byte by byte reader
// gives for the same bytes (the same digits, divided by the same power of
// ten), so the two can be used in turn.
#pragma once

#include <string_view>

namespace dz::tables {

// False, with value untouched, when stored is not in that form (a plus
// sign, blanks after the number, an exponent, asterisks, junk, another
// width), or on a processor without the vector instructions it uses.
bool read_plain_number(std::string_view stored, double& value);

}  // namespace dz::tables
