// Tag trees of compound index files: cached descent and sibling walks for
// reading; leaf re-encoding, splits, separator raising and node unlinking
// for updates, all under the index lock byte.
#include "platform/tables/cdx_tree.h"

#include <cstring>

#include "platform/tables/byte_order.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kMaxHops = 1u << 22;
constexpr size_t kMaxCachedNodes = 32768;
constexpr uint32_t kFirstNodeOffset = 1024;  // the file header comes first
constexpr size_t kMaxNodesAhead = 32;

}  // namespace

CdxTree::CdxTree(std::shared_ptr<OsFile> file, std::string tag_name, uint32_t header_offset, CdxKeyFormat format,
                 KeyCompare compare, bool unique)
    : file_(std::move(file)),
      tag_(std::move(tag_name)),
      header_offset_(header_offset),
      format_(format),
      compare_(compare),
      unique_(unique),
      lock_(file_, kCdxLockOffset),
      tag_header_(file_, header_offset, 12),
      file_header_(file_, 0, 12),
      block_(kCdxNodeSize) {}

CdxTree::~CdxTree() = default;

void CdxTree::corrupt(const std::string& why) const {
  throw TableError(file_->path(), "el \xEDndice " + tag_ + " est\xE1 da\xF1" "ado: " + why);
}

// Re-reads the tag header; true (with the cache dropped) when it changed.
// The shared view makes the check cheap enough to run on every call.
bool CdxTree::refresh_header() {
  const uint32_t root = tag_header_.load32(0);
  const uint32_t counter = tag_header_.load32(8);
  if (header_known_ && root == root_ && counter == counter_) return false;
  drop_cache();
  header_known_ = true;
  root_ = root;
  free_list_ = tag_header_.load32(4);
  counter_ = counter;
  return true;
}

void CdxTree::drop_cache() {
  cache_.clear();
  hint_ = {};
  ahead_.clear();
  start_walk();
}

template <typename Body>
auto CdxTree::reading(Body&& body) {
  IndexLock::Scope scope(lock_);
  if (cache_.size() > kMaxCachedNodes) drop_cache();
  refresh_header();  // without the lock: a change only drops the cache
  for (;;) {
    try {
      return body();
    } catch (const IndexChanged&) {
      // changed between the check and the lock: run again under the lock
    } catch (...) {
      drop_cache();
      throw;
    }
  }
}

template <typename Body>
void CdxTree::writing(Body&& body) {
  IndexLock::Scope scope(lock_);
  lock_.take(OsFile::LockKind::Write);
  if (cache_.size() > kMaxCachedNodes) drop_cache();
  refresh_header();
  hint_ = {};
  start_walk();
  ahead_.clear();  // the update writes nodes: none is read ahead meanwhile
  file_end_ = 0;
  updating_ = true;
  try {
    if (body()) commit_header();
  } catch (...) {
    updating_ = false;
    drop_cache();
    header_known_ = false;
    throw;
  }
  updating_ = false;
}

// The tag header, then the file's counter (through the shared views, which
// cost no system call).
void CdxTree::commit_header() {
  ++counter_;
  tag_header_.store32(0, root_);
  tag_header_.store32(4, free_list_);
  tag_header_.store32(8, counter_);
  if (header_offset_ != 0) file_header_.store32(8, file_header_.load32(8) + 1);
}

CdxNode& CdxTree::node(uint32_t offset) {
  if (auto it = cache_.find(offset); it != cache_.end()) return *it->second;
  if (offset == kCdxNone || offset < kFirstNodeOffset || offset % kCdxNodeSize != 0)
    corrupt("puntero de nodo no v\xE1lido (" + std::to_string(offset) + ")");
  const unsigned char* bytes = node_bytes(offset);
  auto decoded = std::make_unique<CdxNode>();
  std::string why;
  if (!decode_cdx_node(bytes, offset, format_, *decoded, why))
    corrupt(why + " en el nodo " + std::to_string(offset));
  CdxNode& result = *decoded;
  cache_.emplace(offset, std::move(decoded));
  return result;
}

