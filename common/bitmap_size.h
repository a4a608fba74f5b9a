// The width and height in pixels of a bitmap (.BMP) file, read from its
// header.
#pragma once

#include <string>

#include "platform/window/backend.h"

namespace dz {

// {0, 0} when the file is missing, unreadable or not a bitmap. A bitmap
// whose header gives a width and a height of 0 answers that width: the
// width alone says whether there is a picture.
window::Size bitmap_size(const std::string& path);

}  // namespace dz
