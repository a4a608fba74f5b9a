/*
 * Checks two message windows against the scripted kit. `PONERESPERA` shows a busy window and
 * returns at once, leaving it up, with the rest of the program blocked, until `QUITARESPERA`
 * removes it. `MSGESPERA` shows its window for a given time and returns only after removing it, so
 * the tests look at that window from a callback run while pending messages are processed.
 */
#include "common/wait_window.h"

#include <gtest/gtest.h>

#include "common/colours.h"
#include "tests/window/kit_fixture.h"

namespace dz {
namespace {

using WaitWindow = window::KitTest;

TEST_F(WaitWindow, BusyWindowShowsTheTrimmedTextWithTheHourglassAndBlocksTheForm) {
  window::Form& order_form = kit.define_window("WinVslDat", window::WindowKind::Main);
  order_form.add_button("Bt_Guardar", {}, "Guardar");
  order_form.activate();

  PONERESPERA(kit, "  Grabando datos...  ");
  ASSERT_TRUE(kit.exists("WinEspera2"));
  window::Form& busy = kit.form("WinEspera2");
  EXPECT_TRUE(busy.shown());
  EXPECT_EQ(busy.title(), "Mensajes del Sistema...");
  EXPECT_EQ(busy.back_color(), window::rgb(200, 200, 255));
  EXPECT_FALSE(busy.frame().system_menu);  // no close box
  // The window is 650 by 100 on a 1024 by 768 screen, so it stands at column 187, row 334.
  EXPECT_EQ(busy.col(), (1024 - 650) / 2);
  EXPECT_EQ(busy.row(), (768 - 100) / 2);
  const window::Label& label = busy.label("lblMensajes");
  EXPECT_EQ(label.caption(), "Grabando datos...");
  EXPECT_EQ(label.alignment(), window::Align::Center);
  EXPECT_TRUE(label.font().bold);
  EXPECT_TRUE(label.transparent());
  EXPECT_EQ(script.cursor(), window::Cursor::Wait);
  // Opening processes the pending messages once, and closing does so once more.
  EXPECT_EQ(script.pending_processed(), 1);
  // While the busy window is up, the form behind it takes no clicks and the window itself cannot
  // be closed by the user.
  EXPECT_FALSE(script.click(order_form, "Bt_Guardar"));
  EXPECT_FALSE(script.close_box(busy));

  QUITARESPERA(kit);
  EXPECT_FALSE(kit.exists("WinEspera2"));
  EXPECT_EQ(script.cursor(), window::Cursor::Arrow);
  EXPECT_EQ(script.pending_processed(), 2);
  EXPECT_TRUE(script.click(order_form, "Bt_Guardar"));
  EXPECT_EQ(script.modal_log(), std::vector<std::string>{"WinVslDat"});  // no loop of its own
}

TEST_F(WaitWindow, ASecondBusyTextReplacesTheFirstAndClosingTwiceIsHarmless) {
  PONERESPERA(kit, "Grabando datos...");
  PONERESPERA(kit, "Copiando tabla al portapapeles");
  EXPECT_EQ(kit.form("WinEspera2").label("lblMensajes").caption(),
            "Copiando tabla al portapapeles");
  QUITARESPERA(kit);
  // No window is left for this second call, which must pass without a run-time error.
  QUITARESPERA(kit);
  EXPECT_FALSE(kit.exists("WinEspera2"));
  EXPECT_TRUE(exit_codes.empty());
}

TEST_F(WaitWindow, MessageWindowStaysForHalfSecondStepsOnTheKitsClock) {
  struct Case {
    double seconds;
    long long shown_ms;
  };
  // The wait goes in 500 ms steps until more than `seconds` has passed: 1 s is not yet exceeded at
  // 1000 ms, so it ends at 1500. Zero stands for 3 s, and a negative time shows nothing.
  const Case cases[] = {{0, 3500}, {3, 3500}, {1, 1500}, {0.2, 500}, {-1, 0}};
  for (const Case& c : cases) {
    const long long start = kit.now_ms();
    const int pending = script.pending_processed();
    bool shown_meanwhile = false;
    // Without a step no pending messages are processed, and the callback refers to a local of this
    // pass, so it is set only when it will run.
    if (c.shown_ms > 0)
      script.on_pending([&] {
        shown_meanwhile = kit.exists("WinEspera1") && kit.form("WinEspera1").shown();
      });
    MSGESPERA(kit, " Proceso terminado ", c.seconds);
    EXPECT_EQ(kit.now_ms() - start, c.shown_ms) << c.seconds;
    EXPECT_EQ(script.pending_processed() - pending, c.shown_ms / 500) << c.seconds;
    EXPECT_EQ(shown_meanwhile, c.shown_ms > 0) << c.seconds;
    EXPECT_FALSE(kit.exists("WinEspera1"));
  }
}

TEST_F(WaitWindow, MessageWindowHasTheOrdinaryBackgroundAndAnOpaqueLabel) {
  // The checks run inside the wait, because the window is gone once `MSGESPERA` returns.
  script.on_pending([&] {
    const window::Form& form = kit.form("WinEspera1");
    EXPECT_FALSE(form.back_color().has_value());
    EXPECT_EQ(form.label("lblMensajes").caption(), "Listo");
    EXPECT_FALSE(form.label("lblMensajes").transparent());
  });
  MSGESPERA(kit, "Listo", 1);
}

}  // namespace
}  // namespace dz
