/*
 * Builds one blank record whose values take their kind from each field's type letter, any letter
 * other than N, F, D and L giving text, and finds fields by an exact name match.
 */
#include "tools/mkdata/sample_record.h"

#include <stdexcept>
#include <string>

namespace dz::tools {

// The schema is kept by reference, so it must outlive the builder.
RecordBuilder::RecordBuilder(const tables::Schema& schema) : schema_(schema) {
  for (const tables::FieldDef& field : schema) {
    switch (field.type) {
      case 'N': case 'F': blank_.values.emplace_back(0.0); break;
      case 'D': blank_.values.emplace_back(Date()); break;
      case 'L': blank_.values.emplace_back(false); break;
      default: blank_.values.emplace_back(std::string()); break;
    }
  }
}

size_t RecordBuilder::slot(std::string_view field) const {
  for (size_t i = 0; i < schema_.size(); ++i)
    if (schema_[i].name == field) return i;
  throw std::logic_error("no field " + std::string(field));
}

}  // namespace dz::tools
