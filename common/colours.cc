/*
 * Answers two separate questions from constant tables: which RGB triple a Spanish colour name
 * means, and which index a system colour has. Both searches run from the front, take the first
 * match and keep no state. An unknown name yields a fallback value, white or -1, which the caller
 * cannot tell from a real white in the first case.
 */
#include "common/colours.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/base/text.h"

namespace dz {
namespace {

struct NamedColour {
  const char* name;
  Rgb rgb;
};

// Names must be upper case here, since MICOLOR raises its argument to upper case before comparing.
constexpr NamedColour kColours[] = {
    {"AMARILLO", {255, 255, 0}},       {"AMARILLOSUAVE", {255, 255, 100}},
    {"AMARILLOPALIDO", {255, 255, 150}}, {"AMARILLOCLARO", {255, 255, 200}},
    {"AMARILLOHUEVO", {255, 225, 100}}, {"AMARILLOCUMPLE", {255, 225, 150}},
    {"ARENA", {255, 200, 150}},        {"AZUL", {0, 0, 255}},
    {"AZULCLARO", {200, 200, 255}},    {"AZULPALIDO", {150, 150, 248}},
    {"BLANCO", {255, 255, 255}},       {"CIAN", {0, 255, 255}},
    {"GRIS", {225, 225, 225}},         {"GRISCLARO", {200, 200, 200}},
    {"KAKI", {200, 255, 225}},         {"NARANJA", {255, 225, 125}},
    {"NARANJAFUERTE", {255, 100, 0}},  {"MALVA", {225, 225, 255}},
    {"MARRON", {153, 102, 51}},        {"NEGRO", {0, 0, 0}},
    {"ROJO", {255, 0, 0}},             {"ROJOCLARO", {255, 200, 200}},
    {"ROJOCUMPLE", {255, 150, 150}},   {"ROJORUBI", {153, 0, 0}},
    {"ROSACLARO", {255, 225, 225}},    {"ROSAPALIDO", {255, 153, 153}},
    {"TURQUESA", {100, 255, 200}},     {"VERDE", {0, 255, 0}},
    {"VERDECLARO", {200, 255, 200}},   {"VERDESUAVE", {100, 255, 100}},
    {"VERDEPALIDO", {150, 255, 150}},  {"VIOLETACLARO", {255, 200, 255}},
};

constexpr std::string_view kTurquoise = "TURQUESA";  // the one name matched by its start

}  // namespace

Rgb MICOLOR(std::string_view name) {
  const std::string u = upper(name);
  // Other names must match whole, or AMARILLO would also catch AMARILLOSUAVE, which stands after
  // it. "TURQUESA2" is turquoise, but "AZUL2" is white.
  for (const NamedColour& c : kColours)
    if (c.name == kTurquoise ? starts_with(u, c.name) : u == c.name) return c.rgb;
  return {255, 255, 255};
}

// The order is the data: COLOR_WINDOW, the sixth entry, has index 5, and an entry moved or
// inserted would shift the indices after it.
const std::array<std::string_view, 29>& system_colour_names() {
  static constexpr std::array<std::string_view, 29> kNames = {
      "COLOR_SCROLLBAR",        "COLOR_BACKGROUND",
      "COLOR_ACTIVECAPTION",    "COLOR_INACTIVECAPTION",
      "COLOR_MENU",             "COLOR_WINDOW",
      "COLOR_WINDOWFRAME",      "COLOR_MENUTEXT",
      "COLOR_WINDOWTEXT",       "COLOR_CAPTIONTEXT",
      "COLOR_ACTIVEBORDER",     "COLOR_INACTIVEBORDER",
      "COLOR_APPWORKSPACE",     "COLOR_HIGHLIGHT",
      "COLOR_HIGHLIGHTTEXT",    "COLOR_BTNFACE",
      "COLOR_BTNSHADOW",        "COLOR_GRAYTEXT",
      "COLOR_BTNTEXT",          "COLOR_INACTIVECAPTIONTEXT",
      "COLOR_BTNHIGHLIGHT",     "COLOR_3DDKSHADOW",
      "COLOR_3DLIGHT",          "COLOR_INFOTEXT",
      "COLOR_INFOBK",           "COLOR_BTNALTERNATEFACE",
      "COLOR_HOTLIGHT",         "COLOR_GRADIENTACTIVECAPTION",
      "COLOR_GRADIENTINACTIVECAPTION"};
  return kNames;
}

int system_colour_index(const Value& name_or_index) {
  if (name_or_index.is_number()) {
    const double n = std::trunc(name_or_index.number());
    // Converting a double outside int's range is undefined, so the range is tested first; NaN
    // fails the test and gives -1. 5.9 becomes 5, and an index beyond the 29 names, such as 40, is
    // passed through.
    const bool fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(n) : -1;
  }
  if (!name_or_index.is_text()) return 0;
  std::string name = name_or_index.text();
  // "WINDOW" becomes "COLOR_WINDOW" and gives 5. "COLORWINDOW" already starts with COLOR, gets no
  // prefix and gives -1; so does "window", as case is not folded.
  if (!starts_with(name, "COLOR")) name = "COLOR_" + name;
  const auto& names = system_colour_names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace dz
