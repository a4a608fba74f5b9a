// What the program knows about one of the family's tables: its name (also
// the alias of its work area), its files, its fields and its index orders.
//
// Index orders are listed in order-number order: tags[0] is order 1.
#pragma once

#include <string>
#include <vector>

#include "platform/tables/cdx_file.h"
#include "platform/tables/field_def.h"

namespace dz::data {

struct IndexTag {
  std::string name;        // tag name inside the compound index file
  std::string expression;  // key expression over the table's fields
};

struct TableDef {
  std::string name;        // "DAZAZUD"
  std::string table_file;  // "DAZAZUD.DBF"
  std::string index_file;  // "DAZAZUD.CDX"
  tables::Schema schema;
  std::vector<IndexTag> tags;

  // The index orders as the table engine builds them, in the same order.
  std::vector<tables::TagSpec> tag_specs() const {
    std::vector<tables::TagSpec> specs;
    for (const IndexTag& tag : tags) specs.push_back({tag.name, tag.expression});
    return specs;
  }
};

}  // namespace dz::data
