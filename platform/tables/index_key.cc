// Key comparison tables and the sortable form of doubles.
#include "platform/tables/index_key.h"

#include <cstring>

#include "platform/base/text.h"

namespace dz::tables {

KeyCompare::KeyCompare(bool collated) : collated_(collated) {
  // Without collation each byte weighs its own value, so one lookup serves both orders.
  for (unsigned c = 0; c < 256; ++c)
    weight_[c] = static_cast<uint8_t>(collated ? collation_weight(static_cast<unsigned char>(c)) : c);
}

std::string sortable_double(double value) {
  if (value == 0) value = 0;  // folds -0 into +0
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // 1.0 (3FF0...) becomes BFF0... and -1.0 (BFF0...) becomes 400F..., so negatives sort first, the
  // larger magnitudes lowest.
  bits = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
  std::string out(8, '\0');
  for (int i = 0; i < 8; ++i) out[static_cast<size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
  return out;
}

double from_sortable_double(std::string_view bytes) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8 && i < bytes.size(); ++i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  // A set top bit marks a value that was not negative; a clear one means all bits were inverted.
  bits = (bits >> 63) ? bits & ~(uint64_t{1} << 63) : ~bits;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace dz::tables
