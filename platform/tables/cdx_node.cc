// Compound index nodes: leaf compression with per-node widths, fixed-size
// interior entries, and the byte accounting that decides where nodes split.
#include "platform/tables/cdx_node.h"

#include <endian.h>

#include <algorithm>
#include <cstring>

#include "platform/tables/byte_order.h"
#include "platform/tables/short_bytes.h"

namespace dz::tables {
namespace {

// A leaf header is the 12 bytes common to all nodes plus 12 with the free space, masks and widths.
// An interior node has 500 bytes left after the common part.
constexpr size_t kLeafHeader = 24;
constexpr size_t kNodeHeader = 12;
constexpr size_t kInteriorSpace = 500;

// Bits needed to write n: 0 gives 0, 10 gives 4 and 240 gives 8.
uint8_t binary_digits(uint64_t n) {
  uint8_t bits = 0;
  while (n) {
    ++bits;
    n >>= 1;
  }
  return bits;
}

// Eight key bytes as one number whose low byte is the first of them.
uint64_t word_at(const char* p) {
  uint64_t w;
  // Copied instead of read through a cast pointer, since keys start at any address.
  std::memcpy(&w, p, sizeof w);
  return le64toh(w);
}

// Trail bytes at the end of a key, compared eight at a time.
size_t trailing(const char* key, const CdxKeyFormat& format) {
  // The multiplication repeats the trail byte in all eight positions. The cast to unsigned keeps a
  // byte above 0x7F from being sign-extended.
  const uint64_t trail_word = 0x0101010101010101ull * static_cast<unsigned char>(format.trail);
  size_t n = format.length;
  for (; n >= 8; n -= 8) {
    // The last key byte is the top one, so leading zero bits count matching bytes from the end.
    // For "AB" and six blanks the difference has 49 of them, and 49 / 8 = 6. A zero difference
    // never reaches the builtin, which is undefined for it.
    if (uint64_t diff = word_at(key + n - 8) ^ trail_word) return format.length - n + size_t(__builtin_clzll(diff)) / 8;
  }
  while (n > 0 && key[n - 1] == format.trail) --n;
  return format.length - n;
}

size_t common_prefix(const char* a, const char* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    // Here the first byte is the lowest, so trailing zero bits count the equal bytes from the
    // start.
    if (uint64_t diff = word_at(a + i) ^ word_at(b + i)) return i + size_t(__builtin_ctzll(diff)) / 8;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// With first set, the key is measured as if it opened a leaf, whatever its position in the node.
size_t stored_length(const CdxNode& node, const CdxKeyFormat& format, size_t i, bool first) {
  return cdx_stored_key_bytes(first ? nullptr : node.key(i - 1), node.key(i), format);
}

}  // namespace

size_t cdx_stored_key_bytes(const char* prev, const char* key, const CdxKeyFormat& format) {
  size_t trail = trailing(key, format);
  // The shared part is capped so that it never overlaps the trail. For "AN" after an equal "AN" in
  // 10 bytes, trail is 8 and the common prefix 10, cut to 2, which leaves 0 bytes to store.
  size_t dup = prev ? std::min(common_prefix(prev, key, format.length), format.length - trail) : 0;
  return format.length - dup - trail;
}

LeafWidths leaf_widths_for(size_t key_length, uint32_t max_recno) {
  LeafWidths w;
  w.dup_bits = w.trail_bits = std::min<uint8_t>(8, std::max<uint8_t>(1, binary_digits(key_length)));
  unsigned count_bits = 2u * w.dup_bits;
  unsigned needed = std::max<unsigned>(1, binary_digits(max_recno));
  unsigned bytes = std::max(3u, (needed + count_bits + 7) / 8);
  w.entry_bytes = static_cast<uint8_t>(bytes);
  // Bits left over after rounding up to whole bytes go to the record number. Key length 10 and
  // record 70000 need 8 + 17 bits, so 4 bytes, and rec_bits becomes 24.
  w.rec_bits = static_cast<uint8_t>(std::min(32u, 8 * bytes - count_bits));
  return w;
}

uint32_t CdxNode::max_recno() const { return recnos.empty() ? 0 : *std::max_element(recnos.begin(), recnos.end()); }

void CdxNode::insert(size_t i, const char* k, uint32_t recno, uint32_t child) {
  keys.insert(i * key_length, k, key_length);
  recnos.insert(recnos.begin() + static_cast<std::ptrdiff_t>(i), recno);
  // Leaves keep children empty and ignore the argument; in interior nodes it stays parallel to
  // recnos.
  if (!is_leaf()) children.insert(children.begin() + static_cast<std::ptrdiff_t>(i), child);
}

void CdxNode::set(size_t i, const char* k, uint32_t recno, uint32_t child) {
  // memmove allows k to point into this node's own keys.
  std::memmove(keys.data() + i * key_length, k, key_length);
  recnos[i] = recno;
  if (!is_leaf()) children[i] = child;
}

void CdxNode::erase(size_t i) {
  keys.erase(i * key_length, key_length);
  recnos.erase(recnos.begin() + static_cast<std::ptrdiff_t>(i));
  if (!is_leaf()) children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
}

void CdxNode::clear() {
  keys.clear();
  recnos.clear();
  children.clear();
}

// The entries are appended, so other must be of the same kind and key length and hold only entries
// that come before them. Both nodes' links are left to the caller.
void CdxNode::move_tail(size_t from, CdxNode& other) {
  other.keys.append(keys, from * key_length, std::string::npos);
  keys.resize(from * key_length);
  other.recnos.insert(other.recnos.end(), recnos.begin() + static_cast<std::ptrdiff_t>(from), recnos.end());
  recnos.resize(from);
  if (!is_leaf()) {
    other.children.insert(other.children.end(), children.begin() + static_cast<std::ptrdiff_t>(from), children.end());
    children.resize(from);
  }
}

bool decode_cdx_node(const unsigned char* b, uint32_t offset, const CdxKeyFormat& format, CdxNode& node,
                     std::string& why) {
  const size_t len = format.length;
  node.offset = offset;
  node.attributes = get16(b);
  node.left = get32(b + 4);
  node.right = get32(b + 8);
  node.key_length = len;
  node.clear();
  const size_t n = get16(b + 2);
  if (node.attributes > 3) {
    why = "atributos de nodo imposibles";
    return false;
  }
  if (!node.is_leaf()) {
    if (n * (len + 8) > kInteriorSpace) {
      why = "nodo con demasiadas claves";
      return false;
    }
    node.keys.resize(n * len);
    node.recnos.resize(n);
    node.children.resize(n);
    const unsigned char* p = b + kNodeHeader;
    for (size_t i = 0; i < n; ++i, p += len + 8) {
      std::memcpy(node.keys.data() + i * len, p, len);
      node.recnos[i] = get32_be(p + len);
      node.children[i] = get32_be(p + len + 4);
    }
    return true;
  }
  LeafWidths& w = node.widths;
  const uint32_t rec_mask = get32(b + 14);
  const unsigned dup_mask = b[18], trail_mask = b[19];
  w.rec_bits = b[20];
  w.dup_bits = b[21];
  w.trail_bits = b[22];
  w.entry_bytes = b[23];
  if (w.entry_bytes < 1 || w.entry_bytes > 8 || w.rec_bits > 32 || w.dup_bits > 8 || w.trail_bits > 8 ||
      w.rec_bits + w.dup_bits + w.trail_bits > 8 * w.entry_bytes) {
    why = "anchos de hoja imposibles";
    return false;
  }
  const size_t entries_end = kLeafHeader + n * w.entry_bytes;
  if (entries_end > kCdxNodeSize) {
    why = "hoja con demasiadas claves";
    return false;
  }
  node.keys.resize(n * len);
  node.recnos.resize(n);
  size_t pos = kCdxNodeSize;
  char* out = node.keys.data();
  const uint64_t entry_mask = w.entry_bytes == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * w.entry_bytes)) - 1;
  for (size_t i = 0; i < n; ++i, out += len) {
    const unsigned char* e = b + kLeafHeader + i * w.entry_bytes;
    uint64_t v = 0;
    if (e + 8 <= b + kCdxNodeSize) {  // one load, the bytes past the entry masked off
      std::memcpy(&v, e, sizeof v);
      v = le64toh(v) & entry_mask;
    } else {
      for (size_t k = w.entry_bytes; k-- > 0;) v = v << 8 | e[k];
    }
    node.recnos[i] = static_cast<uint32_t>(v & rec_mask);
    const size_t dup = (v >> w.rec_bits) & dup_mask;
    const size_t trail = (v >> (w.rec_bits + w.dup_bits)) & trail_mask;
    if (dup + trail > len || (i == 0 && dup > 0)) {
      why = "cuentas de compresi\xF3n imposibles";
      return false;
    }
    const size_t stored = len - dup - trail;
    if (pos < entries_end + stored) {
      why = "claves que no caben en la hoja";
      return false;
    }
    pos -= stored;
    // Inline, without a call: a leaf holds a few dozen keys of a few bytes.
    fill_bytes(out, static_cast<char>(format.trail), len);
    if (dup) copy_bytes(out, out - len, dup);
    copy_bytes(out + dup, reinterpret_cast<const char*>(b) + pos, stored);
  }
  return true;
}

