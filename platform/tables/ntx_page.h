// One 1024-byte page of a single-key index file, decoded: its items in
// logical order (key, record number) and the child pages around them, with
// the header page's fields.
//
// Decoding goes through the page's offset table and checks every count and
// slot against the page size, so a damaged page is reported, never read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dz::tables {

inline constexpr size_t kNtxPageSize = 1024;

struct NtxHeader {
  uint16_t signature = 6;
  uint16_t counter = 0;
  uint32_t root = 0;
  uint32_t free_page = 0;
  size_t key_length = 0;
  int decimals = 0;
  size_t max_items = 0;
  std::string expression;
  bool unique = false;
};

bool decode_ntx_header(const unsigned char* bytes, NtxHeader& header, std::string& why);
void encode_ntx_header(const NtxHeader& header, unsigned char* bytes);
// Items a page holds for the key length, rounded down to even.
size_t ntx_max_items(size_t key_length);

struct NtxPage {
  uint32_t offset = 0;
  size_t key_length = 0;
  std::string keys;               // count() keys of key_length bytes
  std::vector<uint32_t> recnos;
  std::vector<uint32_t> children;  // count() + 1; all 0 on a leaf

  size_t count() const { return recnos.size(); }
  bool is_leaf() const { return children.empty() || children[0] == 0; }
  const char* key(size_t i) const { return keys.data() + i * key_length; }
  // Item i with the child holding the keys before it.
  void insert(size_t i, const char* key, uint32_t recno, uint32_t child_before);
  void erase(size_t i, bool with_child_before);
  void set(size_t i, const char* key, uint32_t recno);
};

bool decode_ntx_page(const unsigned char* bytes, uint32_t offset, const NtxHeader& header, NtxPage& page,
                     std::string& why);
void encode_ntx_page(const NtxPage& page, const NtxHeader& header, unsigned char* bytes);

}  // namespace dz::tables
