// The few bytes of a file header that every process reads or moves on each
// call (a table's record count, an index's root and change counter), shared
// with every process.
//
// Loads show what any process last stored; stores reach the file at once.
// While the bytes are mapped neither costs a system call. When they cannot be
// mapped, or once another program has cut the file short under the mapping,
// they are read and written in the file itself, so a file copied over or
// rebuilt meanwhile is read again as it now is. A file too short for the
// bytes gives a TableError naming it: a load or store never ends the process.
// 16- and 32-bit values are little-endian at offsets aligned to their size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/tables/byte_order.h"
#include "platform/tables/os_file.h"

namespace dz::tables {

class SharedBytes {
 public:
  SharedBytes(std::shared_ptr<OsFile> file, uint64_t offset, size_t n);

  // `at` counts from the first of the bytes.
  uint16_t load16(size_t at) { return static_cast<uint16_t>(load(at, 2)); }
  uint32_t load32(size_t at) { return load(at, 4); }
  // load32 as a plain memory load, while the bytes are mapped and the
  // mapping holds; false, value untouched, when not (load32 reads the file).
  bool load32_in_view(size_t at, uint32_t& value) const { return load_in_view(at, 4, value); }
  void store16(size_t at, uint16_t value) { store_word(at, value, 2); }
  void store32(size_t at, uint32_t value) { store_word(at, value, 4); }
  // Several bytes at once, not seen in one piece by a reader meanwhile.
  void store(size_t at, const void* bytes, size_t n);

 private:
  uint32_t load(size_t at, size_t size) {
    uint32_t value;
    return load_in_view(at, size, value) ? value : load_from_file(at, size);
  }
  bool load_in_view(size_t at, size_t size, uint32_t& value) const {
    if (!view_.bytes) return false;
    const uint32_t loaded = size == 2 ? load16_shared(view_.bytes + at) : load32_shared(view_.bytes + at);
    if (view_.lost->load(std::memory_order_acquire)) return false;
    value = loaded;
    return true;
  }
  uint32_t load_from_file(size_t at, size_t size);
  void store_word(size_t at, uint32_t value, size_t size);
  bool still_mapped();
  void read(size_t at, void* out, size_t n) const;
  void write(size_t at, const void* bytes, size_t n) const;
  [[noreturn]] void cut_short() const;

  std::shared_ptr<OsFile> file_;
  uint64_t offset_;
  OsFile::View view_;
};

}  // namespace dz::tables
