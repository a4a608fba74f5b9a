// Single-key index trees: cached descent with a path of pages for stepping,
// page splits upwards, and removal by in-order neighbour with rotations and
// merges so no page but an empty root is left without keys.
#include "platform/tables/ntx_tree.h"

#include <algorithm>
#include <cstring>

#include "platform/tables/byte_order.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr size_t kMaxDepth = 32;
constexpr size_t kMaxCachedPages = 16384;

}  // namespace

NtxTree::NtxTree(std::shared_ptr<OsFile> file, const NtxHeader& header, KeyCompare compare)
    : file_(std::move(file)),
      header_(header),
      compare_(compare),
      lock_(file_, kNtxLockOffset),
      header_bytes_(file_, 0, 12),
      block_(kNtxPageSize) {}

void NtxTree::corrupt(const std::string& why) const {
  throw TableError(file_->path(), "el \xEDndice est\xE1 da\xF1" "ado: " + why);
}

// Re-reads the header's counter, root and free list; true (with the cache
// dropped) when they changed. The shared view makes it cheap on every call.
bool NtxTree::refresh_header() {
  const uint16_t counter = header_bytes_.load16(2);
  const uint32_t root = header_bytes_.load32(4);
  const uint32_t free_page = header_bytes_.load32(8);
  if (header_known_ && counter == header_.counter && root == header_.root && free_page == header_.free_page) return false;
  drop_cache();
  header_known_ = true;
  header_.counter = counter;
  header_.root = root;
  header_.free_page = free_page;
  return true;
}

void NtxTree::drop_cache() {
  cache_.clear();
  hint_.clear();
}

