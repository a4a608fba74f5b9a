// The B-tree of a single-key index file: navigation by (key, record number)
// and inserts and removes that keep every page holding at least one key
// (splits, rotations and merges), reusing pages from the file's free list.
//
// Decoded pages are cached; every call first reads the header's change
// counter and drops the cache when another writer has changed the file.
// Page bytes are read only under a read lock of the file's lock byte, so a
// page another process is rewriting is never seen half written; updates hold
// the write lock throughout and bump the counter. A damaged tree gives a
// TableError naming the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/tables/index_key.h"
#include "platform/tables/index_lock.h"
#include "platform/tables/index_order.h"
#include "platform/tables/ntx_page.h"
#include "platform/tables/os_file.h"
#include "platform/tables/shared_bytes.h"

namespace dz::tables {

// The lock byte that guards updates of a single-key index file.
inline constexpr uint64_t kNtxLockOffset = 1000000000;

class NtxTree {
 public:
  NtxTree(std::shared_ptr<OsFile> file, const NtxHeader& header, KeyCompare compare);

  const NtxHeader& header() const { return header_; }
  const KeyCompare& compare() const { return compare_; }

  std::optional<IndexEntry> lower_bound(std::string_view key, uint32_t recno);
  std::optional<IndexEntry> first();
  std::optional<IndexEntry> last();
  std::optional<IndexEntry> after(const IndexEntry& entry);
  std::optional<IndexEntry> before(const IndexEntry& entry);
  // Inserting an entry that is there (in a unique index: any entry of that
  // key), or removing one that is not, changes nothing.
  void insert(const IndexEntry& entry);
  void remove(const IndexEntry& entry);

 private:
  // A path from the root: every step but the last went down into child
  // `index` of its page; the last one stands on item `index`.
  struct Step {
    NtxPage* page;
    size_t index;
  };
  using Cursor = std::vector<Step>;

  template <typename Body> auto reading(Body&& body);
  template <typename Body> void writing(Body&& body);
  bool refresh_header();
  void drop_cache();
  [[noreturn]] void corrupt(const std::string& why) const;

  NtxPage& page(uint32_t offset);
  NtxPage* new_page();
  void dirty(NtxPage* page) { dirty_.push_back(page); }
  void release(NtxPage* page) { freed_.push_back(page->offset); }
  void commit();

  int compare_item(const NtxPage& page, size_t i, std::string_view key, uint32_t recno) const;
  size_t lower_index(const NtxPage& page, std::string_view key, uint32_t recno) const;
  NtxPage& child(const NtxPage& page, size_t i, size_t depth);
  bool seek(Cursor& cursor, std::string_view key, uint32_t recno);
  bool climb(Cursor& cursor, bool backwards);
  bool down_to_edge(Cursor& cursor, NtxPage* from, bool last);
  bool step(Cursor& cursor, bool backwards);
  bool stands_on(const Cursor& cursor, const IndexEntry& entry) const;
  std::optional<IndexEntry> entry_at(const Cursor& cursor);

  void split_upwards(Cursor& cursor, NtxPage* page);
  void rebalance(Cursor& cursor);

  std::shared_ptr<OsFile> file_;
  NtxHeader header_;
  KeyCompare compare_;
  bool header_known_ = false;
  IndexLock lock_;
  SharedBytes header_bytes_;  // counter, root, free list
  uint64_t file_end_ = 0;
  std::unordered_map<uint32_t, std::unique_ptr<NtxPage>> cache_;
  std::vector<NtxPage*> dirty_;
  std::vector<uint32_t> freed_;
  Cursor hint_;
  std::vector<unsigned char> block_;
};

}  // namespace dz::tables
