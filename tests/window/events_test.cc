/*
 * Checks the order in which window events reach their handlers: changes, focus, Enter and Esc,
 * modal windows, release, timers and placing. A window is defined first and then activated; a
 * script set with on_modal runs inside activate() and plays the user, and it has to see the window
 * released before it returns. Without a script the main window's activate() returns, and the test
 * drives it directly. The clock and the exit codes belong to the test too, so nothing waits and
 * nothing really ends.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"

namespace dz::window {
namespace {

using Events = KitTest;

TEST_F(Events, ChangeRunsOnlyForANewValueAndNotWhileDefining) {
  Form& form = kit.define_window("WinVslDat", WindowKind::Main);
  int changes = 0;
  ComboBox& combo = form.add_combo("C_TipIva", {}, {"Exento", "Normal", "Recargo"});
  combo.on_change([&] { ++changes; });
  TextBox& text = form.add_text("T_Nom", {});
  text.on_change([&] { ++changes; });
  text.on_lost_focus([&] { ++changes; });
  text.set_focus();
  // Until end_definition the values and the focus are set, but no handler runs, not even the one
  // for losing focus.
  combo.set_value(2);  // while defining
  text.set_value("A");
  combo.set_focus();
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(combo.has_focus());
  form.end_definition();
  combo.set_value(2);
  text.set_value("A  ");  // trims to the same text
  EXPECT_EQ(changes, 0);
  combo.set_value(3);
  EXPECT_EQ(changes, 1);
  // Setting by property name follows the same path as set_value, so the value already held causes
  // no change event.
  form.control("C_TipIva").set("Value", Value(3));
  EXPECT_EQ(changes, 1);
  // There are only three items, so 7 selects none. That differs from item 3 and counts as a
  // change.
  combo.set_value(7);  // out of range: none, a new value
  EXPECT_EQ(changes, 2);
}

TEST_F(Events, LostFocusRunsBeforeTheClickedButtonsAction) {
  Form& form = kit.define_window("WinVslDat", WindowKind::Main);
  std::vector<std::string> log;
  form.add_numeric("T_NVsl", {}).on_lost_focus([&] { log.push_back("lost T_NVsl"); });
  form.add_picture_button("Bt_Guardar", {}, "Guardar", "Zguardar").on_action([&] {
    log.push_back("Guardar");
  });
  form.activate();
  // The focus has to start on the number field, or there would be none to lose when the button is
  // clicked.
  EXPECT_TRUE(form.control("T_NVsl").has_focus());  // first tab-stop control
  EXPECT_TRUE(script.type(form, "T_NVsl", "12"));
  EXPECT_TRUE(script.click(form, "Bt_Guardar"));
  EXPECT_EQ(log, (std::vector<std::string>{"lost T_NVsl", "Guardar"}));
  // The button already has the focus, so only its action is added to the log, the third entry.
  EXPECT_TRUE(script.click(form, "Bt_Guardar"));  // the focus stays on the button
  EXPECT_EQ(log.size(), 3u);
  form.button("Bt_Guardar").set_enabled(false);
  EXPECT_FALSE(script.click(form, "Bt_Guardar"));
  EXPECT_EQ(log.size(), 3u);
}

// Enter follows the order in which the controls were added and passes over the label, the hidden
// and the disabled field, and the picture button. A read-only field is still a stop.
TEST_F(Events, EnterMovesToTheNextTabStopAndRunsAPictureButton) {
  Form& form = kit.define_window("WinVslDat", WindowKind::Main);
  form.add_label("L_A", {}, "Vorsal");
  form.add_text("T_A", {});
  form.add_text("T_Hidden", {}).set_visible(false);
  form.add_text("T_Off", {}).set_enabled(false);
  TextBox& read_only = form.add_text("T_Read", {});
  read_only.set_read_only(true);
  int ran = 0;
  form.add_picture_button("Bt_P", {}, "Buscar", "Zbuscar").on_action([&] { ++ran; });
  form.add_text("T_Last", {});
  form.activate();
  ASSERT_EQ(form.focused()->name(), "T_A");
  // Until the switch is set, Enter in a text field does nothing and reports so.
  EXPECT_FALSE(script.press_enter(form));  // the switch is off
  kit.set_enter_moves_next(true);
  EXPECT_TRUE(script.press_enter(form));
  EXPECT_EQ(form.focused()->name(), "T_Read");  // hidden and disabled passed over
  EXPECT_TRUE(script.press_enter(form));
  EXPECT_EQ(form.focused()->name(), "T_Last");  // the picture button takes no tab stop
  EXPECT_TRUE(script.press_enter(form));
  EXPECT_EQ(form.focused()->name(), "T_A");  // round again
  // Enter does not stop at the picture button on its way, but once the button is given the focus
  // directly, Enter runs its action.
  EXPECT_TRUE(script.focus(form, "Bt_P"));
  EXPECT_TRUE(script.press_enter(form));
  EXPECT_EQ(ran, 1);
}

TEST_F(Events, ModalActivationReturnsOnReleaseAndBlocksTheOtherWindows) {
  Form& main = kit.define_window("WinVslDat", WindowKind::Main);
  int clicks = 0;
  main.add_button("Bt_A", {}, "A").on_action([&] { ++clicks; });
  main.activate();

  Form& look_up = kit.define_window("WinBRcue1", WindowKind::Modal);
  look_up.add_text("T_BuscarNom", {});
  bool init_ran = false;
  bool released = false;
  look_up.on_init([&] { init_ran = true; });
  look_up.on_release([&] { released = true; });
  // The script finds its window whatever the case of the name, while the log keeps the name as
  // defined. It runs inside look_up.activate(), after on_init.
  script.on_modal("winbrcue1", [&](Form& f) {
    EXPECT_TRUE(init_ran);
    EXPECT_FALSE(script.click(main, "Bt_A"));  // behind the modal window
    EXPECT_TRUE(script.type(f, "T_BuscarNom", "GARCIA"));
    // This is what lets activate() return.
    f.release();
  });
  look_up.activate();
  EXPECT_TRUE(released);
  EXPECT_FALSE(kit.exists("WinBRcue1"));
  EXPECT_EQ(script.modal_log().back(), "WinBRcue1");
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(script.click(main, "Bt_A"));
  EXPECT_EQ(clicks, 1);
  // The name can be defined again once released.
  kit.define_window("WinBRcue1", WindowKind::Modal);
}

TEST_F(Events, WaitWindowReturnsAtOnceAndDisablesOthersUntilReleased) {
  Form& main = kit.define_window("WinVslDat", WindowKind::Main);
  main.add_button("Bt_A", {}, "A");
  main.activate();
  Form& wait = kit.define_window("WinEspera2", WindowKind::Modal);
  // Unlike activate(), this needs no script and returns with the window still shown. The window is
  // modal all the same, so main takes no clicks until the release.
  wait.activate_no_wait();
  EXPECT_TRUE(wait.shown());
  EXPECT_FALSE(script.click(main, "Bt_A"));
  wait.release();
  EXPECT_TRUE(script.click(main, "Bt_A"));
}

// The main window is released from a button inside its own script, with a child window still open.
// The child's handler must run first, then the main window's, and the hook that closes the tables
// last, so release handlers can still use them.
TEST_F(Events, ReleasingTheMainWindowRunsEveryReleaseHandlerThenTheShutdownHook) {
  std::vector<std::string> log;
  kit.set_shutdown_hook([&] { log.push_back("close tables"); });
  Form& main = kit.define_window("WinVslDat", WindowKind::Main);
  main.on_release([&] { log.push_back("main"); });
  main.add_button("Bt_Salir", {}, "Salir").on_action([&] { main.release(); });
  script.on_modal("WinVslDat", [&](Form& f) {
    Form& card = kit.define_window("WinCliDat", WindowKind::Child);
    card.on_release([&] { log.push_back("card"); });
    card.activate();  // non-modal: returns at once
    EXPECT_TRUE(script.click(f, "Bt_Salir"));
  });
  main.activate();
  EXPECT_EQ(log, (std::vector<std::string>{"card", "main", "close tables"}));
  EXPECT_EQ(exit_codes, std::vector<int>{0});
  EXPECT_TRUE(kit.forms().empty());
}

TEST_F(Events, TheMainWindowReleasedOutsideItsLoopEndsTheProgramAtOnce) {
  bool closed = false;
  kit.set_shutdown_hook([&] { closed = true; });
  Form& main = kit.define_window("WinVslDat", WindowKind::Main);
  // With no loop to return from, the release itself has to run the hook and hand over exit code 0.
  main.activate();  // no script: the test drives the window itself
  EXPECT_TRUE(exit_codes.empty());
  EXPECT_TRUE(script.close_box(main));  // also in edit mode, asking nothing
  EXPECT_TRUE(closed);
  EXPECT_EQ(exit_codes, std::vector<int>{0});
  EXPECT_TRUE(script.boxes().empty());
}

TEST_F(Events, CloseBoxReleasesWithoutAskingUnlessThereIsNone) {
  Form& modal = kit.define_window("WinEspera2", WindowKind::Modal);
  Frame frame;
  // Without a system menu there is no close box to press, so close_box reports false and the
  // script releases the window itself.
  frame.system_menu = false;
  modal.set_frame(frame);
  script.on_modal("WinEspera2", [&](Form& f) {
    EXPECT_FALSE(script.close_box(f));
    f.release();
  });
  modal.activate();
  Form& other = kit.define_window("WinFpago", WindowKind::Modal);
  script.on_modal("WinFpago", [&](Form& f) { EXPECT_TRUE(script.close_box(f)); });
  other.activate();
  EXPECT_TRUE(script.boxes().empty());
}

TEST_F(Events, EscBindingAndActionsWhilePendingMessagesAreProcessed) {
  Form& options = kit.define_window("_Options", WindowKind::Modal);
  options.on_escape([&] { options.release(); });
  int visited = 0;
  script.on_modal("_Options", [&](Form& f) {
    // A long loop that lets the window work; the user presses Esc meanwhile.
    script.on_pending([&] { EXPECT_TRUE(script.press_escape(f)); });
    for (int i = 0; i < 10 && kit.exists("_Options"); ++i) {
      ++visited;
      kit.process_pending();
    }
  });
  options.activate();
  EXPECT_EQ(visited, 1);
  EXPECT_FALSE(kit.exists("_Options"));
}

TEST_F(Events, TimersFireAsTheTestAdvancesTheClock) {
  Form& options = kit.define_window("_Options", WindowKind::Modal);
  std::string choice;
  Timer& timer = options.add_timer("Timer_1", 5000);
  timer.on_action([&] {
    choice = "No";
    options.release();
  });
  // The release comes from the timer's own action, so the timer is switched off while it is still
  // firing.
  options.on_release([&] { timer.set_enabled(false); });
  script.on_modal("_Options", [&](Form&) {
    // One millisecond short of the interval nothing may happen; the next one fires the timer.
    script.advance(4999);
    EXPECT_EQ(choice, "");
    script.advance(1);
  });
  const long long start = kit.now_ms();
  options.activate();
  EXPECT_EQ(choice, "No");
  // The clock moves only by advance and wait_ms, so the differences are exact: 4999 + 1, then 500
  // more.
  EXPECT_EQ(kit.now_ms() - start, 5000);
  kit.wait_ms(500);
  EXPECT_EQ(kit.now_ms() - start, 5500);
}

TEST_F(Events, CenterUsesTheDesktopAndLabelsSizeToTheirText) {
  script.set_desktop_size({1024, 768});
  Form& form = kit.define_window("WinBRcue1", WindowKind::Modal);
  form.set_place({0, 0, 575, 470});
  form.center();
  // (1024 - 575) / 2 is 224.5, cut to 224, and (768 - 470) / 2 is 149.
  EXPECT_EQ(form.col(), 224);
  EXPECT_EQ(form.row(), 149);
  form.set_place({0, 0, 2000, 100});
  form.center();
  // A window wider than the desktop would start at -488, so the column is held at 0; the row is
  // still centred, (768 - 100) / 2 = 334.
  EXPECT_EQ(form.col(), 0);
  EXPECT_EQ(form.get("Row"), Value(334));
  // A width of 0 asks the label to take the width of its text, and it follows later captions too.
  Label& label = form.add_label("L_A", {10, 15, 0, 21}, "Vorsal");
  EXPECT_EQ(label.width(), kit.text_width(label.font(), "Vorsal"));
  label.set_caption("Vorsal por");
  EXPECT_EQ(label.width(), kit.text_width(label.font(), "Vorsal por"));
}

}  // namespace
}  // namespace dz::window