// The bytes of a node not in the cache, read under the read lock: from the
// nodes read ahead, or from the file together with as many of the nodes
// after it as the run of reads, each of the node right after the last one
// read (leaves in key order), has grown to. The nodes read ahead are as
// current as the cache: both go when the tree changes.
const unsigned char* CdxTree::node_bytes(uint32_t offset) {
  if (offset >= ahead_first_ && offset - ahead_first_ < ahead_.size()) return ahead_.data() + (offset - ahead_first_);
  if (!lock_.held()) {
    lock_.take(OsFile::LockKind::Read);
    if (refresh_header()) throw IndexChanged{};
  }
  if (updating_) {
    if (file_->read_at(offset, block_.data(), kCdxNodeSize) != kCdxNodeSize)
      corrupt("nodo fuera del archivo (" + std::to_string(offset) + ")");
    return block_.data();
  }
  const bool next = !ahead_.empty() && offset == ahead_first_ + ahead_.size();
  nodes_ahead_ = next ? std::min(kMaxNodesAhead, 2 * nodes_ahead_) : 1;
  ahead_.resize(nodes_ahead_ * kCdxNodeSize);
  const size_t got = file_->read_at(offset, ahead_.data(), ahead_.size());
  ahead_.resize(got / kCdxNodeSize * kCdxNodeSize);
  ahead_first_ = offset;
  if (ahead_.empty()) corrupt("nodo fuera del archivo (" + std::to_string(offset) + ")");
  return ahead_.data();
}

// Where the next new node goes during an update, read once per update.
uint64_t CdxTree::file_end() {
  if (file_end_ == 0) file_end_ = (file_->size() + kCdxNodeSize - 1) / kCdxNodeSize * kCdxNodeSize;
  return file_end_;
}

CdxNode* CdxTree::new_node(uint16_t attributes, const LeafWidths& widths) {
  auto fresh = std::make_unique<CdxNode>();
  fresh->offset = static_cast<uint32_t>(file_end());
  fresh->attributes = attributes;
  fresh->widths = widths;
  fresh->key_length = format_.length;
  file_end_ += kCdxNodeSize;
  CdxNode* result = fresh.get();
  cache_[result->offset] = std::move(fresh);
  return result;
}

bool CdxTree::write_node(const CdxNode& n) {
  if (!encode_cdx_node(n, format_, block_.data())) return false;
  file_->write_at(n.offset, block_.data(), kCdxNodeSize);
  return true;
}

void CdxTree::set_link(uint32_t offset, bool left, uint32_t value) {
  if (offset < kFirstNodeOffset || offset % kCdxNodeSize != 0 || offset + kCdxNodeSize > file_end())
    corrupt("enlace entre hermanos no v\xE1lido (" + std::to_string(offset) + ")");
  if (auto it = cache_.find(offset); it != cache_.end()) (left ? it->second->left : it->second->right) = value;
  unsigned char bytes[4];
  put32(bytes, value);
  file_->write_at(offset + (left ? 4 : 8), bytes, 4);
}

// --- reading ---

int CdxTree::compare_entry(const CdxNode& n, size_t i, std::string_view key, uint32_t recno) const {
  int c = compare_(n.key(i), key.data(), key.size());
  if (c != 0) return c;
  return n.recnos[i] < recno ? -1 : n.recnos[i] > recno ? 1 : 0;
}

