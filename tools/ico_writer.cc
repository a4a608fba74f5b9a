#include "tools/ico_writer.h"

#include <fstream>

namespace dz::tools {
namespace {

void put_u16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put_u32(std::string& out, uint32_t v) {
  put_u16(out, v & 0xFFFF);
  put_u16(out, v >> 16);
}

}  // namespace

std::string ico_bytes(const Picture& picture) {
  const uint32_t n = static_cast<uint32_t>(picture.size);
  const uint32_t mask_row_bytes = ((n + 31) / 32) * 4;
  const uint32_t image_bytes = 40 + n * n * 4 + mask_row_bytes * n;
  const uint32_t image_offset = 6 + 16;

  std::string out;
  // Directory: reserved, type 1 (icon), one image.
  put_u16(out, 0);
  put_u16(out, 1);
  put_u16(out, 1);
  // Directory entry.
  out.push_back(static_cast<char>(n >= 256 ? 0 : n));
  out.push_back(static_cast<char>(n >= 256 ? 0 : n));
  out.push_back(0);  // no palette
  out.push_back(0);
  put_u16(out, 1);   // planes
  put_u16(out, 32);  // bits per pixel
  put_u32(out, image_bytes);
  put_u32(out, image_offset);
  // Bitmap header; the height counts the colour rows and the mask rows.
  put_u32(out, 40);
  put_u32(out, n);
  put_u32(out, 2 * n);
  put_u16(out, 1);
  put_u16(out, 32);
  put_u32(out, 0);  // no compression
  put_u32(out, n * n * 4 + mask_row_bytes * n);
  put_u32(out, 0);
  put_u32(out, 0);
  put_u32(out, 0);
  put_u32(out, 0);
  // Colour rows, bottom row first, blue-green-red-alpha.
  for (uint32_t row = n; row-- > 0;) {
    for (uint32_t col = 0; col < n; ++col) {
      const uint32_t argb = picture.pixels[row * n + col];
      out.push_back(static_cast<char>(argb & 0xFF));
      out.push_back(static_cast<char>((argb >> 8) & 0xFF));
      out.push_back(static_cast<char>((argb >> 16) & 0xFF));
      out.push_back(static_cast<char>(argb >> 24));
    }
  }
  // Transparency mask, bottom row first: a set bit is a transparent pixel.
  for (uint32_t row = n; row-- > 0;) {
    std::string bits(mask_row_bytes, '\0');
    for (uint32_t col = 0; col < n; ++col) {
      if ((picture.pixels[row * n + col] >> 24) == 0) bits[col / 8] |= static_cast<char>(0x80 >> (col % 8));
    }
    out += bits;
  }
  return out;
}

bool write_ico(const std::string& path, const Picture& picture) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = ico_bytes(picture);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace dz::tools
