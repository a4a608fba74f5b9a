/*
 * Checks the order form as the program first shows it: its place, tab order, box limits, grid
 * columns, colours, context menu and footer. The tests add no records and load no order; they
 * change control values directly or through the scripted kit and read the result back from the
 * form. Those that depend on edit mode click Bt_Modif first, and those that need a row add it with
 * Bt_LineaNuevo.
 */
#include <gtest/gtest.h>

#include "orders/form_modes.h"
#include "orders/order_grid.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

constexpr window::Color kWhite = window::rgb(255, 255, 255);
constexpr window::Color kRed = window::rgb(255, 0, 0);
constexpr window::Color kBlue = window::rgb(0, 0, 255);

// The program starts in SetUp, so each test finds the form already shown, in view mode and with an
// empty grid.
class OrderForm : public OrderFormTest {
 protected:
  void SetUp() override { start(); }
};

TEST_F(OrderForm, TheWindowAtTheTopLeftCorner) {
  EXPECT_EQ(form().title(), "Dazazud clientes");
  EXPECT_EQ(form().place().col, 0);
  EXPECT_EQ(form().place().row, 0);
  EXPECT_EQ(form().width(), 850);
  EXPECT_EQ(form().height(), 600);
  EXPECT_EQ(form().back_color(), window::rgb(200, 200, 255));
  EXPECT_EQ(form().kind(), window::WindowKind::Main);
}

TEST_F(OrderForm, TheTabOrderPassesOverHiddenAndDisabledControls) {
  click("Bt_Modif");  // edit mode: only the number and series boxes are out
  const std::vector<std::string> edit_order = {
      "D_FecVsl",  "D_FecEnt",  "C_TipIva",   "T_Acta",    "T_CodCli",    "T_NomCli",
      "T_NomVen",  "T_ComiVend", "T_NomTra",  "T_Bultos",  "C_Portes",    "T_FPagoC",
      "T_DiaVto1", "T_DiaVto2", "T_Contacto", "GR_Vorsal", "T_Suma",      "T_TantoDesc",
      "T_ImpDesc", "T_BaseImp", "T_TantoIva", "T_ImpIva",  "T_TantoReq",  "T_ImpReq",
      "T_TotalVsl", "Bt_DatPro"};
  std::vector<std::string> walked;
  const window::Control* first = form().next_in_tab_order(nullptr);
  // At most one name more than expected is recorded, 27 against 26, so a tab order that is too
  // long fails the comparison instead of running on without end.
  for (const window::Control* c = first; c && walked.size() <= edit_order.size();
       c = form().next_in_tab_order(c)) {
    // Back at the first control the circle is closed; the check for an empty list lets that
    // control in the first time.
    if (c == first && !walked.empty()) break;
    walked.push_back(c->name());
  }
  EXPECT_EQ(walked, edit_order);
}

TEST_F(OrderForm, TheFocusStartsOnTheOrderNumber) {
  ASSERT_TRUE(form().shown());
  ASSERT_NE(form().focused(), nullptr);
  EXPECT_EQ(form().focused()->name(), "T_NVsl");
}

TEST_F(OrderForm, BoxesKeepTheirLimitsAndHiddenOnes) {
  EXPECT_EQ(form().text("T_NomCli").max_length(), 30u);
  EXPECT_EQ(form().text("T_SVsl").max_length(), 255u);
  for (const char* hidden : {"T_CodArt", "T_FPagoN", "T_SumCoste"})
    EXPECT_FALSE(form().control(hidden).visible()) << hidden;
  // Tab passes these two over, which is why the edit order above lacks them.
  EXPECT_FALSE(form().control("T_CodVen").tab_stop());
  EXPECT_FALSE(form().control("Bt_FPago").tab_stop());
  EXPECT_TRUE(form().control("Bt_DatPro").tab_stop());
  EXPECT_EQ(form().masked("T_Suma").text().back(), '\x80') << "amounts end in the euro sign";
  form().masked("T_Suma").set_value(12.5);
  // Shown with a decimal comma and two decimals, padded with blanks on the left.
  EXPECT_EQ(form().masked("T_Suma").text(), "           12,50 \x80");
}

TEST_F(OrderForm, TheGridHasTwelveColumnsOfWhichOnlyTheEditedOnesOpenAnEditor) {
  ASSERT_EQ(grid().column_count(), 12);
  const std::vector<std::string> headers = {"Oferta", "Codigo", "Concepto", "Cajas",
                                            "Unidad", "Pend.servir", "Importe", "Total",
                                            "Coste", "VslLin", "Eliminar", "OfeLin"};
  // The last four columns have width 0 and so are out of sight, yet Coste, the ninth, still opens
  // an editor.
  const std::vector<int> widths = {50, 90, 250, 60, 90, 90, 90, 90, 0, 0, 0, 0};
  for (int c = 1; c <= 12; ++c) {
    EXPECT_EQ(grid().column(c).header, headers[c - 1]);
    EXPECT_EQ(grid().column(c).width, widths[c - 1]) << headers[c - 1];
  }
  click("Bt_Modif");
  click("Bt_LineaNuevo");
  // The code cell opens the article look-up instead of an editor.
  test.script.on_modal("WinBRcue1", [&](window::Form& lookup) { test.script.close_box(lookup); });
  std::vector<int> opened;
  for (int c = 1; c <= 12; ++c)
    if (test.kit.input().begin_cell_edit(grid(), 1, c)) {
      opened.push_back(c);
      // Each editor is closed with the cell's own value before the next column is tried, so the
      // row does not change on the way.
      test.kit.input().commit_cell_edit(grid(), 1, c, grid().cell(1, c));
    }
  EXPECT_EQ(opened, (std::vector<int>{3, 4, 5, 7, 9}));
}

