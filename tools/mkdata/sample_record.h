// One record of sample data: its field values in schema order and whether
// it is marked deleted; and the builder that places values by field name.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/value.h"
#include "platform/tables/field_def.h"

namespace dz::tools {

struct SampleRecord {
  std::vector<Value> values;
  bool deleted = false;
};

class RecordBuilder {
 public:
  explicit RecordBuilder(const tables::Schema& schema);

  // Position of a field; throws std::logic_error for a field the schema lacks.
  size_t slot(std::string_view field) const;
  // A record of blank values: empty text, 0, empty date, false.
  SampleRecord blank() const { return blank_; }
  // Sets one field by name.
  void set(SampleRecord& record, std::string_view field, Value value) const {
    record.values[slot(field)] = std::move(value);
  }

 private:
  const tables::Schema& schema_;
  SampleRecord blank_;
};

}  // namespace dz::tools
