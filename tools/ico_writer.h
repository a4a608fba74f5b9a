// Windows icon files (.ico) holding one square 32-bit picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dz::tools {

// A square picture, pixels row by row from the top-left corner, each
// 0xAARRGGBB (alpha 0 transparent, 255 opaque).
struct Picture {
  int size = 0;
  std::vector<uint32_t> pixels;
};

// The bytes of an icon file with the picture as its only image.
std::string ico_bytes(const Picture& picture);

// Writes the icon file; false when the file cannot be written.
bool write_ico(const std::string& path, const Picture& picture);

}  // namespace dz::tools
