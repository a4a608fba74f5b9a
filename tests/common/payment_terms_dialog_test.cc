#include "common/payment_terms_dialog.h"

#include <gtest/gtest.h>

#include <array>

#include "common/payment_terms.h"
#include "platform/base/text.h"
#include "platform/print/recording_backend.h"
#include "tests/common/temp_tree.h"
#include "tests/window/kit_fixture.h"

namespace dz {
namespace {

using Positions = std::array<int, 4>;

class PaymentTermsDialog : public window::KitTest {
 protected:
  // The caller starts with 77 and "SIN CAMBIOS", values that no test enters, so a control the
  // dialog left alone can be told from one it wrote.
  PaymentTermsDialog() {
    window::Form& form = kit.define_window("WinVslDat", window::WindowKind::Main);
    form.add_numeric("T_FPagoN", {});
    form.add_text("T_FPagoC", {});
    form.end_definition();
    caller().numeric("T_FPagoN").set_value(77);
    caller().text("T_FPagoC").set_value("SIN CAMBIOS");
  }

  window::Form& caller() { return kit.form("WinVslDat"); }
  long caller_code() { return caller().numeric("T_FPagoN").value(); }
  std::string caller_text() { return caller().text("T_FPagoC").value(); }

  static Positions positions(const window::Form& dialog) {
    Positions p{};
    // A group's value is the position of its option counted from 1, which is the digit plus one.
    for (int i = 0; i < 4; ++i) p[i] = dialog.radio("Fpago" + std::to_string(i + 1)).value();
    return p;
  }
  static long code(const window::Form& dialog) { return dialog.numeric("T_FPagoN").value(); }
  static std::string text(const window::Form& dialog) { return dialog.text("T_FPagoC").value(); }
  // VENCI_NC pads its text with blanks to the default width, while the control holds it without
  // them.
  static std::string terms(long code) { return rtrim(VENCI_NC(Value(code))); }

  // Opens the dialog on `code` for the caller's two controls, `user` acting in it.
  void open(long code, std::function<void(window::Form&)> user,
            std::string_view text_control = "T_FPagoC") {
    // The user's part has to be in place before FPAGO, which returns only when the dialog is
    // closed.
    script.on_modal("WinFpago", [user](window::Form& form) { user(form); });
    FPAGO(p, code, "WinVslDat", "T_FPagoN", text_control);
  }

