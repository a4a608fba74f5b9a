// The common library's windows on the Qt backend: real widgets, the nested
// loop of a modal window, timers and the wait cursor.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "common/option_box.h"
#include "common/payment_terms_dialog.h"
#include "common/wait_window.h"
#include "platform/print/recording_backend.h"
#include "platform/window/qt/qt_backend.h"

namespace dz {
namespace {

// Holds a whole program on real Qt widgets. A test queues its user actions with `when_shown` first
// and then calls the function that opens a modal window, because that call returns only when the
// window has closed.
class WindowsOnQt : public ::testing::Test {
 protected:
  // Exit codes are recorded here, so a test can check that no run-time error occurred.
  WindowsOnQt() { kit.errors().set_exit([this](int code) { exit_codes.push_back(code); }); }

  // Runs `user` as soon as the next window's loop is running.
  static void when_shown(std::function<void()> user) { QTimer::singleShot(0, std::move(user)); }

  // Gives null when the control's widget is not a `T`.
  template <class T>
  T* widget_of(const window::Control& control) {
    return qobject_cast<T*>(qt.widget(control));
  }
  // A click on the button of a radio group's option (1-based).
  void click_option(const window::RadioGroup& group, int option) {
    const auto buttons = qt.widget(group)->findChildren<QAbstractButton*>();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_GE(buttons.size(), option);
    buttons[option - 1]->click();
  }

  // The kit works on `qt`, and the program on the kit, tables and printers, so this order of
  // declaration also makes them go in the reverse order.
  window::QtBackend qt;
  window::Kit kit{qt};
  tables::Session tables;
  print::RecordingBackend printers;
  Program p{kit, tables, printers, Settings{}};
  std::vector<int> exit_codes;
};

TEST_F(WindowsOnQt, TheOptionBoxShowsItsButtonsAndTheTimeLimitClosesIt) {
  std::vector<std::string> options = {"Si", "No"};
  OptionBoxArgs args;
  args.default_option = 2;
  args.seconds = 0.05;
  // Shows that the checks ran at all; otherwise the box could time out and the test would still
  // pass.
  bool seen = false;
  when_shown([&] {
    const window::Form& form = kit.form("_Options");
    QWidget* window = qt.window(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const window::Button& no = form.button("_Btn_2");
    QWidget* button = qt.widget(no);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(no.col(), no.row(), no.width(), no.height()));
    EXPECT_GT(no.width(), 5);  // the caption's width in the real font, plus 5
    seen = true;
  });
  // Nobody clicks, so after 0.05 s the box closes itself and answers with the default option, 2.
  EXPECT_EQ(MSGOPTIONS(kit, options, args), 2);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(kit.exists("_Options"));
}

TEST_F(WindowsOnQt, AClickOnAnOptionsButtonChoosesIt) {
  std::vector<std::string> options = {"Aceptar", "Cancelar", "Ayuda"};
  // The number at the end of the button's name is the option returned, counted from 1.
  when_shown([&] { widget_of<QAbstractButton>(kit.form("_Options").button("_Btn_3"))->click(); });
  EXPECT_EQ(MSGOPTIONS(kit, options), 3);
}

// The busy window runs no loop of its own, so it can be checked directly after the call, without a
// queued action.
TEST_F(WindowsOnQt, TheBusyWindowShowsWithTheHourglassUntilItIsClosed) {
  PONERESPERA(kit, "Grabando datos...");
  QWidget* window = qt.window(kit.form("WinEspera2"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QUITARESPERA(kit);
  EXPECT_FALSE(kit.exists("WinEspera2"));
  // Null means that no override cursor is left on Qt's stack.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The dialog finds the two fields of the order form by the names passed to it, and writes the
// accepted code and its text there.
TEST_F(WindowsOnQt, ThePaymentTermsDialogTakesClicksOnItsWidgets) {
  window::Form& order_form = kit.define_window("WinVslDat", window::WindowKind::Main);
  order_form.add_numeric("T_FPagoN", {});
  order_form.add_text("T_FPagoC", {});
  order_form.end_definition();
  when_shown([&] {
    const window::Form& dialog = kit.form("WinFpago");
    click_option(dialog.radio("Fpago1"), 4);  // Giro
    click_option(dialog.radio("Fpago2"), 3);  // 2 Vtos.
    click_option(dialog.radio("Fpago3"), 3);  // 30 dias
    click_option(dialog.radio("Fpago4"), 3);  // 30 dias
    // Each digit is the chosen option less one: 4, 3, 3, 3 gives 3222. Two due dates, the first at
    // 30 days and the next 30 days later, read as 30,60.
    EXPECT_EQ(dialog.numeric("T_FPagoN").value(), 3222);
    widget_of<QAbstractButton>(dialog.button("Bt_Aceptar"))->click();
  });
  FPAGO(p, 0, "WinVslDat", "T_FPagoN", "T_FPagoC");
  EXPECT_EQ(order_form.numeric("T_FPagoN").value(), 3222);
  EXPECT_EQ(order_form.text("T_FPagoC").value(), "GIRO 30,60 DIAS");
  EXPECT_TRUE(exit_codes.empty());
}

}  // namespace
}  // namespace dz
