// Equality, copies and fills of short byte strings whose length is known only at
// run time (index keys, a few to a few dozen bytes), inline and without a
// call: words that may overlap cover the string (two from 4 to 16 bytes, one
// more for every 8 above), never touching a byte outside it; below 4 bytes,
// byte by byte.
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
  if (n >= 8) {
    uint64_t differ = word_at<uint64_t>(a + n - 8) ^ word_at<uint64_t>(b + n - 8);
    for (size_t at = 0; at + 8 < n; at += 8) differ |= word_at<uint64_t>(a + at) ^ word_at<uint64_t>(b + at);
    return differ == 0;
  }
  if (n >= 4)
    return ((word_at<uint32_t>(a) ^ word_at<uint32_t>(b)) |
            (word_at<uint32_t>(a + n - 4) ^ word_at<uint32_t>(b + n - 4))) == 0;
  for (size_t at = 0; at < n; ++at)
    if (a[at] != b[at]) return false;
  return true;
}

// The strings must not overlap.
inline void copy_bytes(char* to, const char* from, size_t n) {
  using namespace short_bytes_detail;
  if (n >= 8) {
    put_word(to + n - 8, word_at<uint64_t>(from + n - 8));
    for (size_t at = 0; at + 8 < n; at += 8) put_word(to + at, word_at<uint64_t>(from + at));
  } else if (n >= 4) {
    const auto head = word_at<uint32_t>(from), tail = word_at<uint32_t>(from + n - 4);
    put_word(to, head);
    put_word(to + n - 4, tail);
  } else {
    for (size_t at = 0; at < n; ++at) to[at] = from[at];
  }
}

inline void fill_bytes(char* to, char c, size_t n) {
  using namespace short_bytes_detail;
  const uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
  if (n >= 8) {
    put_word(to + n - 8, pattern);
    for (size_t at = 0; at + 8 < n; at += 8) put_word(to + at, pattern);
  } else if (n >= 4) {
    put_word(to, static_cast<uint32_t>(pattern));
    put_word(to + n - 4, static_cast<uint32_t>(pattern));
  } else {
    for (size_t at = 0; at < n; ++at) to[at] = c;
  }
}

}  // namespace dz::tables
