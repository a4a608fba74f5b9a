// Reads the records of one table for a work area.
//
// Records are fetched several at a time and served from memory: a few after
// a jump, more the longer a run of reads one after another (forwards or
// backwards) goes on. drop()
// forgets the block, so the next read sees what other processes wrote.
// Records above the table's known count are never cached.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tables/dbf_table.h"

namespace dz::tables {

class RecordReader {
 public:
  explicit RecordReader(const DbfTable& table) : table_(table) {}

  // Copies record recno into out (record_length bytes); false when the file
  // does not hold that record.
  bool read(uint32_t recno, char* out);
  void drop() {
    block_count_ = 0;
    last_read_ = 0;
  }

 private:
  bool serve_from_block(uint32_t recno, char* out);

  const DbfTable& table_;
  std::string block_;
  uint32_t block_first_ = 0;
  uint32_t block_count_ = 0;
  uint32_t last_read_ = 0;
  uint32_t read_ahead_ = 1;
};

}  // namespace dz::tables
