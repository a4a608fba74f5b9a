// Memory-variable files (.MEM): named values saved by the family's programs.
//
// Restoring reads the entries in file order: a 32-byte header, then the value
// (character, numeric with its display width and decimals, date, logical;
// a date-time entry reads as no value). An entry of an unknown type has no
// value bytes and is left out; reading stops at a header of which fewer than
// 32 bytes remain, and an entry whose value is cut short is left out.
#pragma once

#include <string>
#include <vector>

#include "platform/base/value.h"

namespace dz::tables {

struct MemVariable {
  std::string name;  // at most 10 characters
  Value value;
  int width = 0;     // numeric entries: display width and decimals
  int decimals = 0;
  bool operator==(const MemVariable&) const = default;
};

// Throws TableError with code 2 when the file does not exist.
std::vector<MemVariable> restore_mem_file(const std::string& path);
// Writes the variables (text, number, date or logical values) in the same
// form, replacing the file. Throws TableError for a value it cannot store.
void save_mem_file(const std::string& path, const std::vector<MemVariable>& variables);

}  // namespace dz::tables
