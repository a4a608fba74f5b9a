#include "platform/window/system_colors.h"

namespace dz::window {

Color default_system_color(int index) {
  static constexpr Color kColors[29] = {
      rgb(200, 200, 200),  // scroll bar
      rgb(0, 0, 0),        // desktop
      rgb(153, 180, 209),  // active caption
      rgb(191, 205, 219),  // inactive caption
      rgb(240, 240, 240),  // menu
      rgb(255, 255, 255),  // window
      rgb(100, 100, 100),  // window frame
      rgb(0, 0, 0),        // menu text
      rgb(0, 0, 0),        // window text
      rgb(0, 0, 0),        // caption text
      rgb(180, 180, 180),  // active border
      rgb(244, 247, 252),  // inactive border
      rgb(171, 171, 171),  // application workspace
      rgb(51, 153, 255),   // highlight
      rgb(255, 255, 255),  // highlighted text
      rgb(240, 240, 240),  // button face
      rgb(160, 160, 160),  // button shadow
      rgb(109, 109, 109),  // grey text
      rgb(0, 0, 0),        // button text
      rgb(67, 78, 84),     // inactive caption text
      rgb(255, 255, 255),  // button highlight
      rgb(105, 105, 105),  // 3-D dark shadow
      rgb(227, 227, 227),  // 3-D light
      rgb(0, 0, 0),        // tooltip text
      rgb(255, 255, 225),  // tooltip background
      rgb(0, 0, 0),        // (unused)
      rgb(0, 102, 204),    // hot-tracked item
      rgb(185, 209, 234),  // gradient of the active caption
      rgb(215, 228, 242),  // gradient of the inactive caption
  };
  return index >= 0 && index < 29 ? kColors[index] : rgb(0, 0, 0);
}

}  // namespace dz::window
