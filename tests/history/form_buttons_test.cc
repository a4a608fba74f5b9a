// The order form's "Dazazud" and "Listado" buttons on the running program.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/text.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

// Starts the program with orders 5 and 6 of series T, one line each, and order 5 loaded, so the
// first description tells which order the form shows.
class FormButtons : public OrderFormTest {
 protected:
  FormButtons() {
    append_line("T", 5, 1, {{"CODART", "+"}, {"NOMART", "CINCO"}, {"UNIDAD", 1}});
    append_line("T", 6, 1, {{"CODART", "+"}, {"NOMART", "SEIS"}, {"UNIDAD", 1}});
    start();
    load("T", 5);
  }
  std::string first_description() const { return rtrim(grid().cell(1, 3).text()); }
};

TEST_F(FormButtons, TheBrowserOpensOnTheFormsOrderAndThePickIsLoaded) {
  // Set before the click, since the click returns only after the browser has closed.
  test.script.on_modal("WinBRvsl1", [&](window::Form& f) {
    window::Grid& list = f.grid("GR_Dazazud");
    ASSERT_NE(list.value(), 0);
    EXPECT_EQ(list.cell(list.value(), 1).text(), "5-T");
    // The list stands on the form's order, and the next row is order 6.
    p.kit.input().select_row(list, list.value() + 1);
    EXPECT_EQ(list.cell(list.value(), 1).text(), "6-T");
    test.script.double_click(f, "GR_Dazazud");
  });
  click("Bt_ConsulVsl");
  EXPECT_EQ(text("T_SVsl"), "T");
  EXPECT_EQ(number("T_NVsl"), 6);
  EXPECT_EQ(first_description(), "SEIS");
}

TEST_F(FormButtons, ClosingTheBrowserLoadsTheFormsOrderAgain) {
  // With the grid emptied first, CINCO can come back only by loading the order again.
  grid().delete_all_rows();
  test.script.on_modal("WinBRvsl1", [&](window::Form& f) { test.script.close_box(f); });
  click("Bt_ConsulVsl");
  EXPECT_EQ(number("T_NVsl"), 5);
  EXPECT_EQ(first_description(), "CINCO");
}

TEST_F(FormButtons, TheListingDialogClosesEveryTableAndTheFormOpensThemAgain) {
  ASSERT_NE(p.tables.area("DAZAZUD"), nullptr);
  test.script.on_modal("W_Imp1", [&](window::Form& f) { test.script.click(f, "B_Can"); });
  click("Bt_LisVorsal");
  // Cancelling the listing leaves the tables closed; the next load has to open them again by
  // itself.
  EXPECT_EQ(p.tables.area("DAZAZUD"), nullptr);
  EXPECT_EQ(p.tables.area("CLIENTES"), nullptr);
  load("T", 6);
  EXPECT_EQ(first_description(), "SEIS");
}

}  // namespace
}  // namespace dz
