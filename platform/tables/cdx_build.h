// Lays out a complete tag tree over entries already in key order: leaves
// filled left to right, interior levels above them, siblings linked, the
// single node of a small tree marked root and leaf.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tables/cdx_node.h"

namespace dz::tables {

struct BuiltTree {
  uint32_t root = kCdxNone;
  std::vector<unsigned char> bytes;  // the nodes, 512 bytes each, from first_offset on
};

// keys holds recnos.size() keys of format.length bytes, sorted with their
// record numbers.
BuiltTree build_cdx_tree(const CdxKeyFormat& format, const std::string& keys, const std::vector<uint32_t>& recnos,
                         uint32_t first_offset);

}  // namespace dz::tables
