// The B+ tree of one tag (or of the tag directory) of a compound index file:
// navigation by (key, record number), and inserts and removes that keep the
// tree valid for every program of the format (sibling links, separators,
// attributes, per-leaf widths).
//
// Decoded nodes are cached; every call first reads the tag's change counter
// and drops the cache when another writer has changed the tag. Node bytes
// are read only under a read lock of the file's index lock byte, so a node
// another process is rewriting is never seen half written; updates hold the
// write lock throughout, write through to the file at once, and bump the
// change counters of the tag and of the file. A damaged tree gives a
// TableError naming the file and the tag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/tables/cdx_node.h"
#include "platform/tables/index_key.h"
#include "platform/tables/index_lock.h"
#include "platform/tables/index_order.h"
#include "platform/tables/os_file.h"
#include "platform/tables/shared_bytes.h"
#include "platform/tables/short_bytes.h"

namespace dz::tables {

// The lock byte that guards updates of a compound index file.
inline constexpr uint64_t kCdxLockOffset = 0x7FFFFFFE;

class CdxTree {
 public:
  // A unique tree keeps one entry per key: the first one inserted.
  CdxTree(std::shared_ptr<OsFile> file, std::string tag_name, uint32_t header_offset, CdxKeyFormat format,
          KeyCompare compare, bool unique = false);
  ~CdxTree();

  const CdxKeyFormat& format() const { return format_; }
  const KeyCompare& compare() const { return compare_; }

  // The first entry at or after (key, recno). A key shorter than the key
  // length is compared over its own bytes only.
  std::optional<IndexEntry> lower_bound(std::string_view key, uint32_t recno);
  std::optional<IndexEntry> first();
  std::optional<IndexEntry> last();
  // The entry right after / before the given one, which need not exist any more.
  std::optional<IndexEntry> after(const IndexEntry& entry);
  std::optional<IndexEntry> before(const IndexEntry& entry);
  // after/before moving the entry in place: false, with the entry as it
  // was, when there is none.
  bool step(IndexEntry& entry, bool forward) { return step_in_hand(entry, forward) || step_searching(entry, forward); }
  // step when the tag is as it was when the entry was handed out and the
  // next entry lies in the leaf in memory; false otherwise, entry untouched.
  bool step_in_hand(IndexEntry& entry, bool forward) { return header_unchanged() && step_in_leaf(entry, forward); }
  // The record number `ahead` entries on from the entry handed out last, in
  // the leaf that holds it; 0 past the leaf's end or when there is none.
  uint32_t recno_ahead(size_t ahead, bool forward) const {
    if (!hint_.node) return 0;
    const std::vector<uint32_t>& recnos = hint_.node->recnos;
    if (forward) return hint_.index + ahead < recnos.size() ? recnos[hint_.index + ahead] : 0;
    return hint_.index >= ahead && hint_.index - ahead < recnos.size() ? recnos[hint_.index - ahead] : 0;
  }

  // The entry's key has exactly the key length. Inserting an entry that is
  // there (in a unique tree: any entry of that key), or removing one that is
  // not, changes nothing.
  void insert(const IndexEntry& entry);
  void remove(const IndexEntry& entry);

 private:
  struct Pos {
    CdxNode* node = nullptr;  // none: past the end
    size_t index = 0;
  };
  using Path = std::vector<Pos>;

  template <typename Body> auto reading(Body&& body);
  template <typename Body> void writing(Body&& body);
  bool refresh_header();
  void drop_cache();
  void commit_header();
  [[noreturn]] void corrupt(const std::string& why) const;

  CdxNode& node(uint32_t offset);
  const unsigned char* node_bytes(uint32_t offset);
  uint64_t file_end();
  CdxNode* new_node(uint16_t attributes, const LeafWidths& widths);
  bool write_node(const CdxNode& node);  // false (nothing written) when it does not fit
  void set_link(uint32_t offset, bool left, uint32_t value);

  int compare_entry(const CdxNode& node, size_t i, std::string_view key, uint32_t recno) const;
  size_t lower_index(const CdxNode& node, std::string_view key, uint32_t recno) const;
  Pos descend(std::string_view key, uint32_t recno, Path* path, bool clamp);
  Pos edge(bool last);
  void start_walk();
  void walk_from(const CdxNode& leaf, int way);
  void walk_into(const CdxNode& leaf);
  Pos forward_from(CdxNode* leaf, const IndexEntry* after);
  Pos backward_from(CdxNode* leaf, const IndexEntry* before);
  Pos locate(const IndexEntry& entry, bool& found);
  Pos position_after(const IndexEntry& entry);
  Pos position_before(const IndexEntry& entry);
  // A walk's common case, inline: the entry is the one handed out last, the
  // tag has not changed since (so the cached leaf is current) and the next
  // entry lies in the same leaf. What step_searching would find, without
  // its search. The header is seen in the shared view only, and the key
  // compared and copied inline: no call, so the step costs no more than its
  // loads and compares.
  bool header_unchanged() const {
    uint32_t root, counter;
    return header_known_ && tag_header_.load32_in_view(0, root) && root == root_ &&
           tag_header_.load32_in_view(8, counter) && counter == counter_;
  }
  bool step_in_leaf(IndexEntry& e, bool forward) {
    const CdxNode* const leaf = hint_.node;
    const size_t at = hint_.index, length = format_.length;
    if (!leaf || at >= leaf->count() || leaf->recnos[at] != e.recno || e.key.size() != length) return false;
    if (forward ? at + 1 >= leaf->count() : at == 0) return false;
    if (!same_bytes(leaf->key(at), e.key.data(), length)) return false;
    const size_t next = forward ? at + 1 : at - 1;
    hint_.index = next;
    copy_bytes(e.key.data(), leaf->key(next), length);
    e.recno = leaf->recnos[next];
    return true;
  }
  bool step_searching(IndexEntry& entry, bool forward);
  std::optional<IndexEntry> entry_at(Pos pos);

  std::vector<CdxNode*> store(CdxNode* node, bool appended);
  void fix_up(Path& path, size_t level, std::vector<CdxNode*> parts, bool max_changed);
  void replace_root(CdxNode* old_root, const std::vector<CdxNode*>& parts);
  void unlink(const CdxNode& node);

  std::shared_ptr<OsFile> file_;
  std::string tag_;
  uint32_t header_offset_;
  CdxKeyFormat format_;
  KeyCompare compare_;
  bool unique_;

  bool header_known_ = false;
  uint32_t root_ = kCdxNone;
  uint32_t free_list_ = kCdxNone;
  uint32_t counter_ = 0;
  IndexLock lock_;
  SharedBytes tag_header_;   // root, free list, counter
  SharedBytes file_header_;  // the file header, for its counter
  uint64_t file_end_ = 0;  // during an update: where a new node goes; 0 until needed

  std::unordered_map<uint32_t, std::unique_ptr<CdxNode>> cache_;
  Pos hint_;  // the last entry handed out, while the cache holds it
  std::vector<unsigned char> block_;
  bool updating_ = false;
  std::unordered_set<uint32_t> walked_;  // the leaves the walk has entered
  int walk_way_ = 0;                     // 1 forward, -1 backward, 0 none
  std::vector<unsigned char> ahead_;  // whole nodes from ahead_first_ on
  uint32_t ahead_first_ = 0;
  size_t nodes_ahead_ = 1;
};

}  // namespace dz::tables
