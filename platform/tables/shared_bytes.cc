// Header bytes through the shared view, or through the file once the view is
// gone.
#include "platform/tables/shared_bytes.h"

#include <cstring>

#include "platform/tables/byte_order.h"
#include "platform/tables/table_error.h"

namespace dz::tables {

SharedBytes::SharedBytes(std::shared_ptr<OsFile> file, uint64_t offset, size_t n)
    : file_(std::move(file)), offset_(offset), view_(file_->view(offset, n)) {}

// Tested after each access through the view: false when the file was cut
// short under it, from which point the file itself is used.
bool SharedBytes::still_mapped() {
  if (!view_.lost->load(std::memory_order_acquire)) return true;
  view_ = {};
  return false;
}

void SharedBytes::cut_short() const {
  throw TableError(file_->path(), "otro programa ha acortado o sustituido el archivo mientras estaba abierto (" +
                                      std::to_string(file_->size()) + " bytes)");
}

void SharedBytes::read(size_t at, void* out, size_t n) const {
  if (file_->read_at(offset_ + at, out, n) != n) cut_short();
}

// A write past the end would grow a file that another program cut short.
void SharedBytes::write(size_t at, const void* bytes, size_t n) const {
  if (file_->size() < offset_ + at + n) cut_short();
  file_->write_at(offset_ + at, bytes, n);
}

// Once the view is lost (the loads through it tell), every load reads the file.
uint32_t SharedBytes::load_from_file(size_t at, size_t size) {
  view_ = {};
  unsigned char b[4] = {};
  read(at, b, size);
  return get32(b);  // little-endian: a 16-bit value leaves the high bytes 0
}

// A store through a view lost meanwhile went to memory only: it is made
// again in the file.
void SharedBytes::store_word(size_t at, uint32_t value, size_t size) {
  if (view_.bytes) {
    if (size == 2)
      store16_shared(view_.bytes + at, static_cast<uint16_t>(value));
    else
      store32_shared(view_.bytes + at, value);
    if (still_mapped()) return;
  }
  unsigned char b[4];
  put32(b, value);
  write(at, b, size);
}

void SharedBytes::store(size_t at, const void* bytes, size_t n) {
  if (view_.bytes) {
    std::memcpy(view_.bytes + at, bytes, n);
    if (still_mapped()) return;
  }
  write(at, bytes, n);
}

}  // namespace dz::tables