// Each entry adds two 4-byte numbers to its key: 10-byte keys give 500 / 18 = 27 entries.
size_t cdx_interior_capacity(size_t key_length) { return kInteriorSpace / (key_length + 8); }

size_t cdx_leaf_bytes(const CdxNode& node, const CdxKeyFormat& format, size_t begin, size_t end) {
  size_t bytes = kLeafHeader + (end - begin) * node.widths.entry_bytes;
  // The first key of the range is priced without its predecessor, as it would open the new leaf.
  for (size_t i = begin; i < end; ++i) bytes += stored_length(node, format, i, i == begin);
  return bytes;
}

bool cdx_node_fits(const CdxNode& node, const CdxKeyFormat& format) {
  if (!node.is_leaf()) return node.count() <= cdx_interior_capacity(format.length);
  return cdx_leaf_bytes(node, format, 0, node.count()) <= kCdxNodeSize;
}

size_t cdx_split_point(const CdxNode& node, const CdxKeyFormat& format) {
  const size_t n = node.count();
  // Interior entries are all of one size, so half the count is also half the bytes.
  if (!node.is_leaf() || n < 2) return n / 2;
  // Bytes of the left part [0, s) and the right part [s, n) for every s.
  std::vector<size_t> chained(n), alone(n);
  for (size_t i = 0; i < n; ++i) {
    chained[i] = stored_length(node, format, i, i == 0);
    alone[i] = stored_length(node, format, i, true);
  }
  const size_t e = node.widths.entry_bytes;
  size_t total = 0;
  for (size_t c : chained) total += c;
  size_t best = n / 2, best_bytes = SIZE_MAX, left = 0;
  // Starts at 1 and stops before n so neither part is empty. The cut whose larger part is smallest
  // wins, and the first one on a tie.
  for (size_t s = 1; s < n; ++s) {
    left += chained[s - 1];
    size_t left_bytes = kLeafHeader + s * e + left;
    // Key s loses its predecessor by opening the right part, so its full cost replaces its chained
    // one. With 18 key bytes in total, 10 on the left, chained 2 and alone 8, the right part holds
    // 18 - 10 - 2 + 8 = 14.
    size_t right_bytes = kLeafHeader + (n - s) * e + (total - left - chained[s]) + alone[s];
    size_t worst = std::max(left_bytes, right_bytes);
    if (worst < best_bytes) {
      best_bytes = worst;
      best = s;
    }
  }
  return best;
}

