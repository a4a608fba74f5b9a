// Key bytes shared by the index file formats: the order in which stored keys
// compare, and the byte form of numbers that sorts like the numbers.
#pragma once

#include <endian.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dz::tables {

// Compares keys byte by byte: in the Spanish collation for character keys,
// as unsigned bytes for numeric and date keys.
class KeyCompare {
 public:
  explicit KeyCompare(bool collated);
  // <0, 0, >0 over the first n bytes of a and b (both at least n long),
  // by the weights of the first bytes that differ.
  int operator()(const char* a, const char* b, size_t n) const {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {  // equal runs passed over eight bytes at a time
      uint64_t x, y;
      std::memcpy(&x, a + i, sizeof x);
      std::memcpy(&y, b + i, sizeof y);
      if (x != y) return weight_difference(a, b, i + size_t(__builtin_ctzll(le64toh(x ^ y))) / 8);
    }
    for (; i < n; ++i)
      if (a[i] != b[i]) return weight_difference(a, b, i);
    return 0;
  }
  bool collated() const { return collated_; }

 private:
  int weight_difference(const char* a, const char* b, size_t i) const {
    return static_cast<int>(weight_[static_cast<unsigned char>(a[i])]) -
           static_cast<int>(weight_[static_cast<unsigned char>(b[i])]);
  }

  bool collated_;
  uint8_t weight_[256];
};

// The 8 bytes of a double whose unsigned byte order is the numeric order
// (big-endian, sign bit flipped for positives, all bits for negatives; -0
// becomes +0).
std::string sortable_double(double value);
double from_sortable_double(std::string_view bytes);

}  // namespace dz::tables
