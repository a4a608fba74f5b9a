#include "platform/tables/record_reader.h"

#include <algorithm>
#include <cstring>

namespace dz::tables {
namespace {

constexpr uint32_t kBlockBytes = 32 * 1024;
constexpr uint32_t kFirstReadAhead = 8;

}  // namespace

bool RecordReader::serve_from_block(uint32_t recno, char* out) {
  if (recno < block_first_ || recno - block_first_ >= block_count_) return false;
  const uint32_t length = table_.record_length();
  std::memcpy(out, block_.data() + size_t(recno - block_first_) * length, length);
  last_read_ = recno;
  return true;
}

bool RecordReader::read(uint32_t recno, char* out) {
  if (serve_from_block(recno, out)) return true;
  // Read-ahead starts small at a jump and grows while reads stay sequential.
  const uint32_t known = table_.record_count();
  const uint32_t per_block = std::max<uint32_t>(1, kBlockBytes / table_.record_length());
  const bool backward = last_read_ != 0 && recno + 1 == last_read_;
  const bool sequential = backward || (last_read_ != 0 && recno == last_read_ + 1);
  read_ahead_ = sequential ? std::min(per_block, read_ahead_ * 2) : std::min(per_block, kFirstReadAhead);
  uint32_t first = recno, count = 1;
  if (recno <= known && backward) {
    first = recno >= read_ahead_ ? recno - read_ahead_ + 1 : 1;
    count = recno - first + 1;
  } else if (recno <= known) {
    count = std::min(read_ahead_, known - recno + 1);
  }
  if (count > 1) {
    block_.resize(size_t(count) * table_.record_length());
    block_first_ = first;
    block_count_ = table_.read_records(first, count, block_.data());
    if (serve_from_block(recno, out)) return true;
  }
  block_count_ = 0;
  if (table_.read_records(recno, 1, out) != 1) return false;
  last_read_ = recno;
  return true;
}

}  // namespace dz::tables
