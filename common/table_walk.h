// A walk over a table's records that lets the program's windows work
// between two records.
//
// While pending window messages are processed another window may use the
// table: move its record pointer, change its order or close it. The walk
// then goes on where it was, the table open again as it asked for it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>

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

// What a walk works out once per code from a companion table (a customer's
// name, the columns printed for it): the code is sought the first time it
// comes up, and `work_out` is given the table standing on its record when
// found. What was found is forgotten whenever the table is opened again
// (the windows may then have changed it); what was worked out stays where
// it is until the memo goes.
template <typename Found>
class CodeMemo {
 public:
  using WorkOut = std::function<Found(tables::Area& table, double code, bool found)>;

  CodeMemo(Program& p, std::string_view table, int order, WorkOut work_out,
           std::source_location caller = std::source_location::current())
      : table_(p, table, order, caller), work_out_(std::move(work_out)) {}

  // nullptr when the user gave up opening the table.
  const Found* of(double code) {
    tables::Area* area = table_.get();
    if (!area) return nullptr;
    if (table_.reopened()) known_.clear();
    auto [known, added] = known_.try_emplace(code, nullptr);
    if (added) known->second = &kept_.emplace_back(work_out_(*area, code, area->seek(Value(code))));
    return known->second;
  }

 private:
  CompanionTable table_;
  WorkOut work_out_;
  std::unordered_map<double, const Found*> known_;
  std::deque<Found> kept_;  // every one worked out, also those forgotten since
};

}  // namespace dz