bool encode_cdx_node(const CdxNode& node, const CdxKeyFormat& format, unsigned char* b) {
  const size_t len = format.length;
  const size_t n = node.count();
  if (!node.is_leaf() && n > cdx_interior_capacity(len)) return false;
  std::memset(b, 0, kCdxNodeSize);
  put16(b, node.attributes);
  put16(b + 2, static_cast<uint16_t>(n));
  put32(b + 4, node.left);
  put32(b + 8, node.right);
  if (!node.is_leaf()) {
    unsigned char* p = b + kNodeHeader;
    for (size_t i = 0; i < n; ++i, p += len + 8) {
      std::memcpy(p, node.key(i), len);
      put32_be(p + len, node.recnos[i]);
      put32_be(p + len + 4, node.children[i]);
    }
    return true;
  }
  const LeafWidths& w = node.widths;
  const uint32_t rec_mask = w.rec_bits >= 32 ? 0xFFFFFFFFu : (1u << w.rec_bits) - 1;
  size_t pos = kCdxNodeSize;
  for (size_t i = 0; i < n; ++i) {
    const char* key = node.key(i);
    size_t trail = trailing(key, format);
    // The same cap as in cdx_stored_key_bytes; the two must agree, or sizes worked out beforehand
    // would not match what is written.
    size_t dup = i == 0 ? 0 : std::min(common_prefix(node.key(i - 1), key, len), len - trail);
    size_t stored = len - dup - trail;
    // Tests the room for the entries so far plus this key before copying, so key bytes never run
    // over the entries.
    if (pos < kLeafHeader + (i + 1) * w.entry_bytes + stored) return false;
    pos -= stored;
    std::memcpy(b + pos, key + dup, stored);
    // The mask drops bits above rec_bits, so the node's widths must already be wide enough for its
    // largest record number.
    uint64_t v = (node.recnos[i] & rec_mask) | static_cast<uint64_t>(dup) << w.rec_bits |
                 static_cast<uint64_t>(trail) << (w.rec_bits + w.dup_bits);
    const uint64_t entry = htole64(v);
    // In little-endian order the low bytes come first, so copying entry_bytes of them keeps every
    // used bit.
    std::memcpy(b + kLeafHeader + i * w.entry_bytes, &entry, w.entry_bytes);
  }
  // Free bytes between entries and keys: two 3-byte entries with 10 key bytes leave 502 - 24 - 6 =
  // 472.
  put16(b + 12, static_cast<uint16_t>(pos - kLeafHeader - n * w.entry_bytes));
  put32(b + 14, rec_mask);
  b[18] = static_cast<unsigned char>((1u << w.dup_bits) - 1);
  b[19] = static_cast<unsigned char>((1u << w.trail_bits) - 1);
  b[20] = w.rec_bits;
  b[21] = w.dup_bits;
  b[22] = w.trail_bits;
  b[23] = w.entry_bytes;
  return true;
}

}  // namespace dz::tables
