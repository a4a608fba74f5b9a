// The stored form of one field's value in a DBF record, and back.
//
// C: text blank padded on the right, cut to the width. N and F: the number
// right aligned with exactly the field's decimals (all asterisks when it does
// not fit); blanks read as 0. D: YYYYMMDD, blanks for the empty date. L: T or
// F; T, t, Y, y read as true. M: the memo pointer is kept as stored and reads
// as no value.
#pragma once

#include <string>
#include <string_view>

#include "platform/tables/field_def.h"
#include "platform/tables/plain_number.h"

namespace dz::tables {

Value decode_field(const FieldDef& field, std::string_view stored);
// What decode_number gives, read byte by byte: the reader for every form
// read_plain_number leaves, and the measure of that one.
double decode_number_bytewise(std::string_view stored);
inline double decode_number(std::string_view stored) {
  double value;
  return read_plain_number(stored, value) ? value : decode_number_bytewise(stored);
}
bool decode_logical(std::string_view stored);

// Writes value into out (field.width bytes). A value of no kind blanks the
// field. Returns false when the value's kind does not suit the field type
// (out is then left as it was).
bool encode_field(const FieldDef& field, const Value& value, char* out);

// number right aligned in width characters with exactly decimals digits after
// the point, rounded half away from zero; width asterisks when it does not fit.
std::string format_number(double number, int width, int decimals);

}  // namespace dz::tables
