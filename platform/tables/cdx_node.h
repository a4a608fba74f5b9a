// One 512-byte node of a compound index tree, decoded: its attributes, its
// place among its siblings and its entries in key order, with the encoding
// of leaves (compressed keys, per-node bit widths) and of interior nodes.
//
// Decoding checks every count, width and length against the node's size, so
// a damaged node is reported and never read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dz::tables {

inline constexpr size_t kCdxNodeSize = 512;
inline constexpr uint32_t kCdxNone = 0xFFFFFFFF;

// How the keys of one tree are stored: their length and the byte that pads
// them (blank for character keys, zero for numbers and dates).
struct CdxKeyFormat {
  size_t length = 10;
  char trail = ' ';
};

// Bit widths of a leaf's entries: record number, duplicate count, trailing
// count, and the bytes each entry takes.
struct LeafWidths {
  uint8_t rec_bits = 16;
  uint8_t dup_bits = 4;
  uint8_t trail_bits = 4;
  uint8_t entry_bytes = 3;
  bool operator==(const LeafWidths&) const = default;
};

// The narrowest widths (at least 3 bytes an entry) that hold counts up to
// the key length and record numbers up to max_recno.
LeafWidths leaf_widths_for(size_t key_length, uint32_t max_recno);

struct CdxNode {
  enum Attribute : uint16_t { kRoot = 1, kLeaf = 2 };

  uint32_t offset = kCdxNone;
  uint16_t attributes = 0;
  uint32_t left = kCdxNone;
  uint32_t right = kCdxNone;
  LeafWidths widths;              // leaves only
  size_t key_length = 0;
  std::string keys;               // count() keys of key_length bytes, in order
  std::vector<uint32_t> recnos;
  std::vector<uint32_t> children; // interior only: the node each entry leads to

  bool is_leaf() const { return attributes & kLeaf; }
  bool is_root() const { return attributes & kRoot; }
  size_t count() const { return recnos.size(); }
  const char* key(size_t i) const { return keys.data() + i * key_length; }
  uint32_t max_recno() const;

  void insert(size_t i, const char* key, uint32_t recno, uint32_t child = kCdxNone);
  void set(size_t i, const char* key, uint32_t recno, uint32_t child);
  void erase(size_t i);
  void clear();
  // Moves entries [from, count()) to the end of other.
  void move_tail(size_t from, CdxNode& other);
};

// Decodes a node read at offset; on failure returns false and says why.
bool decode_cdx_node(const unsigned char* bytes, uint32_t offset, const CdxKeyFormat& format, CdxNode& node,
                     std::string& why);

// Whether the node's entries fit in one node with its current widths.
bool cdx_node_fits(const CdxNode& node, const CdxKeyFormat& format);
// Writes the node's 512 bytes; false, with out left half written, when its
// entries do not fit in one node with its current widths.
bool encode_cdx_node(const CdxNode& node, const CdxKeyFormat& format, unsigned char* out);

// Entries of key_length bytes an interior node holds.
size_t cdx_interior_capacity(size_t key_length);
// Key bytes a leaf stores for key after prev (none for the first key).
size_t cdx_stored_key_bytes(const char* prev, const char* key, const CdxKeyFormat& format);
// Bytes the leaf entries [begin, end) take when encoded as one leaf.
size_t cdx_leaf_bytes(const CdxNode& node, const CdxKeyFormat& format, size_t begin, size_t end);
// Where to cut an overfull node so both parts take about the same bytes.
size_t cdx_split_point(const CdxNode& node, const CdxKeyFormat& format);

}  // namespace dz::tables
