// Single-key index files (.NTX): opening one as an index order, and building
// a new one over all the records of a table.
//
// Throws TableError naming the file for a file that is missing, locked,
// truncated or corrupt, or for a key expression that does not compile.
#pragma once

#include <memory>
#include <string>

#include "platform/tables/field_def.h"
#include "platform/tables/index_order.h"

namespace dz::tables {

std::unique_ptr<IndexOrder> open_ntx_file(const std::string& path, const Schema& schema);

// Builds a new file at path (replacing an existing one) keyed on expression.
void create_ntx_file(const std::string& path, const Schema& schema, const std::string& expression,
                     const ForEachRecord& for_each_record);

}  // namespace dz::tables