TEST_F(OrderForm, ANewRowIsAWhiteFreeLineWithBluePendingUnits) {
  click("Bt_LineaNuevo");
  EXPECT_EQ(grid().cell_text(1, line_column::kCode), "+");
  EXPECT_EQ(grid().cell_text(1, line_column::kDescription), "");
  EXPECT_EQ(grid().cell_text(1, line_column::kDrop), "No");
  EXPECT_EQ(grid().row_background(1), kWhite);
  // A new row has nothing pending, and blue is the colour for 0.
  EXPECT_EQ(grid().cell_font_color(1, line_column::kPending), kBlue);
  EXPECT_EQ(grid().cell_font_color(1, line_column::kUnits), std::nullopt);
  EXPECT_EQ(grid().value(), 0) << "the selection does not move";
}

TEST_F(OrderForm, ColourRulesFollowTheMarkAndThePendingUnits) {
  click("Bt_LineaNuevo");
  grid().set_cell(1, line_column::kDrop, kDropLine);
  EXPECT_EQ(grid().row_background(1), kRed);
  grid().set_cell(1, line_column::kDrop, kKeepLine);
  EXPECT_EQ(grid().row_background(1), kWhite);
  // One count above zero and one below: both turn red, so the rule is about being different from
  // 0, not about the sign.
  for (double pending : {4.0, -1.0}) {
    grid().set_cell(1, line_column::kPending, pending);
    EXPECT_EQ(grid().cell_font_color(1, line_column::kPending), kRed) << pending;
  }
}

TEST_F(OrderForm, TheContextMenuOpensOnlyInEditMode) {
  const auto& menu = grid().context_menu();
  std::vector<std::string> captions;
  for (const auto& item : menu) captions.push_back(item.caption);
  // The literal is split because a hex escape takes in every hex digit that follows it, and the
  // "a" after \xF1 is one.
  EXPECT_EQ(captions, (std::vector<std::string>{"A\xF1" "adir linea", "Eliminar linea", "",
                                                "Copiar registro", "Copiar tabla"}));
  EXPECT_FALSE(test.script.menu_item(form(), "GR_Vorsal", "A\xF1" "adir linea"));
  click("Bt_Modif");
  EXPECT_TRUE(test.script.menu_item(form(), "GR_Vorsal", "A\xF1" "adir linea"));
  // A single row shows that the item refused in view mode added nothing.
  EXPECT_EQ(grid().row_count(), 1);
  grid().set_value(1);
  // The answer is given beforehand because the box comes up while the menu item runs.
  test.script.answer_box(true);  // "Desea copiar el registro activo al portapapeles"
  EXPECT_TRUE(test.script.menu_item(form(), "GR_Vorsal", "Copiar registro"));
  // The cells are separated by tabs: offer number 0, then the code of a free line.
  EXPECT_EQ(test.script.clipboard_text().substr(0, 3), "0\t+");
}

TEST_F(OrderForm, TheVatClassFillsBothRatesAndLeavesTheAmounts) {
  click("Bt_Modif");
  click("Bt_LineaNuevo");
  form().masked("T_Suma").set_value(100);
  // 7 is put in by hand, so a VAT amount worked out again on the change of class would show.
  form().masked("T_ImpIva").set_value(7);
  test.script.type(form(), "C_TipIva", 3);  // "Recargo"
  EXPECT_EQ(amount("T_TantoIva"), tools::kSampleGeneralVat);
  EXPECT_EQ(amount("T_TantoReq"), tools::kSampleSurchargeVat);
  EXPECT_EQ(amount("T_ImpIva"), 7);
  test.script.type(form(), "C_TipIva", 1);  // "Exento"
  EXPECT_EQ(amount("T_TantoIva"), 0);
  EXPECT_EQ(amount("T_TantoReq"), 0);
}

TEST_F(OrderForm, TheDiscountRecomputesTheFooterWhenItLosesTheFocus) {
  click("Bt_Modif");
  form().masked("T_Suma").set_value(200);
  test.script.type_text(form(), "T_TantoDesc", "10");
  // Typing alone leaves the footer as it was; Tab below makes the box lose the focus.
  EXPECT_EQ(amount("T_ImpDesc"), 0);
  test.script.press_tab(form());
  // 10% of 200 is 20, which leaves a base of 180.
  EXPECT_EQ(amount("T_ImpDesc"), 20);
  EXPECT_EQ(amount("T_BaseImp"), 180);
}

TEST_F(OrderForm, FormaPagoOpensThePaymentTermsDialogOnTheOrdersCode) {
  click("Bt_Modif");
  show_number(form().numeric("T_FPagoN"), 3222);
  bool opened = false;
  // The flag is set inside the handler, so it proves that the dialog opened; release() ends the
  // dialog without a choice.
  test.script.on_modal("WinFpago", [&](window::Form& dialog) {
    opened = true;
    dialog.release();
  });
  click("Bt_FPago");
  EXPECT_TRUE(opened);
  EXPECT_EQ(number("T_FPagoN"), 3222) << "closed without a choice";
}

}  // namespace
}  // namespace dz
