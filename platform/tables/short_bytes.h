// Equality and copies of short byte strings whose length is known only at
// run time (index keys, a few to a few dozen bytes), inline for the common
// lengths: from 4 to 16 bytes two word loads that may overlap cover the
// string, never touching a byte outside it; other lengths go to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dz::tables {

namespace short_bytes_detail {
template <typename Word>
Word word_at(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
template <typename Word>
void put_word(char* p, Word w) {
  std::memcpy(p, &w, sizeof w);
}
}  // namespace short_bytes_detail

inline bool same_bytes(const char* a, const char* b, size_t n) {
  using namespace short_bytes_detail;
  if (n >= 8 && n <= 16)
    return ((word_at<uint64_t>(a) ^ word_at<uint64_t>(b)) |
            (word_at<uint64_t>(a + n - 8) ^ word_at<uint64_t>(b + n - 8))) == 0;
  if (n >= 4 && n < 8)
    return ((word_at<uint32_t>(a) ^ word_at<uint32_t>(b)) |
            (word_at<uint32_t>(a + n - 4) ^ word_at<uint32_t>(b + n - 4))) == 0;
  return std::memcmp(a, b, n) == 0;
}

// The strings must not overlap.
inline void copy_bytes(char* to, const char* from, size_t n) {
  using namespace short_bytes_detail;
  if (n >= 8 && n <= 16) {
    const auto head = word_at<uint64_t>(from), tail = word_at<uint64_t>(from + n - 8);
    put_word(to, head);
    put_word(to + n - 8, tail);
  } else if (n >= 4 && n < 8) {
    const auto head = word_at<uint32_t>(from), tail = word_at<uint32_t>(from + n - 4);
    put_word(to, head);
    put_word(to + n - 4, tail);
  } else {
    std::memcpy(to, from, n);
  }
}

}  // namespace dz::tables
