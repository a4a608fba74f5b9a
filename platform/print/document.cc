#include "platform/print/document.h"

#include <algorithm>
#include <cstring>

namespace dz::print {
namespace {

// Texts are kept in blocks of this size (a longer one in a block of its own).
constexpr size_t kTextBlock = 64 * 1024;

}  // namespace

const Font* DocumentStore::keep(Font font) { return &fonts_.emplace_back(std::move(font)); }

const Pen* DocumentStore::keep(Pen pen) { return &pens_.emplace_back(std::move(pen)); }

std::string_view DocumentStore::keep_text(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > free_size_) {
    const size_t size = std::max(kTextBlock, text.size());
    free_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
    free_size_ = size;
  }
  char* kept = free_;
  std::memcpy(kept, text.data(), text.size());
  free_ += text.size();
  free_size_ -= text.size();
  return {kept, text.size()};
}

}  // namespace dz::print
