#include "common/option_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/common/temp_tree.h"
#include "tests/window/kit_fixture.h"

namespace dz {
namespace {

using Options = std::vector<std::string>;

class OptionBox : public window::KitTest {
 protected:
  // Runs the box with `user` acting in it; answers MSGOPTIONS's result.
  int run(Options& options, const OptionBoxArgs& args,
          std::function<void(window::Form&)> user) {
    // Registered ahead of MSGOPTIONS, which does not return until the modal box is over.
    script.on_modal("_Options", [user](window::Form& form) { user(form); });
    return MSGOPTIONS(kit, options, args);
  }
};

TEST_F(OptionBox, LeftOutArgumentsGiveTheDefaultBoxAndAClickChoosesItsOption) {
  Options options = {" Si ", "No"};
  const int chosen = run(options, {}, [&](window::Form& form) {
    EXPECT_EQ(form.title(), "PELIGRO!");
    EXPECT_EQ(form.icon(), "demo.ico");
    EXPECT_FALSE(form.frame().resizable);
    EXPECT_TRUE(form.frame().system_menu);
    EXPECT_FALSE(form.frame().minimize_box);
    EXPECT_FALSE(form.frame().maximize_box);
    EXPECT_EQ(form.label("_Label").caption(), "Seleccione una opci\xF3n...");
    EXPECT_FALSE(form.has("_Image"));
    // The scripted kit draws 7 pixels a character: widest caption 14, plus 5.
    const window::Button& si = form.button("_Btn_1");
    const window::Button& no = form.button("_Btn_2");
    EXPECT_EQ(si.caption(), "Si");
    EXPECT_EQ(si.font().name, "MS Sans Serif");
    EXPECT_EQ(si.width(), 19);
    EXPECT_EQ(no.width(), 19);
    EXPECT_EQ(no.col(), 10 + 29);
    EXPECT_EQ(no.row(), 85);
    EXPECT_EQ(form.width(), 2 * 29 + 15);
    EXPECT_EQ(form.height(), 155);
    EXPECT_EQ(form.label("_Label").place().width, 2 * 29 - 10);
    EXPECT_EQ(form.col(), (1024 - form.width()) / 2);
    EXPECT_TRUE(si.has_focus());
    EXPECT_FALSE(form.has("Timer_1"));
    script.click(form, "_Btn_2");
  });
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(options, (Options{"Si", "No"}));  // the caller's list holds the trimmed captions
  EXPECT_FALSE(kit.exists("_Options"));
}

TEST_F(OptionBox, TheTimeLimitChoosesTheDefaultOption) {
  Options options = {"Aceptar", "Cancelar", "Ayuda"};
  OptionBoxArgs args;
  args.default_option = 2;
  args.seconds = 5;
  const int chosen = run(options, args, [&](window::Form& form) {
    EXPECT_TRUE(form.button("_Btn_2").has_focus());
    // Five seconds are 5000 ms: at 4999 the box still stands, and one more millisecond closes it.
    script.advance(4999);
    EXPECT_FALSE(form.released());
    script.advance(1);
    EXPECT_TRUE(form.released());
  });
  EXPECT_EQ(chosen, 2);
}

TEST_F(OptionBox, EscAndTheCloseBoxChooseNothingWhichIsTheFirstOption) {
  OptionBoxArgs args;
  // A default of 3 keeps the expected answer 1 from being mistaken for the default option.
  args.default_option = 3;
  args.seconds = 2;
  for (const bool escape : {true, false}) {
    Options options = {"Uno", "Dos", "Tres"};
    const int chosen = run(options, args, [&](window::Form& form) {
      EXPECT_TRUE(escape ? script.press_escape(form) : script.close_box(form));
      script.advance(5000);  // the timer went with the window
    });
    EXPECT_EQ(chosen, 1) << (escape ? "Esc" : "close box");
  }
}

TEST_F(OptionBox, TheChoiceIsTheFirstCaptionThatBeginsWithIt) {
  Options options = {"Sin cargo", "Si", "No"};
  // Button 2 is clicked, but its caption "Si" also begins "Sin cargo", which stands earlier in the
  // list, so the answer is 1.
  const int chosen = run(options, {}, [&](window::Form& form) { script.click(form, "_Btn_2"); });
  EXPECT_EQ(chosen, 1);
}

// A bitmap file's first bytes: file header and an info header of 40 bytes
// giving the width and the height.
std::string bitmap_header(int32_t width, int32_t height) {
  std::string bmp = "BM" + std::string(12, '\0');
  for (const int32_t n : {int32_t{40}, width, height})
    for (int shift = 0; shift < 32; shift += 8) bmp += static_cast<char>((n >> shift) & 0xFF);
  bmp.append(28, '\0');
  return bmp;
}

TEST_F(OptionBox, APictureStandsLeftOfTheMessageAndAnUnreadableOneLeavesBothOut) {
  TempTree tree;
  const std::string bmp = bitmap_header(32, -32);  // rows stored top-down
  OptionBoxArgs args;
  args.message = "Desea salir";
  args.picture_file = tree.write("pregunta.bmp", bmp);
  Options options = {"Si", "No"};
  run(options, args, [&](window::Form& form) {
    const window::Image& image = form.image("_Image");
    EXPECT_EQ(image.picture(), args.picture_file);
    EXPECT_EQ(image.place().col, 10);
    EXPECT_EQ(image.place().row, 20);
    EXPECT_EQ(image.width(), 32);
    EXPECT_EQ(image.height(), 32);
    const window::Label& label = form.label("_Label");
    EXPECT_EQ(label.caption(), "Desea salir");
    EXPECT_EQ(label.col(), 55);
    EXPECT_EQ(label.width(), 2 * 29 - 50);
    script.click(form, "_Btn_1");
  });

  for (const std::string& unreadable : {tree.path("falta.bmp"), tree.write("texto.bmp", "hola")}) {
    args.picture_file = unreadable;
    const int chosen = run(options, args, [&](window::Form& form) {
      EXPECT_FALSE(form.has("_Image"));
      EXPECT_FALSE(form.has("_Label"));
      script.click(form, "_Btn_2");
    });
    EXPECT_EQ(chosen, 2);
  }
}

TEST_F(OptionBox, ABitmapWithAWidthIsPlacedEvenWithAZeroHeight) {
  TempTree tree;
  OptionBoxArgs args;
  args.message = "Desea salir";
  args.picture_file = tree.write("plana.bmp", bitmap_header(32, 0));
  Options options = {"Si", "No"};
  run(options, args, [&](window::Form& form) {
    ASSERT_TRUE(form.has("_Image"));
    EXPECT_EQ(form.image("_Image").width(), 32);
    EXPECT_EQ(form.image("_Image").height(), 0);
    EXPECT_EQ(form.label("_Label").col(), 55);
    script.click(form, "_Btn_1");
  });
}

TEST_F(OptionBox, ADefaultOutsideTheOptionsIsTheFirstAndNoOptionsShowNothing) {
  Options options = {"Si", "No"};
  OptionBoxArgs args;
  // With two options, 7 falls back to 1 for the focus and for the time limit alike.
  args.default_option = 7;
  args.seconds = 1;
  const int chosen = run(options, args, [&](window::Form& form) {
    EXPECT_TRUE(form.button("_Btn_1").has_focus());
    script.advance(1000);
  });
  EXPECT_EQ(chosen, 1);
  Options none;
  EXPECT_EQ(MSGOPTIONS(kit, none), 0);
  // The one entry is the box run above; the empty list opened no window.
  EXPECT_EQ(script.modal_log().size(), 1u);
}

}  // namespace
}  // namespace dz
