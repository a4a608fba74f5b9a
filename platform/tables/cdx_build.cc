// Bulk building of tag trees: greedy leaf packing by encoded size, then
// interior levels chunked by their capacity until one node remains.
#include "platform/tables/cdx_build.h"

#include <algorithm>

namespace dz::tables {
namespace {

// Appends a node of the given kind at the end of a level, linked to the one before it.
CdxNode& open_node(std::vector<CdxNode>& level, uint16_t attributes, size_t key_length, const LeafWidths& widths,
                   uint32_t& next_offset) {
  CdxNode n;
  n.offset = next_offset;
  next_offset += kCdxNodeSize;
  n.attributes = attributes;
  n.key_length = key_length;
  n.widths = widths;
  if (!level.empty()) {
    // Links run both ways: with 512-byte nodes and a first offset of 2048, the second node gets
    // left = 2048 and the first gets right = 2560.
    n.left = level.back().offset;
    level.back().right = n.offset;
  }
  // The push may move the whole vector, so a reference or pointer to an earlier node of this level
  // does not outlive this call. The leaf loop therefore takes its pointer again for each entry.
  level.push_back(std::move(n));
  return level.back();
}

}  // namespace

BuiltTree build_cdx_tree(const CdxKeyFormat& format, const std::string& keys, const std::vector<uint32_t>& recnos,
                         uint32_t first_offset) {
  const size_t len = format.length;
  uint32_t max_recno = recnos.empty() ? 0 : *std::max_element(recnos.begin(), recnos.end());
  const LeafWidths widths = leaf_widths_for(len, max_recno);
  uint32_t next_offset = first_offset;

  std::vector<std::vector<CdxNode>> levels(1);
  std::vector<CdxNode>& leaves = levels[0];
  // Opened before any entry is seen, so a tree without entries still has one leaf, which also
  // becomes its root.
  open_node(leaves, CdxNode::kLeaf, len, widths, next_offset);
  size_t used = 24;
  for (size_t i = 0; i < recnos.size(); ++i) {
    const char* key = keys.data() + i * len;
    CdxNode* leaf = &leaves.back();
    size_t need = widths.entry_bytes + cdx_stored_key_bytes(leaf->count() ? leaf->key(leaf->count() - 1) : nullptr, key, format);
    if (used + need > kCdxNodeSize) {
      leaf = &open_node(leaves, CdxNode::kLeaf, len, widths, next_offset);
      used = 24;
      // The first key of a leaf has no predecessor to share bytes with, so its cost is worked out
      // again without one and can be larger.
      need = widths.entry_bytes + cdx_stored_key_bytes(nullptr, key, format);
    }
    leaf->insert(leaf->count(), key, recnos[i]);
    used += need;
  }

  const size_t capacity = cdx_interior_capacity(len);
  // Each pass adds one entry per child, holding the child's last key and record number. With
  // 10-byte keys a node takes 500 / 18 = 27 entries, so 28 leaves need two nodes and then a root
  // over them.
  while (levels.back().size() > 1) {
    std::vector<CdxNode> above;
    const std::vector<CdxNode>& below = levels.back();
    for (size_t i = 0; i < below.size(); ++i) {
      if (i % capacity == 0) open_node(above, 0, len, {}, next_offset);
      const CdxNode& child = below[i];
      above.back().insert(above.back().count(), child.key(child.count() - 1), child.recnos.back(), child.offset);
    }
    levels.push_back(std::move(above));
  }

  CdxNode& root = levels.back().front();
  // Adds to the attributes instead of replacing them, so a lone leaf stays a leaf as well.
  root.attributes |= CdxNode::kRoot;
  BuiltTree built;
  built.root = root.offset;
  built.bytes.resize(next_offset - first_offset);
  for (const auto& level : levels)
    for (const CdxNode& n : level) encode_cdx_node(n, format, built.bytes.data() + (n.offset - first_offset));
  return built;
}

}  // namespace dz::tables
