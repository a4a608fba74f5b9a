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

// Processes pending window messages, then has the table open as
// ABRIRDBF(table, order) makes it, on `record`. nullptr when the user gave
// up opening it again.
tables::Area* process_pending_keeping_place(Program& p, std::string_view table, int order,
                                            uint32_t record,
                                            std::source_location caller = std::source_location::current());

}  // namespace dz
