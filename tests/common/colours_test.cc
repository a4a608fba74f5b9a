/*
 * Checks the lookup of colours by name and of system colours by name or index, above all what
 * inexact names and odd values give.
 */
#include <gtest/gtest.h>

#include "common/colours.h"

namespace dz {
namespace {

const Rgb kWhite{255, 255, 255};

// Case is ignored and names that go on after TURQUESA still match, but the shorter TURQ, a
// trailing blank or an accented O fall back to white.
TEST(Micolor, NamedColours) {
  struct Case {
    const char* name;
    Rgb rgb;
  } cases[] = {
      {"AZULCLARO", {200, 200, 255}},
      {"azulclaro", {200, 200, 255}},
      {"AzulClaro", {200, 200, 255}},
      {"AZULPALIDO", {150, 150, 248}},
      {"GRIS", {225, 225, 225}},
      {"GRISCLARO", {200, 200, 200}},
      {"VERDECLARO", {200, 255, 200}},
      {"MARRON", {153, 102, 51}},
      {"NEGRO", {0, 0, 0}},
      {"VIOLETACLARO", {255, 200, 255}},
      {"TURQUESA", {100, 255, 200}},
      {"TURQUESAOSCURO", {100, 255, 200}},
      {"turquesa claro", {100, 255, 200}},
      {"TURQ", kWhite},
      {"AZULCLARO ", kWhite},
      {"AZUL CLARO", kWhite},
      {"", kWhite},
      {"MARR\xD3N", kWhite},
      {"ROJO", {255, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(MICOLOR(c.name), c.rgb) << c.name;
}

TEST(SystemColours, NamesAndIndices) {
  const auto& names = system_colour_names();
  EXPECT_EQ(names[0], "COLOR_SCROLLBAR");
  EXPECT_EQ(names[13], "COLOR_HIGHLIGHT");
  EXPECT_EQ(names[28], "COLOR_GRADIENTINACTIVECAPTION");
  EXPECT_EQ(system_colour_index("WINDOW"), 5);
  EXPECT_EQ(system_colour_index("COLOR_WINDOW"), 5);
  EXPECT_EQ(system_colour_index(5), 5);
  // Unlike the colour names, these must match in case; the COLOR_ prefix may be left out.
  EXPECT_EQ(system_colour_index("window"), -1);
  EXPECT_EQ(system_colour_index("COLORWINDOW"), -1);
  // An empty or logical value counts as 0. A number passes through even beyond the last name, as
  // 40 does, but 1e20 does not fit an int and gives -1.
  EXPECT_EQ(system_colour_index(Value()), 0);
  EXPECT_EQ(system_colour_index(true), 0);
  EXPECT_EQ(system_colour_index(40), 40);
  EXPECT_EQ(system_colour_index(1e20), -1);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(system_colour_index(std::string(names[i])), static_cast<int>(i));
}

}  // namespace
}  // namespace dz
