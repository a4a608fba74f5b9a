// The shape of a table's fields, and read access to one record's values.
#pragma once

#include <string>
#include <vector>

#include "platform/base/value.h"

namespace dz::tables {

// One field of a DBF table: name (upper case), type letter (C N F D L M),
// width in bytes and decimals.
struct FieldDef {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

using Schema = std::vector<FieldDef>;

// The values of one record, by field position in the schema.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual Value field_value(size_t field_index) const = 0;
};

}  // namespace dz::tables
