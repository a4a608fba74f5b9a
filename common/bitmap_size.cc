#include "common/bitmap_size.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace dz {

namespace {

// The file header takes 14 bytes; the info header that follows starts with
// its own size: 12 for the old form (16-bit width and height), 40 or more
// for the later ones (32-bit, a negative height for top-down rows).
constexpr size_t kFileHeader = 14;
constexpr size_t kReadBytes = kFileHeader + 12;

uint32_t little_endian(const unsigned char* bytes, int count) {
  uint32_t n = 0;
  for (int i = count - 1; i >= 0; --i) n = (n << 8) | bytes[i];
  return n;
}

}  // namespace

window::Size bitmap_size(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[kReadBytes] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return {};
  if (header[0] != 'B' || header[1] != 'M') return {};
  const unsigned char* info = header + kFileHeader;
  const uint32_t info_size = little_endian(info, 4);
  if (info_size == 12) {
    return {static_cast<int>(little_endian(info + 4, 2)),
            static_cast<int>(little_endian(info + 6, 2))};
  }
  if (info_size < 40) return {};
  const auto width = static_cast<int32_t>(little_endian(info + 4, 4));
  const auto height = static_cast<int32_t>(little_endian(info + 8, 4));
  if (width <= 0 || height == INT32_MIN) return {};
  return {width, std::abs(height)};
}

}  // namespace dz
