// A walk over a table's records that lets the program's windows work
// between two records.
//
// While pending window messages are processed another window may use the
// table: move its record pointer, change its order or close it. The walk
// then goes on where it was, the table open again as it asked for it.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

#include "common/program.h"

namespace dz {

// Processes pending window messages; `area` is the walk's table, opened by
// ABRIRDBF(table, order), current and on the walk's record. When a message
// was handled, the table is made open again as ABRIRDBF makes it, on that
// record; otherwise nothing can have touched it and `area` comes back as it
// is. nullptr when the user gave up opening it again.
tables::Area* process_pending_keeping_place(Program& p, tables::Area* area, std::string_view table,
                                            int order,
                                            std::source_location caller = std::source_location::current());

}  // namespace dz
