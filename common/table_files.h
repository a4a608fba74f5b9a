// How the table openers name, find and check the files of a table, and what
// they do with a file that cannot be opened.
//
// Folders use "/" as separator. Names are found as the files are named in
// the folder: a name that differs only in letter case names the same file.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "common/program.h"
#include "platform/tables/table_error.h"

namespace dz {

// The folder with its final "/" ("" stays "").
std::string folder_with_separator(std::string_view folder);

// The path of the file or folder in the folder whose name equals path's name
// but for letter case; path itself when it exists or when there is no such
// file.
std::string file_in_folder(const std::string& path);

// Whether the area's table file is table_path followed by ".DBF", letter
// case ignored; a path without a folder or with a relative one names a file
// of the current folder, and folders are compared as the system resolves
// them (through symbolic links, "./" and "../"). Reads only what the engine
// knows of the area.
bool opened_from(const tables::Area& area, std::string_view table_path);
// Whether the index file holding the area's current order is index_path
// followed by ".CDX", in the same way (false when there is no current order).
bool current_order_from(const tables::Area& area, std::string_view index_path);

// A file that could not be opened for any reason but a sharing violation: a
// run-time error of the routine that asked for it (logged, shown, and the
// program ends after closing every table).
void report_open_failure(Program& p, const tables::TableError& error, const std::source_location& caller);

}  // namespace dz
