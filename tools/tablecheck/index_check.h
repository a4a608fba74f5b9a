// Checks index files against their tables: one entry per record (deleted
// records included), each entry's key equal to its expression evaluated on
// its record, entries in key order and then record-number order, the leaf
// chain the same read forwards and backwards, and every key found again by
// a descent from the root.
#pragma once

#include <ostream>
#include <string>

namespace dz::tools {

// Checks every tag of the index file against the table, writing what it
// finds to out; true when everything is sound.
bool check_index_file(const std::string& table_path, const std::string& index_path, std::ostream& out);

// Checks every table of the folder (files ending in .DBF, any case) that has
// a compound index file of the same name. The family's shared tables must
// have one, with the tags and expressions of their description. True when
// everything is sound.
bool check_folder(const std::string& folder, std::ostream& out);

}  // namespace dz::tools