  // Program is built from the session and the printers, so they are declared before it and outlive
  // it.
  tables::Session tables;
  print::RecordingBackend printers;
  Program p{kit, tables, printers, Settings{}};
};

TEST_F(PaymentTermsDialog, OpensOnTheCodesDigitsAndAceptarWritesTheCodeBack) {
  struct Case {
    long code;
    Positions opened;
  };
  const Case cases[] = {
      {0, {1, 1, 1, 1}},
      {3222, {4, 3, 3, 3}},
      {3, {4, 1, 1, 1}},     // missing digits count 0
      {9222, {1, 3, 3, 3}},  // method 9 has no option
      {3822, {4, 1, 3, 3}},  // 8 instalments have no option
      {-5, {1, 6, 1, 1}},    // the minus sign reads as method 0
  };
  for (const Case& c : cases) {
    open(c.code, [&](window::Form& dialog) {
      EXPECT_EQ(positions(dialog), c.opened) << c.code;
      EXPECT_EQ(code(dialog), c.code);  // as passed, not made from the groups
      EXPECT_EQ(dialog.numeric("T_FPagoN").text(), std::to_string(c.code));
      EXPECT_EQ(text(dialog), terms(c.code));
      script.click(dialog, "Bt_Aceptar");
    });
    EXPECT_EQ(caller_code(), c.code);
    EXPECT_EQ(caller_text(), terms(c.code)) << c.code;
    EXPECT_FALSE(kit.exists("WinFpago"));
  }
  EXPECT_EQ(caller_text(), "CONTADO");  // -5 is cash too
}

TEST_F(PaymentTermsDialog, AChangeOfAnyGroupMakesTheCodeFromTheGroups) {
  // 9222 opens at 1, 3, 3, 3, and since method 9 has no option the groups now stand for method 0.
  // With method 0 the code is 0 whatever the other groups say.
  open(9222, [&](window::Form& dialog) {
    script.type(dialog, "Fpago3", 4);  // "45 dias" while "Contado": still cash
    EXPECT_EQ(code(dialog), 0);
    EXPECT_EQ(text(dialog), "CONTADO");
    script.type(dialog, "Fpago1", 4);  // "Giro"
    // Positions 4, 3, 4, 3 are the digits 3232: first due after 3 x 15 = 45 days, the next 2 x 15
    // = 30 days later, at 75.
    EXPECT_EQ(code(dialog), 3232);
    EXPECT_EQ(text(dialog), "GIRO 45,75 DIAS");
    script.type(dialog, "Fpago3", 3);
    EXPECT_EQ(code(dialog), 3222);
    EXPECT_EQ(text(dialog), "GIRO 30,60 DIAS");
    script.type(dialog, "Fpago1", 1);
    EXPECT_EQ(code(dialog), 0);
    EXPECT_EQ(positions(dialog), (Positions{1, 3, 3, 3}));  // the others keep their options
    script.type(dialog, "Fpago1", 9);
    script.type(dialog, "Fpago2", 7);
    script.type(dialog, "Fpago4", 10);
    // Positions 9, 7, 3, 10 give 8629; the third group still holds the 3 typed earlier.
    EXPECT_EQ(code(dialog), 8629);
    script.click(dialog, "Bt_Aceptar");
  });
  EXPECT_EQ(caller_code(), 8629);
  EXPECT_EQ(caller_text(), terms(8629));
}

TEST_F(PaymentTermsDialog, CancelarAndTheCloseBoxWriteNothing) {
  for (const bool cancel_button : {true, false}) {
    open(3222, [&](window::Form& dialog) {
      script.type(dialog, "Fpago2", 5);
      // Position 5 is digit 4, so the dialog's own code did change before it was dropped.
      EXPECT_EQ(code(dialog), 3422);
      if (cancel_button) script.click(dialog, "Bt_Cancelar");
      else script.close_box(dialog);
    });
    EXPECT_EQ(caller_code(), 77);
    EXPECT_EQ(caller_text(), "SIN CAMBIOS");
    EXPECT_FALSE(kit.exists("WinFpago"));
  }
}

TEST_F(PaymentTermsDialog, ATextControlTheCallerLacksLeavesTheTextOut) {
  open(0, [&](window::Form& dialog) {
    script.type(dialog, "Fpago1", 6);
    script.click(dialog, "Bt_Aceptar");
  }, "T_FPagoTexto");
  // The code is written even though the text has nowhere to go: position 6 is method 5, and the
  // other groups are at 0.
  EXPECT_EQ(caller_code(), 5000);
  EXPECT_EQ(caller_text(), "SIN CAMBIOS");
}

TEST_F(PaymentTermsDialog, TheWindowAndItsControlsStandWhereTheyAreDefined) {
  TempTree tree;
  tree.make_folder("KavroWin/Orders");
  const std::string aceptar = tree.write("KavroWin/Ico/aceptar.ico", "ico");
  p.settings.RUTAPROGRAMA = tree.path("KavroWin/Orders");
  open(3222, [&](window::Form& dialog) {
    EXPECT_EQ(dialog.title(), "Forma de pago");
    EXPECT_EQ(dialog.place().width, 500);
    EXPECT_EQ(dialog.place().height, 350);
    EXPECT_EQ(dialog.col(), (1024 - 500) / 2);
    EXPECT_EQ(dialog.row(), (768 - 350) / 2);
    EXPECT_EQ(dialog.back_color(), window::rgb(200, 255, 200));
    EXPECT_FALSE(dialog.frame().resizable);
    EXPECT_TRUE(dialog.frame().system_menu);
    EXPECT_FALSE(dialog.frame().minimize_box);
    EXPECT_FALSE(dialog.frame().maximize_box);
    EXPECT_EQ(dialog.label("L_Fpago3").caption(), "Dias 1\xBA vto.");
    EXPECT_EQ(dialog.label("L_Fpago4").col(), 330);
    const window::RadioGroup& method = dialog.radio("Fpago1");
    EXPECT_EQ(method.item_count(), 9);
    EXPECT_EQ(method.item(9), "Cont.Metalico");
    EXPECT_EQ(method.spacing(), 20);
    EXPECT_EQ(method.width(), 100);
    EXPECT_EQ(dialog.radio("Fpago2").item(7), "6 Vtos.");
    EXPECT_EQ(dialog.radio("Fpago4").item(10), "135 dias");
    EXPECT_EQ(dialog.radio("Fpago4").col(), 330);
    EXPECT_TRUE(dialog.numeric("T_FPagoN").read_only());
    EXPECT_TRUE(dialog.text("T_FPagoC").read_only());
    EXPECT_EQ(dialog.text("T_FPagoC").row(), 250);
    EXPECT_EQ(dialog.button("Bt_Aceptar").picture(), aceptar);
    EXPECT_EQ(dialog.button("Bt_Cancelar").picture(), "Zcancelar");
    EXPECT_EQ(dialog.button("Bt_Cancelar").col(), 110);
    EXPECT_FALSE(script.type(dialog, "T_FPagoN", 12));  // read-only
    script.click(dialog, "Bt_Cancelar");
  });
}

}  // namespace
}  // namespace dz
