// Single-key index pages: the header page, and pages addressed through their
// offset tables.
#include "platform/tables/ntx_page.h"

#include <algorithm>
#include <cstring>

#include "platform/tables/byte_order.h"

namespace dz::tables {
namespace {

// Converts between raw 1024-byte blocks and NtxHeader or NtxPage, doing no file access itself. The
// decoders return false with a reason in `why`; by then they may have filled part of the output,
// so it must not be used. Page coding depends on the header's key length and item limit, so a
// valid header has to exist first. Between decoding and encoding, a page is edited through insert,
// erase and set, which keep the key, record and child arrays in step.
constexpr size_t kExpressionOffset = 22;
constexpr size_t kExpressionSize = 256;
constexpr size_t kUniqueOffset = 278;

// An item is a 4-byte child offset, a 4-byte record number, then the key.
size_t item_size(const NtxHeader& h) { return h.key_length + 8; }

}  // namespace

size_t ntx_max_items(size_t key_length) {
  // Each item costs its key, 8 bytes of numbers and a 2-byte table entry; one place is given up
  // for the closing child. Key length 20: 1024 / 30 = 34, less one is 33, rounded down to 32.
  size_t n = kNtxPageSize / (key_length + 10);
  n = n > 0 ? n - 1 : 0;
  return n & ~size_t{1};
}

bool decode_ntx_header(const unsigned char* b, NtxHeader& h, std::string& why) {
  h.signature = get16(b);
  h.counter = get16(b + 2);
  h.root = get32(b + 4);
  h.free_page = get32(b + 8);
  size_t item = get16(b + 12);
  h.key_length = get16(b + 14);
  h.decimals = get16(b + 16);
  h.max_items = get16(b + 18);
  const void* end = std::memchr(b + kExpressionOffset, 0, kExpressionSize);
  // Without a zero byte the expression takes the full 256 bytes.
  size_t n = end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - (b + kExpressionOffset)) : kExpressionSize;
  h.expression.assign(reinterpret_cast<const char*>(b + kExpressionOffset), n);
  h.unique = b[kUniqueOffset] != 0;
  // Masking bits 0 and 3 lets 6, 7, 14 and 15 through; 3 is accepted separately.
  if ((h.signature & ~0x09u) != 0x06 && h.signature != 0x03) {
    why = "no es un archivo de \xEDndice simple";
    return false;
  }
  // decode_ntx_page relies on this: the offset table for max_items keys must lie inside the page
  // before it is indexed.
  if (h.key_length == 0 || h.key_length > 256 || item != h.key_length + 8 || h.max_items < 2 ||
      2 + 2 * (h.max_items + 1) + (h.max_items + 1) * item > kNtxPageSize) {
    why = "cabecera con medidas imposibles";
    return false;
  }
  return true;
}

void encode_ntx_header(const NtxHeader& h, unsigned char* b) {
  std::memset(b, 0, kNtxPageSize);
  put16(b, h.signature);
  put16(b + 2, h.counter);
  put32(b + 4, h.root);
  put32(b + 8, h.free_page);
  put16(b + 12, static_cast<uint16_t>(item_size(h)));
  put16(b + 14, static_cast<uint16_t>(h.key_length));
  put16(b + 16, static_cast<uint16_t>(h.decimals));
  put16(b + 18, static_cast<uint16_t>(h.max_items));
  put16(b + 20, static_cast<uint16_t>(h.max_items / 2));
  // Copying at most 255 bytes leaves a zero from the memset to end the expression.
  std::memcpy(b + kExpressionOffset, h.expression.data(), std::min(h.expression.size(), kExpressionSize - 1));
  b[kUniqueOffset] = h.unique ? 1 : 0;
}

void NtxPage::insert(size_t i, const char* k, uint32_t recno, uint32_t child_before) {
  keys.insert(i * key_length, k, key_length);
  recnos.insert(recnos.begin() + static_cast<std::ptrdiff_t>(i), recno);
  // The old child i shifts to i + 1 and so follows the new item.
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(i), child_before);
}

void NtxPage::erase(size_t i, bool with_child_before) {
  keys.erase(i * key_length, key_length);
  recnos.erase(recnos.begin() + static_cast<std::ptrdiff_t>(i));
  children.erase(children.begin() + static_cast<std::ptrdiff_t>(with_child_before ? i : i + 1));
}

void NtxPage::set(size_t i, const char* k, uint32_t recno) {
  std::memmove(keys.data() + i * key_length, k, key_length);
  recnos[i] = recno;
}

bool decode_ntx_page(const unsigned char* b, uint32_t offset, const NtxHeader& h, NtxPage& page, std::string& why) {
  const size_t n = get16(b);
  const size_t item = item_size(h);
  page.offset = offset;
  page.key_length = h.key_length;
  if (n > h.max_items) {
    why = "p\xE1gina con demasiadas claves";
    return false;
  }
  page.keys.resize(n * h.key_length);
  page.recnos.resize(n);
  page.children.resize(n + 1);
  for (size_t i = 0; i <= n; ++i) {
    size_t slot = get16(b + 2 + 2 * i);
    if (slot < 2 || slot + item > kNtxPageSize) {
      why = "tabla de posiciones da\xF1" "ada";
      return false;
    }
    const unsigned char* p = b + slot;
    page.children[i] = get32(p);
    // The closing slot holds only a child pointer, with no key or record.
    if (i == n) break;
    page.recnos[i] = get32(p + 4);
    std::memcpy(page.keys.data() + i * h.key_length, p + 8, h.key_length);
  }
  bool leaf = page.children[0] == 0;
  for (uint32_t child : page.children) {
    if ((child == 0) != leaf) {
      why = "p\xE1gina con hijos a medias";
      return false;
    }
  }
  return true;
}

void encode_ntx_page(const NtxPage& page, const NtxHeader& h, unsigned char* b) {
  const size_t item = item_size(h);
  // With key length 10 and max_items 50, items are 18 bytes and start at 2 + 2 * 51 = 104. The
  // page must already be split down to max_items, since only that many slots are laid out.
  const size_t first_slot = 2 + 2 * (h.max_items + 1);
  std::memset(b, 0, kNtxPageSize);
  put16(b, static_cast<uint16_t>(page.count()));
  for (size_t i = 0; i <= h.max_items; ++i) put16(b + 2 + 2 * i, static_cast<uint16_t>(first_slot + i * item));
  for (size_t i = 0; i <= page.count(); ++i) {
    unsigned char* p = b + first_slot + i * item;
    put32(p, page.children[i]);
    if (i == page.count()) break;
    put32(p + 4, page.recnos[i]);
    std::memcpy(p + 8, page.key(i), h.key_length);
  }
}

}  // namespace dz::tables
