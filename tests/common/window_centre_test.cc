/*
 * Checks that `VENTANACENTRAR` places a window in the middle of its parent's size, or of the
 * screen when the parent is not defined, and ignores a window that does not exist.
 */
#include "common/window_centre.h"

#include <gtest/gtest.h>

#include "tests/window/kit_fixture.h"

namespace dz {
namespace {

using WindowCentre = window::KitTest;

TEST_F(WindowCentre, CentresOnTheScreenWhenTheParentIsNotDefined) {
  struct Case {
    window::Size screen;
    window::Rect window;
    int col, row;
  };
  // Half the space left over, truncated, and 0 where the window is larger: (1024 - 1100) / 2 would
  // be -38.
  const Case cases[] = {
      {{1024, 768}, {5, 5, 575, 470}, 224, 149},  // 224.5 and 149 truncated
      {{1024, 768}, {5, 5, 1100, 300}, 0, 234},   // wider than the screen
      {{1024, 768}, {5, 5, 300, 768}, 362, 0},    // as tall as the screen
  };
  for (const Case& c : cases) {
    script.set_desktop_size(c.screen);
    window::Form& form = kit.define_window("WinBRcue1", window::WindowKind::Modal);
    form.set_place(c.window);
    VENTANACENTRAR(kit, "WinBRcue1", "Ventana1");
    EXPECT_EQ(form.col(), c.col) << c.window.width;
    EXPECT_EQ(form.row(), c.row) << c.window.height;
    EXPECT_EQ(form.width(), c.window.width);
    // Released so that the next pass can define the same name again.
    form.release();
  }
}

TEST_F(WindowCentre, UsesOnlyTheSizeOfADefinedParent) {
  window::Form& parent = kit.define_window("WinVslDat", window::WindowKind::Main);
  parent.set_place({300, 200, 800, 600});
  window::Form& form = kit.define_window("winfpago", window::WindowKind::Modal);
  form.set_place({0, 0, 500, 350});
  // The parent's own position, 300, 200, is not added: (800 - 500) / 2 = 150 and (600 - 350) / 2 =
  // 125. Names match whatever their letter case.
  VENTANACENTRAR(kit, "WinFpago", "WINVSLDAT");
  EXPECT_EQ(form.col(), 150);
  EXPECT_EQ(form.row(), 125);
}

TEST_F(WindowCentre, AWindowThatIsNotDefinedIsLeftAlone) {
  VENTANACENTRAR(kit, "WinNinguna", "Ventana1");
  EXPECT_FALSE(kit.exists("WinNinguna"));
  EXPECT_TRUE(exit_codes.empty());
}

}  // namespace
}  // namespace dz