template <typename Body>
auto NtxTree::reading(Body&& body) {
  IndexLock::Scope scope(lock_);
  if (cache_.size() > kMaxCachedPages) drop_cache();
  refresh_header();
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
void NtxTree::writing(Body&& body) {
  IndexLock::Scope scope(lock_);
  lock_.take(OsFile::LockKind::Write);
  if (cache_.size() > kMaxCachedPages) drop_cache();
  refresh_header();
  hint_.clear();
  dirty_.clear();
  freed_.clear();
  file_end_ = (file_->size() + kNtxPageSize - 1) / kNtxPageSize * kNtxPageSize;
  try {
    if (body()) commit();
  } catch (...) {
    drop_cache();
    header_known_ = false;
    throw;
  }
}

// Writes the changed pages, links the released ones into the free list and
// writes the header with its counter moved on.
void NtxTree::commit() {
  std::sort(dirty_.begin(), dirty_.end());
  dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
  for (NtxPage* p : dirty_) {
    if (std::find(freed_.begin(), freed_.end(), p->offset) != freed_.end()) continue;
    encode_ntx_page(*p, header_, block_.data());
    file_->write_at(p->offset, block_.data(), kNtxPageSize);
  }
  for (uint32_t offset : freed_) {
    unsigned char link[kNtxPageSize] = {};
    put32(link, header_.free_page);
    file_->write_at(offset, link, sizeof link);
    header_.free_page = offset;
    cache_.erase(offset);
  }
  dirty_.clear();
  freed_.clear();
  ++header_.counter;
  header_bytes_.store32(4, header_.root);
  header_bytes_.store32(8, header_.free_page);
  header_bytes_.store16(2, header_.counter);
}

NtxPage& NtxTree::page(uint32_t offset) {
  if (auto it = cache_.find(offset); it != cache_.end()) return *it->second;
  if (!lock_.held()) {
    lock_.take(OsFile::LockKind::Read);
    if (refresh_header()) throw IndexChanged{};
  }
  if (offset < kNtxPageSize || offset % kNtxPageSize != 0)
    corrupt("puntero de p\xE1gina no v\xE1lido (" + std::to_string(offset) + ")");
  if (file_->read_at(offset, block_.data(), kNtxPageSize) != kNtxPageSize)
    corrupt("p\xE1gina fuera del archivo (" + std::to_string(offset) + ")");
  auto decoded = std::make_unique<NtxPage>();
  std::string why;
  if (!decode_ntx_page(block_.data(), offset, header_, *decoded, why))
    corrupt(why + " en la p\xE1gina " + std::to_string(offset));
  NtxPage& result = *decoded;
  cache_.emplace(offset, std::move(decoded));
  return result;
}

// A page from the free list, else one more at the end of the file.
NtxPage* NtxTree::new_page() {
  uint32_t offset;
  if (header_.free_page != 0) {
    offset = header_.free_page;
    unsigned char link[4];
    if (offset % kNtxPageSize != 0 || offset + kNtxPageSize > file_end_ || file_->read_at(offset, link, 4) != 4)
      corrupt("lista de p\xE1ginas libres da\xF1" "ada");
    header_.free_page = get32(link);
  } else {
    offset = static_cast<uint32_t>(file_end_);
    file_end_ += kNtxPageSize;
  }
  auto fresh = std::make_unique<NtxPage>();
  fresh->offset = offset;
  fresh->key_length = header_.key_length;
  NtxPage* result = fresh.get();
  cache_[offset] = std::move(fresh);
  dirty(result);
  return result;
}

// --- reading ---

int NtxTree::compare_item(const NtxPage& p, size_t i, std::string_view key, uint32_t recno) const {
  int c = compare_(p.key(i), key.data(), key.size());
  if (c != 0) return c;
  return p.recnos[i] < recno ? -1 : p.recnos[i] > recno ? 1 : 0;
}

size_t NtxTree::lower_index(const NtxPage& p, std::string_view key, uint32_t recno) const {
  size_t lo = 0, hi = p.count();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (compare_item(p, mid, key, recno) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

NtxPage& NtxTree::child(const NtxPage& p, size_t i, size_t depth) {
  if (depth >= kMaxDepth) corrupt("demasiados niveles (ciclo entre p\xE1ginas)");
  return page(p.children[i]);
}

// Stands the cursor on the first item at or after (key, recno); false when
// every item comes before.
bool NtxTree::seek(Cursor& c, std::string_view key, uint32_t recno) {
  c.clear();
  NtxPage* p = &page(header_.root);
  for (;;) {
    size_t i = lower_index(*p, key, recno);
    c.push_back({p, i});
    if (p->is_leaf()) return i < p->count() || climb(c, false);
    p = &child(*p, i, c.size());
  }
}

// From a finished page, up to the next item forward (or backward) on the path.
bool NtxTree::climb(Cursor& c, bool backwards) {
  c.pop_back();
  while (!c.empty()) {
    Step& s = c.back();
    if (!backwards && s.index < s.page->count()) return true;
    if (backwards && s.index > 0) {
      --s.index;
      return true;
    }
    c.pop_back();
  }
  return false;
}

// Down from page to its first (or last) item, pushing the steps on the cursor.
bool NtxTree::down_to_edge(Cursor& c, NtxPage* p, bool last) {
  for (;;) {
    if (p->is_leaf()) {
      if (p->count() == 0) {
        c.push_back({p, 0});
        return climb(c, last);
      }
      c.push_back({p, last ? p->count() - 1 : 0});
      return true;
    }
    size_t i = last ? p->count() : 0;
    c.push_back({p, i});
    p = &child(*p, i, c.size());
  }
}

bool NtxTree::step(Cursor& c, bool backwards) {
  Step& s = c.back();
  if (!s.page->is_leaf()) {
    if (!backwards) ++s.index;  // the child after the item (before it when going back)
    return down_to_edge(c, &child(*s.page, s.index, c.size()), backwards);
  }
  if (!backwards && s.index + 1 < s.page->count()) {
    ++s.index;
    return true;
  }
  if (backwards && s.index > 0) {
    --s.index;
    return true;
  }
  return climb(c, backwards);
}

bool NtxTree::stands_on(const Cursor& c, const IndexEntry& e) const {
  if (c.empty()) return false;
  const Step& s = c.back();
  return s.index < s.page->count() && compare_item(*s.page, s.index, e.key, e.recno) == 0;
}

std::optional<IndexEntry> NtxTree::entry_at(const Cursor& c) {
  const Step& s = c.back();
  if (&c != &hint_) hint_ = c;
  return IndexEntry{std::string(s.page->key(s.index), header_.key_length), s.page->recnos[s.index]};
}

std::optional<IndexEntry> NtxTree::lower_bound(std::string_view key, uint32_t recno) {
  return reading([&]() -> std::optional<IndexEntry> {
    Cursor c;
    if (!seek(c, key, recno)) return std::nullopt;
    return entry_at(c);
  });
}

std::optional<IndexEntry> NtxTree::first() {
  return reading([&]() -> std::optional<IndexEntry> {
    Cursor c;
    if (!down_to_edge(c, &page(header_.root), false)) return std::nullopt;
    return entry_at(c);
  });
}

std::optional<IndexEntry> NtxTree::last() {
  return reading([&]() -> std::optional<IndexEntry> {
    Cursor c;
    if (!down_to_edge(c, &page(header_.root), true)) return std::nullopt;
    return entry_at(c);
  });
}

std::optional<IndexEntry> NtxTree::after(const IndexEntry& e) {
  return reading([&]() -> std::optional<IndexEntry> {
    Cursor& c = hint_;  // stepping on from the last entry handed out, when it is this one
    if (!stands_on(c, e)) {
      if (!seek(c, e.key, e.recno)) return std::nullopt;
      if (!stands_on(c, e)) return entry_at(c);  // the first one after it
    }
    if (!step(c, false)) return std::nullopt;
    const Step& s = c.back();
    if (compare_item(*s.page, s.index, e.key, e.recno) <= 0) corrupt("claves fuera de orden");
    return entry_at(c);
  });
}

std::optional<IndexEntry> NtxTree::before(const IndexEntry& e) {
  return reading([&]() -> std::optional<IndexEntry> {
    Cursor& c = hint_;
    if (!stands_on(c, e) && !seek(c, e.key, e.recno)) {
      c.clear();
      if (!down_to_edge(c, &page(header_.root), true)) return std::nullopt;
      return entry_at(c);
    }
    if (!step(c, true)) return std::nullopt;
    const Step& s = c.back();
    if (compare_item(*s.page, s.index, e.key, e.recno) >= 0) corrupt("claves fuera de orden");
    return entry_at(c);
  });
}

// --- updates ---

void NtxTree::insert(const IndexEntry& e) {
  writing([&] {
    Cursor c;
    if (header_.unique && seek(c, e.key, 0) && compare_(c.back().page->key(c.back().index), e.key.data(), header_.key_length) == 0)
      return false;
    c.clear();
    NtxPage* p = &page(header_.root);
    for (;;) {
      size_t i = lower_index(*p, e.key, e.recno);
      if (i < p->count() && compare_item(*p, i, e.key, e.recno) == 0) return false;
      if (p->is_leaf()) {
        p->insert(i, e.key.data(), e.recno, 0);
        break;
      }
      c.push_back({p, i});
      p = &child(*p, i, c.size());
    }
    split_upwards(c, p);
    return true;
  });
}

// Splits page around its middle item while it is over full, moving the
// middle item up into the parent (or into a new root).
void NtxTree::split_upwards(Cursor& c, NtxPage* p) {
  dirty(p);
  while (p->count() > header_.max_items) {
    size_t mid = p->count() / 2;
    const size_t len = header_.key_length;
    std::string middle_key(p->key(mid), len);
    uint32_t middle_recno = p->recnos[mid];
    NtxPage* right = new_page();
    right->keys.assign(p->keys, (mid + 1) * len, std::string::npos);
    right->recnos.assign(p->recnos.begin() + static_cast<std::ptrdiff_t>(mid + 1), p->recnos.end());
    right->children.assign(p->children.begin() + static_cast<std::ptrdiff_t>(mid + 1), p->children.end());
    p->keys.resize(mid * len);
    p->recnos.resize(mid);
    p->children.resize(mid + 1);
    if (c.empty()) {
      NtxPage* root = new_page();
      root->children = {p->offset};
      root->insert(0, middle_key.data(), middle_recno, p->offset);
      root->children[1] = right->offset;
      header_.root = root->offset;
      return;
    }
    Step up = c.back();
    c.pop_back();
    up.page->insert(up.index, middle_key.data(), middle_recno, p->offset);
    up.page->children[up.index + 1] = right->offset;
    p = up.page;
    dirty(p);
  }
}

void NtxTree::remove(const IndexEntry& e) {
  writing([&] {
    Cursor c;
    NtxPage* p = &page(header_.root);
    for (;;) {
      size_t i = lower_index(*p, e.key, e.recno);
      c.push_back({p, i});
      if (i < p->count() && compare_item(*p, i, e.key, e.recno) == 0) break;
      if (p->is_leaf()) return false;
      p = &child(*p, i, c.size());
    }
    if (!p->is_leaf()) {
      // Take the in-order neighbour before it, the last item of a leaf.
      size_t at = c.back().index;
      NtxPage* holder = p;
      if (!down_to_edge(c, &child(*p, at, c.size()), true) || !c.back().page->is_leaf())
        corrupt("sub\xE1rbol vac\xEDo");
      Step& leaf = c.back();
      holder->set(at, leaf.page->key(leaf.index), leaf.page->recnos[leaf.index]);
      dirty(holder);
      p = leaf.page;
    }
    p->erase(c.back().index, false);
    dirty(p);
    if (p->count() == 0 && c.size() > 1) rebalance(c);
    return true;
  });
}

// The page at the end of the cursor has no items left: refill it from a
// sibling through the parent, or merge it with a sibling, going up while a
// parent runs empty. An emptied root gives way to its only child.
void NtxTree::rebalance(Cursor& c) {
  while (c.size() > 1) {
    NtxPage* p = c.back().page;
    if (p->count() > 0) return;
    c.pop_back();
    NtxPage* parent = c.back().page;
    size_t j = c.back().index;  // p is child j of parent
    // A parent with no item of its own (written so by some other program)
    // has no sibling to lend or take from: the empty page stays, walkable.
    if (parent->count() == 0) return;
    dirty(parent);
    if (j < parent->count()) {
      NtxPage* right = &child(*parent, j + 1, c.size());
      dirty(right);
      if (right->count() >= 2) {  // rotate one item over from the right
        p->insert(0, parent->key(j), parent->recnos[j], p->children[0]);
        p->children[1] = right->children[0];
        parent->set(j, right->key(0), right->recnos[0]);
        right->erase(0, true);
        return;
      }
      // merge p, the separator and the right page into the right page
      right->insert(0, parent->key(j), parent->recnos[j], p->children[0]);
      parent->erase(j, true);
      release(p);
    } else {
      NtxPage* left = &child(*parent, j - 1, c.size());
      dirty(left);
      size_t last = left->count() - 1;
      if (left->count() >= 2) {  // rotate one item over from the left
        p->insert(0, parent->key(j - 1), parent->recnos[j - 1], left->children[last + 1]);
        parent->set(j - 1, left->key(last), left->recnos[last]);
        left->erase(last, false);
        return;
      }
      left->insert(left->count(), parent->key(j - 1), parent->recnos[j - 1], left->children[last + 1]);
      left->children[last + 2] = p->children[0];
      parent->erase(j - 1, false);
      release(p);
    }
    if (parent->count() == 0 && c.size() == 1) {
      header_.root = parent->children[0];
      release(parent);
      return;
    }
  }
}

}  // namespace dz::tables
