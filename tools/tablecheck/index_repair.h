// Rebuilds the index files of a folder from their tables.
#pragma once

#include <ostream>
#include <string>

namespace dz::tools {

// Takes every table of the folder that has a compound index file of its
// name, and that index file, exclusively; while another program has any of
// them open, says which and changes nothing. Then writes each index file
// anew from its table (the family's shared tables with the tags of their
// description, others with the tags they had) and clears its write mark.
// True when every index file was rebuilt.
bool repair_folder(const std::string& folder, std::ostream& out);

}  // namespace dz::tools
