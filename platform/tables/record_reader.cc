#include "platform/tables/record_reader.h"

#include <algorithm>
#include <cstring>

namespace dz::tables {
namespace {

constexpr uint32_t kBlockBytes = 32 * 1024;
constexpr uint32_t kFirstReadAhead = 8;
constexpr uint32_t kViewStep = 1024;  // records

}  // namespace

bool RecordReader::serve(size_t index, uint32_t recno, char* out) {
  const Block& block = blocks_[index];
  if (!block.holds(recno)) return false;
  const uint32_t length = table_.record_length();
  std::memcpy(out, block.bytes.data() + size_t(recno - block.first) * length, length);
  last_read_ = recno;
  last_block_ = index;
  return true;
}

void RecordReader::look_at_view() {
  view_looked_ = true;
  const uint32_t known = table_.record_count();
  viewed_ = known >= kViewStep ? known / kViewStep * kViewStep : known;
  if (viewed_ == 0) return;
  view_ = table_.file()->view(table_.header_length(), size_t(viewed_) * table_.record_length());
  if (!view_.bytes) viewed_ = 0;
}

void RecordReader::let_go_of_view() {
  held_bytes_ = 0;
  OsFile::let_go(view_.bytes, size_t(viewed_) * table_.record_length());
}

void RecordReader::lose_view() {
  view_ = {};
  viewed_ = 0;
}

bool RecordReader::read_unviewed(uint32_t recno, char* out) {
  if (serve(last_block_, recno, out) || serve(1 - last_block_, recno, out)) return true;
  const bool after_drop = dropped_;
  dropped_ = false;
  // A read close after the latest one (or right before it) goes on with its
  // run, in its block, reading twice as far ahead as the run last did; any
  // other read is a jump, which starts a run in the other block.
  const uint32_t length = table_.record_length();
  const uint32_t per_block = std::max<uint32_t>(1, kBlockBytes / length);
  const bool backward = last_read_ != 0 && recno + 1 == last_read_;
  const bool forward = last_read_ != 0 && recno > last_read_ && recno - last_read_ <= per_block;
  const size_t index = forward || backward ? last_block_ : 1 - last_block_;
  Block& block = blocks_[index];
  block.ahead = std::min(per_block, forward || backward ? std::max(kFirstReadAhead, 2 * block.ahead) : kFirstReadAhead);
  const uint32_t known = table_.record_count();
  uint32_t first = recno, count = 1;
  if (recno <= known && backward) {
    first = recno >= block.ahead ? recno - block.ahead + 1 : 1;
    count = recno - first + 1;
  } else if (recno <= known) {
    count = std::min(block.ahead, known - recno + 1);
  }
  if (count > 1 && !after_drop) {
    const size_t bytes = size_t(count) * length;
    if (block.bytes.size() < bytes) block.bytes.resize(bytes);
    block.first = first;
    block.count = table_.read_records(first, count, block.bytes.data());
    if (serve(index, recno, out)) return true;
    block.count = 0;
  }
  if (table_.read_records(recno, 1, out) != 1) return false;
  last_read_ = recno;
  return true;
}

}  // namespace dz::tables