size_t CdxTree::lower_index(const CdxNode& n, std::string_view key, uint32_t recno) const {
  size_t lo = 0, hi = n.count();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (compare_entry(n, mid, key, recno) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Walks down to the leaf position of the first entry at or after (key,
// recno). Past every entry of an interior node the walk ends (none), or with
// clamp goes on through the last entry, where an insert belongs.
CdxTree::Pos CdxTree::descend(std::string_view key, uint32_t recno, Path* path, bool clamp) {
  CdxNode* n = &node(root_);
  for (int depth = 0; !n->is_leaf(); ++depth) {
    if (depth == kMaxDepth) corrupt("demasiados niveles (ciclo entre nodos)");
    if (n->count() == 0) corrupt("nodo interior vac\xEDo " + std::to_string(n->offset));
    size_t i = lower_index(*n, key, recno);
    if (i == n->count()) {
      if (!clamp) return {};
      i = n->count() - 1;
    }
    if (path) path->push_back({n, i});
    n = &node(n->children[i]);
  }
  size_t i = lower_index(*n, key, recno);
  if (path) path->push_back({n, i});
  return {n, i};
}

CdxTree::Pos CdxTree::edge(bool last) {
  start_walk();
  CdxNode* n = &node(root_);
  for (int depth = 0; !n->is_leaf(); ++depth) {
    if (depth == kMaxDepth) corrupt("demasiados niveles (ciclo entre nodos)");
    if (n->count() == 0) corrupt("nodo interior vac\xEDo " + std::to_string(n->offset));
    n = &node(last ? n->children.back() : n->children.front());
  }
  if (n->count() > 0) return {n, last ? n->count() - 1 : 0};
  return last ? backward_from(n, nullptr) : forward_from(n, nullptr);
}

// A walk entry by entry goes on through the sibling chain and enters each
// leaf once: keys out of order inside a leaf (another program's collation,
// or damage) could otherwise pass the order check between leaves and let a
// chain that goes round be walked for ever. A walk goes on from the entry
// last handed out; it begins afresh at a seek, at the first or last entry,
// from any other entry, when it turns, and when the cache goes.
void CdxTree::start_walk() {
  walked_.clear();
  walk_way_ = 0;
}

void CdxTree::walk_from(const CdxNode& leaf, int way) {
  if (way != walk_way_) start_walk();
  walk_way_ = way;
  walked_.insert(leaf.offset);
}

void CdxTree::walk_into(const CdxNode& leaf) {
  if (!walked_.insert(leaf.offset).second) corrupt("ciclo en la cadena de hojas");
}

// The first entry of the leaves right of leaf. Entries found there must come
// after `after`: anything else means the sibling chain loops or is out of order.
CdxTree::Pos CdxTree::forward_from(CdxNode* leaf, const IndexEntry* after) {
  if (after) walk_from(*leaf, 1);
  for (size_t hops = 0; leaf->right != kCdxNone; ++hops) {
    if (hops == kMaxHops) corrupt("ciclo en la cadena de hojas");
    leaf = &node(leaf->right);
    if (!leaf->is_leaf()) corrupt("hermano de una hoja que no es hoja");
    if (after) walk_into(*leaf);
    if (leaf->count() == 0) continue;
    if (after && compare_entry(*leaf, 0, after->key, after->recno) <= 0) corrupt("cadena de hojas fuera de orden");
    return {leaf, 0};
  }
  return {};
}

CdxTree::Pos CdxTree::backward_from(CdxNode* leaf, const IndexEntry* before) {
  if (before) walk_from(*leaf, -1);
  for (size_t hops = 0; leaf->left != kCdxNone; ++hops) {
    if (hops == kMaxHops) corrupt("ciclo en la cadena de hojas");
    leaf = &node(leaf->left);
    if (!leaf->is_leaf()) corrupt("hermano de una hoja que no es hoja");
    if (before) walk_into(*leaf);
    if (leaf->count() == 0) continue;
    size_t last = leaf->count() - 1;
    if (before && compare_entry(*leaf, last, before->key, before->recno) >= 0) corrupt("cadena de hojas fuera de orden");
    return {leaf, last};
  }
  return {};
}

// The position of the entry, or of the first one after it when it is gone;
// `found` tells which. A walk finds its entry where it left the hint, with
// one comparison.
CdxTree::Pos CdxTree::locate(const IndexEntry& e, bool& found) {
  if (hint_.node && hint_.index < hint_.node->count() &&
      ((hint_.node->recnos[hint_.index] == e.recno && e.key.size() == format_.length &&
        std::memcmp(hint_.node->key(hint_.index), e.key.data(), format_.length) == 0) ||
       compare_entry(*hint_.node, hint_.index, e.key, e.recno) == 0)) {
    found = true;
    return hint_;
  }
  Pos p = descend(e.key, e.recno, nullptr, false);
  found = p.node && p.index < p.node->count() && compare_entry(*p.node, p.index, e.key, e.recno) == 0;
  return p;
}

std::optional<IndexEntry> CdxTree::entry_at(Pos pos) {
  if (!pos.node) return std::nullopt;
  hint_ = pos;
  return IndexEntry{std::string(pos.node->key(pos.index), format_.length), pos.node->recnos[pos.index]};
}

std::optional<IndexEntry> CdxTree::lower_bound(std::string_view key, uint32_t recno) {
  return reading([&] {
    start_walk();
    Pos p = descend(key, recno, nullptr, false);
    if (p.node && p.index == p.node->count()) p = forward_from(p.node, nullptr);
    return entry_at(p);
  });
}

std::optional<IndexEntry> CdxTree::first() {
  return reading([&] { return entry_at(edge(false)); });
}

std::optional<IndexEntry> CdxTree::last() {
  return reading([&] { return entry_at(edge(true)); });
}

CdxTree::Pos CdxTree::position_after(const IndexEntry& e) {
  bool found = false;
  Pos p = locate(e, found);
  if (p.node != hint_.node || p.index != hint_.index) start_walk();  // not the last entry handed out
  if (!p.node) return p;
  if (found) ++p.index;
  if (p.index >= p.node->count()) p = forward_from(p.node, &e);
  return p;
}

CdxTree::Pos CdxTree::position_before(const IndexEntry& e) {
  bool found = false;
  Pos p = locate(e, found);
  if (p.node != hint_.node || p.index != hint_.index) start_walk();
  if (!p.node) return edge(true);  // every entry comes before
  if (p.index > 0) return {p.node, p.index - 1};
  return backward_from(p.node, &e);
}

std::optional<IndexEntry> CdxTree::after(const IndexEntry& e) {
  return reading([&] { return entry_at(position_after(e)); });
}

std::optional<IndexEntry> CdxTree::before(const IndexEntry& e) {
  return reading([&] { return entry_at(position_before(e)); });
}

bool CdxTree::step_searching(IndexEntry& e, bool forward) {
  return reading([&] {
    const Pos p = forward ? position_after(e) : position_before(e);
    if (!p.node) return false;
    hint_ = p;
    e.key.resize(format_.length);  // the key length already, on a walk
    std::memcpy(e.key.data(), p.node->key(p.index), format_.length);
    e.recno = p.node->recnos[p.index];
    return true;
  });
}

// --- updates ---

void CdxTree::insert(const IndexEntry& e) {
  writing([&] {
    if (unique_) {
      Pos same = descend(e.key, 0, nullptr, false);
      if (same.node && same.index == same.node->count()) same = forward_from(same.node, nullptr);
      if (same.node && compare_(same.node->key(same.index), e.key.data(), format_.length) == 0) return false;
    }
    Path path;
    Pos p = descend(e.key, e.recno, &path, true);
    CdxNode* leaf = p.node;
    if (p.index < leaf->count() && compare_entry(*leaf, p.index, e.key, e.recno) == 0) return false;
    leaf->insert(p.index, e.key.data(), e.recno);
    bool appended = p.index + 1 == leaf->count();
    fix_up(path, path.size() - 1, store(leaf, appended), appended);
    return true;
  });
}

void CdxTree::remove(const IndexEntry& e) {
  writing([&] {
    Path path;
    Pos p = descend(e.key, e.recno, &path, false);
    CdxNode* leaf = p.node;
    if (!leaf || p.index >= leaf->count() || compare_entry(*leaf, p.index, e.key, e.recno) != 0) return false;
    bool was_last = p.index + 1 == leaf->count();
    leaf->erase(p.index);
    if (leaf->count() == 0 && path.size() > 1) {
      unlink(*leaf);
      fix_up(path, path.size() - 1, {}, true);
    } else {
      fix_up(path, path.size() - 1, store(leaf, false), was_last);
    }
    return true;
  });
}

// Writes the node, splitting it into as many siblings as it takes; gives the
// nodes that now stand where it stood, in order. A node that grew at the end
// of its level keeps its old entries and hands only the new one on.
std::vector<CdxNode*> CdxTree::store(CdxNode* n, bool appended) {
  if (n->is_leaf()) {
    uint32_t max_recno = n->max_recno();
    uint64_t room = (uint64_t{1} << n->widths.rec_bits) - 1;
    if (max_recno > room) n->widths = leaf_widths_for(format_.length, max_recno);
  }
  if (write_node(*n)) return {n};
  size_t cut = cdx_split_point(*n, format_);
  if (appended && n->right == kCdxNone) {
    CdxNode head = *n;
    head.keys.resize((n->count() - 1) * format_.length);
    head.recnos.pop_back();
    if (!head.is_leaf()) head.children.pop_back();
    if (cdx_node_fits(head, format_)) cut = n->count() - 1;
  }
  n->attributes &= static_cast<uint16_t>(~CdxNode::kRoot);
  CdxNode* sibling = new_node(n->attributes, n->widths);
  n->move_tail(cut, *sibling);
  sibling->left = n->offset;
  sibling->right = n->right;
  if (n->right != kCdxNone) set_link(n->right, true, sibling->offset);
  n->right = sibling->offset;
  std::vector<CdxNode*> parts = store(n, false);
  std::vector<CdxNode*> rest = store(sibling, appended);
  parts.insert(parts.end(), rest.begin(), rest.end());
  return parts;
}

// The node at path[level] now stands as `parts` (none when it was removed);
// brings the separators above it up to date, splitting or removing parents
// as needed, up to the root.
void CdxTree::fix_up(Path& path, size_t level, std::vector<CdxNode*> parts, bool max_changed) {
  for (;;) {
    if (parts.size() == 1 && !max_changed) return;
    if (level == 0) {
      replace_root(path[0].node, parts);
      return;
    }
    CdxNode* parent = path[level - 1].node;
    size_t at = path[level - 1].index;
    bool was_last = at + 1 == parent->count();
    if (parts.empty()) {
      parent->erase(at);
    } else {
      for (size_t j = 0; j < parts.size(); ++j) {
        const CdxNode& part = *parts[j];
        const char* max_key = part.key(part.count() - 1);
        if (j == 0)
          parent->set(at, max_key, part.recnos.back(), part.offset);
        else
          parent->insert(at + j, max_key, part.recnos.back(), part.offset);
      }
    }
    --level;
    max_changed = was_last;
    if (parent->count() == 0) {
      if (level > 0) unlink(*parent);
      parts.clear();
      continue;
    }
    parts = store(parent, was_last && parts.size() > 1);
  }
}

// The root became `parts`: one node stays the root; several get a new root
// above them; none leave an empty leaf as the root.
void CdxTree::replace_root(CdxNode* old_root, const std::vector<CdxNode*>& parts) {
  if (parts.size() == 1) return;
  if (parts.empty()) {
    old_root->attributes = CdxNode::kRoot | CdxNode::kLeaf;
    old_root->clear();
    old_root->left = old_root->right = kCdxNone;
    old_root->widths = leaf_widths_for(format_.length, 0);
    write_node(*old_root);
    return;
  }
  std::vector<CdxNode*> level = parts;
  while (level.size() > 1) {
    CdxNode* top = new_node(CdxNode::kRoot, {});
    for (CdxNode* part : level) top->insert(top->count(), part->key(part->count() - 1), part->recnos.back(), part->offset);
    level = store(top, false);  // keeps the root mark unless it had to split
  }
  root_ = level[0]->offset;
}

void CdxTree::unlink(const CdxNode& n) {
  if (n.left != kCdxNone) set_link(n.left, false, n.right);
  if (n.right != kCdxNone) set_link(n.right, true, n.left);
}

}  // namespace dz::tables
