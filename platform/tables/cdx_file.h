// Compound index files (.CDX): opening every tag of an existing file as an
// index order, and building a new file over all the records of a table.
//
// Orders come back in creation order (the order numbers of the work area).
// Character tags keep their keys in the Spanish collation; numeric and date
// tags in the order of their numbers. Throws TableError naming the file (and
// the tag) for a file that is missing, locked, truncated or corrupt, or for a
// key expression that does not compile over the schema.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tables/field_def.h"
#include "platform/tables/index_order.h"

namespace dz::tables {

std::vector<std::unique_ptr<IndexOrder>> open_cdx_file(const std::string& path, const Schema& schema);

struct TagSpec {
  std::string name;        // at most 10 characters; stored upper-cased
  std::string expression;  // key expression over the schema
};

// Builds a new file at path (replacing an existing one) with the given tags,
// indexing every record that for_each_record hands over.
void create_cdx_file(const std::string& path, const Schema& schema, const std::vector<TagSpec>& tags,
                     const ForEachRecord& for_each_record);

// Writes the file anew in place of the existing one at path, with the given
// tags over the records; for a caller that holds the file exclusively.
void rewrite_cdx_file(const std::string& path, const Schema& schema, const std::vector<TagSpec>& tags,
                      const ForEachRecord& for_each_record);

// Rebuilds every tag of an existing file from the records for_each_record
// hands over, in place: the tags keep their names, expressions and header
// offsets (so every program that has the file open goes on using it), and
// get new trees. Holds the file's index lock while it works. Throws
// TableError for a file whose directory or tag headers cannot be read.
void rebuild_cdx_file(const std::string& path, const Schema& schema, const ForEachRecord& for_each_record);

}  // namespace dz::tables
