// A walk over a table's records that lets the program's windows work
// between two records.
//
// While pending window messages are processed another window may use the
// table: move its record pointer, change its order or close it. The walk
// then goes on where it was, the table open again as it asked for it.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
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

// A table a walk seeks in once per step (the customer of each order, say),
// as ABRIRDBF(table, order) hands it back. ABRIRDBF runs again only when the
// windows have had a chance to use the table since the last time; until
// then it would find the same area in the same order. Unlike ABRIRDBF it
// does not make the table current.
class CompanionTable {
 public:
  CompanionTable(Program& p, std::string_view table, int order,
                 std::source_location caller = std::source_location::current());

  // nullptr when the user gave up opening it.
  tables::Area* get();
  // True when get() opened it again since the last call (positions of its
  // fields may then be looked up again).
  bool reopened() const { return reopened_; }

 private:
  Program& p_;
  std::string table_;
  int order_;
  std::source_location caller_;
  tables::Area* area_ = nullptr;
  long long opened_at_ = 0;
  bool reopened_ = false;
};

}  // namespace dz
