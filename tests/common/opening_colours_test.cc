// The colours that go through the window kit.
#include <gtest/gtest.h>

#include "common/kit_colours.h"
#include "platform/window/system_colors.h"
#include "tests/common/program_fixture.h"

namespace dz {
namespace {

Rgb palette(int index) {
  const window::Color c = window::default_system_color(index);
  return {window::red_of(c), window::green_of(c), window::blue_of(c)};
}

TEST_F(ProgramTest, MicolorEnabledSwitchesReadOnlyAndBackground) {
  window::Form& form = test.kit.define_window("WinPrueba", window::WindowKind::Main);
  window::TextBox& box = form.add_text("T_Texto", {10, 10, 100, 20});
  // Form and control are named in another letter case than they were defined with and must still
  // be found. Switching off makes the box read-only on grey; switching on gives back a white
  // background.
  MICOLOR_ENABLED(test.kit, false, "winprueba", "t_texto");
  EXPECT_TRUE(box.read_only());
  EXPECT_EQ(box.back_color(), window::rgb(200, 200, 200));
  MICOLOR_ENABLED(test.kit, true, "WinPrueba", "T_Texto");
  EXPECT_FALSE(box.read_only());
  EXPECT_EQ(box.back_color(), window::rgb(255, 255, 255));
}

TEST_F(ProgramTest, ColorsysTakesANameWithOrWithoutPrefixOrAnIndex) {
  const Rgb window_colour = palette(5);
  EXPECT_EQ(COLORSYS(test.kit, Value("WINDOW")), window_colour);
  EXPECT_EQ(COLORSYS(test.kit, Value("COLOR_WINDOW")), window_colour);
  EXPECT_EQ(COLORSYS(test.kit, Value(5)), window_colour);
  EXPECT_EQ(COLORSYS(test.kit), palette(0));
  EXPECT_EQ(COLORSYS(test.kit, Value("HIGHLIGHT")), palette(13));
  const Rgb black{0, 0, 0};
  // Names are matched in upper case, and the prefix needs its underscore. Whatever is not found
  // gives black, as do indexes outside 0 to 28, so black alone does not tell a failed look-up from
  // a black colour.
  EXPECT_EQ(COLORSYS(test.kit, Value("window")), black);
  EXPECT_EQ(COLORSYS(test.kit, Value("COLORWINDOW")), black);
  EXPECT_EQ(COLORSYS(test.kit, Value(29)), black);
  EXPECT_EQ(COLORSYS(test.kit, Value(-1)), black);
}

TEST_F(ProgramTest, VercolorsysShowsOneSwatchAndCaptionPerSystemColour) {
  test.kit.define_window("WinVslDat", window::WindowKind::Main);
  bool shown = false;
  // The checks run while the form is shown, since it no longer exists once VERCOLORSYS returns.
  // The flag proves that they ran at all, and closing the form at the end lets the call return.
  test.script.on_modal("ColorSys", [&](window::Form& form) {
    shown = true;
    EXPECT_EQ(form.title(), "Colores del sistema");
    EXPECT_EQ(form.col(), 0);
    EXPECT_EQ(form.row(), 50);
    EXPECT_EQ(form.width(), 400);
    EXPECT_EQ(form.height(), 650);
    EXPECT_FALSE(form.frame().resizable);
    // One swatch and one caption for each of the 29 colours.
    EXPECT_EQ(form.controls().size(), 58u);
    for (int n : {1, 14, 29}) {
      const window::TextBox& swatch = form.text("Textb" + std::to_string(n));
      // Controls count from 1 and colours from 0, at 20 units a row: Textb14 lies at 13 * 20 + 10
      // = 270 and shows colour 13.
      EXPECT_EQ(swatch.row(), (n - 1) * 20 + 10);
      EXPECT_EQ(swatch.col(), 10);
      EXPECT_EQ(swatch.width(), 150);
      EXPECT_EQ(swatch.back_color(), window::default_system_color(n - 1));
      const window::Label& caption = form.label("Label" + std::to_string(n));
      EXPECT_EQ(caption.col(), 170);
      EXPECT_EQ(caption.row(), swatch.row());
      EXPECT_TRUE(caption.transparent());
      EXPECT_GT(caption.width(), 0);
    }
    EXPECT_EQ(form.label("Label1").value(), "0-COLOR_SCROLLBAR");
    EXPECT_EQ(form.label("Label14").value(), "13-COLOR_HIGHLIGHT");
    EXPECT_EQ(form.label("Label29").value(), "28-COLOR_GRADIENTINACTIVECAPTION");
    test.script.close_box(form);
  });
  VERCOLORSYS(test.kit);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(test.kit.exists("ColorSys"));
  // Works only if the first call released the form's name.
  VERCOLORSYS(test.kit);  // defined afresh
}

}  // namespace
}  // namespace dz
