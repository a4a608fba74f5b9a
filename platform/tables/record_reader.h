// Reads the records of one table for a work area.
//
// Records are fetched several at a time and served from memory: a few after
// a jump, more the longer a run of reads close after one another (forwards
// or backwards) goes on; the first read after drop() (a seek, say) fetches
// its record alone. Two runs are kept, so that a walk that leaves its
// run for a record stored far off (an order that mostly follows the
// records, passing by a few appended later) finds its run again on coming
// back. drop() forgets them, so the next read sees what other processes
// wrote. Records above the table's known count are never cached.
//
// The records a table held when first read (down to a multiple of 1024 once
// it holds that many, so that a growing table is mapped again only now and
// then) are read through a view of the file shared with every process
// instead: what any process wrote there shows at once, without a system
// call. Every few megabytes read through it, the reader lets go of the
// view's pages, so that a walk of a large table does not hold the table in
// the process's resident memory. A record the view shows with a zero byte where its deleted mark
// goes or at its end (what a file cut short under the view shows past its
// end), and every record once the view is lost, is read from the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/tables/dbf_table.h"

namespace dz::tables {

class RecordReader {
 public:
  explicit RecordReader(const DbfTable& table) : table_(table) {}

  // Copies record recno into out (record_length bytes); false when the file
  // does not hold that record.
  bool read(uint32_t recno, char* out) { return read_viewed(recno, out) || read_unviewed(recno, out); }
  // The bytes of record recno as the shared view shows them, not copied:
  // null when the view does not hold it, or shows no record there (a zero
  // byte where the deleted mark goes or at its end). What they showed
  // counts only if still_viewed() says so after they were read.
  const char* look_at(uint32_t recno) {
    const char* bytes = in_view(recno);
    return bytes && shows_a_record(bytes) ? bytes : nullptr;
  }
  bool still_viewed() const { return viewed_ != 0 && !view_.lost->load(std::memory_order_acquire); }
  // Asks the processor to fetch the bytes of record recno from memory, for
  // a read a few steps on; nothing when the view does not hold it (a page
  // not mapped is not fetched either: nothing is ever read or faulted in).
  void fetch_ahead(uint32_t recno) const {
    if (recno == 0 || recno > viewed_) return;
    const uint32_t length = table_.record_length();
    const auto* bytes = reinterpret_cast<const char*>(view_.bytes) + size_t(recno - 1) * length;
    // Two lines a turn (the second may lie past the record: a fetch never
    // faults), then the last.
    for (uint32_t at = 0; at < length; at += 2 * kCacheLine) {
      fetch_line(bytes + at);
      fetch_line(bytes + at + kCacheLine);
    }
    fetch_line(bytes + length - 1);
  }
  void drop() {
    for (Block& block : blocks_) block.count = 0;
    last_read_ = 0;
    dropped_ = true;
  }

 private:
  static constexpr uint32_t kCacheLine = 64;
  // The pages a walk touched through the view count in the process's
  // resident memory until it lets them go: it does so each time it has read
  // this many bytes of records through the view.
  static constexpr uint64_t kHeldViewBytes = 8 << 20;
  // The processor's own prefetch, which never faults: a compiler may drop
  // the portable one as having no effect (GCC 12 does, inlined here).
  static void fetch_line(const char* at) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*at));
#else
    __builtin_prefetch(at);
#endif
  }
  struct Block {
    std::string bytes;
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t ahead = 0;  // records asked for when it was read
    bool holds(uint32_t recno) const { return recno >= first && recno - first < count; }
  };
  bool serve(size_t block, uint32_t recno, char* out);
  // Where record recno lies in the view, its bytes not looked at; null when
  // the view does not hold it.
  const char* in_view(uint32_t recno) {
    if (!view_looked_) look_at_view();
    if (recno == 0 || recno > viewed_) return nullptr;
    const uint32_t length = table_.record_length();
    held_bytes_ += length;
    if (held_bytes_ >= kHeldViewBytes) let_go_of_view();
    return reinterpret_cast<const char*>(view_.bytes) + size_t(recno - 1) * length;
  }
  // What a file cut short under the view shows past its end is no record.
  bool shows_a_record(const char* bytes) const {
    return (bytes[0] == ' ' || bytes[0] == kDeletedMark) && bytes[table_.record_length() - 1] != '\0';
  }
  // The copy is what is looked at: the view may change while it is made.
  bool read_viewed(uint32_t recno, char* out) {
    const char* bytes = in_view(recno);
    if (!bytes) return false;
    std::memcpy(out, bytes, table_.record_length());
    if (view_.lost->load(std::memory_order_acquire)) {
      lose_view();
      return false;
    }
    return shows_a_record(out);
  }
  bool read_unviewed(uint32_t recno, char* out);
  void look_at_view();
  void let_go_of_view();
  void lose_view();

  const DbfTable& table_;
  Block blocks_[2];
  size_t last_block_ = 0;  // the one that served the latest read
  uint32_t last_read_ = 0;
  bool dropped_ = false;  // nothing read since drop()
  bool view_looked_ = false;
  OsFile::View view_;      // records 1 .. viewed_
  uint32_t viewed_ = 0;
  uint64_t held_bytes_ = 0;  // read through the view since it last let go
};

}  // namespace dz::tables
