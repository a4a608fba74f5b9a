#include "tools/mkdata/button_icons.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace dz::tools {
namespace {

constexpr int kSize = 32;

constexpr uint32_t kBlue = 0xFF2F6FD0;
constexpr uint32_t kGreen = 0xFF2E9E3E;
constexpr uint32_t kRed = 0xFFD0302A;
constexpr uint32_t kOrange = 0xFFE88A1A;
constexpr uint32_t kGrey = 0xFF707070;
constexpr uint32_t kLight = 0xFFE8E8E8;
constexpr uint32_t kBrown = 0xFF8A5A2B;
constexpr uint32_t kSkin = 0xFFF0C090;

class Canvas {
 public:
  Canvas() { picture_.size = kSize; picture_.pixels.assign(kSize * kSize, 0); }

  void rect(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) put(x, y, colour);
  }
  // A filled disc, or a ring when inner > 0.
  void disc(double cx, double cy, double outer, double inner, uint32_t colour) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= outer && d >= inner) put(x, y, colour);
      }
  }
  // A stroke of the given width between two points.
  void line(double x0, double y0, double x1, double y1, double width, uint32_t colour) {
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        double t = ((px - x0) * dx + (py - y0) * dy) / len2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        if (std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= width / 2) put(x, y, colour);
      }
  }
  Picture take() { return std::move(picture_); }

 private:
  void put(int x, int y, uint32_t colour) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) picture_.pixels[y * kSize + x] = colour;
  }
  Picture picture_;
};

}  // namespace

const std::vector<std::string>& button_picture_names() {
  static const std::vector<std::string> names{"buscar",  "cliente",  "nuevo",    "eliminar", "modificar",
                                              "guardar", "cancelar", "imprimir", "salir",    "aceptar"};
  return names;
}

Picture button_picture(const std::string& name) {
  Canvas c;
  if (name == "buscar") {  // magnifying glass
    c.disc(13, 13, 10, 6.5, kBlue);
    c.line(20, 20, 29, 29, 4.5, kBrown);
  } else if (name == "cliente") {  // a person
    c.disc(16, 10, 6.5, 0, kSkin);
    c.disc(16, 30, 12, 0, kGreen);
  } else if (name == "nuevo") {  // plus sign
    c.rect(13, 4, 18, 27, kGreen);
    c.rect(4, 13, 27, 18, kGreen);
  } else if (name == "eliminar") {  // cross
    c.line(6, 6, 26, 26, 5, kRed);
    c.line(26, 6, 6, 26, 5, kRed);
  } else if (name == "modificar") {  // pencil
    c.line(7, 25, 24, 8, 6, kOrange);
    c.line(4, 28, 7, 25, 3, kGrey);
  } else if (name == "guardar") {  // diskette
    c.rect(4, 4, 27, 27, kBlue);
    c.rect(10, 4, 21, 11, kLight);
    c.rect(7, 17, 24, 24, kLight);
  } else if (name == "cancelar") {  // no-entry sign
    c.disc(16, 16, 13, 9, kRed);
    c.line(8, 8, 24, 24, 4, kRed);
  } else if (name == "imprimir") {  // printer with a sheet
    c.rect(9, 3, 22, 12, kLight);
    c.rect(3, 12, 28, 23, kGrey);
    c.rect(9, 20, 22, 29, kLight);
  } else if (name == "salir") {  // door with an arrow
    c.rect(4, 3, 16, 29, kBrown);
    c.line(12, 16, 28, 16, 4, kGreen);
    c.line(22, 10, 28, 16, 4, kGreen);
    c.line(22, 22, 28, 16, 4, kGreen);
  } else if (name == "aceptar") {  // tick
    c.line(5, 17, 13, 25, 5, kGreen);
    c.line(13, 25, 27, 7, 5, kGreen);
  } else {
    c.rect(4, 4, 27, 27, kGrey);
  }
  return c.take();
}

void write_button_icons(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const std::string& name : button_picture_names()) {
    const std::string path = (std::filesystem::path(folder) / (name + ".ico")).string();
    if (!write_ico(path, button_picture(name))) throw std::runtime_error(path + ": cannot be written");
  }
}

}  // namespace dz::tools
