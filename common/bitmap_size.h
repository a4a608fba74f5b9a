// The width and height in pixels of a bitmap (.BMP) file, read from its
// header.
#pragma once

#include <string>

#include "platform/window/backend.h"

namespace dz {

// {0, 0} when the file is missing, unreadable or not a bitmap.
window::Size bitmap_size(const std::string& path);

}  // namespace dz
