/*
 * Checks the view and edit modes of the order form: which controls each mode opens, and what the
 * buttons for a new, changed or cancelled order keep or clear. A table gives the expected state of
 * the controls in both modes, and expect_mode compares the live form with it. The fixture stores
 * order B 12, which tests load when they need an order that exists.
 */
#include <gtest/gtest.h>

#include "orders/form_modes.h"
#include "orders/order_grid.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

// Controls whose state follows the mode: (name, enabled in view, enabled in
// edit, read-only in view, read-only in edit).
struct ControlState {
  const char* name;
  bool enabled_in_view, enabled_in_edit;
  bool read_only_in_view, read_only_in_edit;
};

// Two different locks are at work. Number, series and the order buttons are disabled in edit mode,
// while dates, combos and the grid are disabled in view mode. The header boxes stay enabled in
// both and are only read-only in view, so they can still take the focus. The footer amounts are
// read-only in both modes because they are calculated.
const ControlState kStates[] = {
    {"T_NVsl", true, false, false, false},      {"T_SVsl", true, false, false, false},
    {"Bt_ConsulVsl", true, false, false, false}, {"D_FecVsl", false, true, false, false},
    {"D_FecEnt", false, true, false, false},    {"C_TipIva", false, true, false, false},
    {"C_Portes", false, true, false, false},    {"Bt_ConsulCli", false, true, false, false},
    {"Bt_BusVen", false, true, false, false},   {"Bt_FPago", false, true, false, false},
    {"T_Acta", true, true, true, false},        {"T_CodCli", true, true, true, false},
    {"T_NomCli", true, true, true, false},      {"T_CodVen", true, true, true, false},
    {"T_NomVen", true, true, true, false},      {"T_ComiVend", true, true, true, false},
    {"T_NomTra", true, true, true, false},      {"T_Bultos", true, true, true, false},
    {"T_FPagoN", true, true, true, false},      {"T_FPagoC", true, true, true, false},
    {"T_DiaVto1", true, true, true, false},     {"T_DiaVto2", true, true, true, false},
    {"T_Contacto", true, true, true, false},    {"T_TantoDesc", true, true, true, false},
    {"T_TantoIva", true, true, true, false},    {"T_TantoReq", true, true, true, false},
    {"T_Suma", true, true, true, true},         {"T_ImpDesc", true, true, true, true},
    {"T_BaseImp", true, true, true, true},      {"T_ImpIva", true, true, true, true},
    {"T_ImpReq", true, true, true, true},       {"T_TotalVsl", true, true, true, true},
    {"GR_Vorsal", false, true, false, false},   {"Bt_LineaNuevo", true, true, false, false},
    {"Bt_lineaElim", true, true, false, false}, {"Bt_Nuevo", true, false, false, false},
    {"Bt_Modif", true, false, false, false},    {"Bt_Guardar", false, true, false, false},
    {"Bt_Cancelar", false, true, false, false}, {"Bt_ImpVorsal", true, false, false, false},
    {"Bt_Salir", true, false, false, false},    {"Bt_AltaCli", true, true, false, false},
    {"Bt_LisVorsal", true, true, false, false}, {"Bt_DatPro", true, true, false, false},
};

class FormModes : public OrderFormTest {
 protected:
  // One stored line with a customer, rates and a price, so that a loaded order differs visibly
  // from a cleared form.
  FormModes() {
    append_line("B", 12, 1, {{"CODCLI", 3}, {"CODIGOS", "1 3"}, {"IVA", 21}, {"REQ", 5.2},
                             {"CODART", "+"}, {"NOMART", "PORTES"}, {"UNIDAD", 1},
                             {"PRECIO", 12}});
  }
  void expect_mode(bool edit) const {
    for (const ControlState& s : kStates) {
      const window::Control& c = form().control(s.name);
      EXPECT_EQ(c.enabled(), edit ? s.enabled_in_edit : s.enabled_in_view) << s.name;
      EXPECT_EQ(c.read_only(), edit ? s.read_only_in_edit : s.read_only_in_view) << s.name;
    }
  }
};

TEST_F(FormModes, TheStartShowsAClearedFormInViewMode) {
  start();
  expect_mode(false);
  EXPECT_EQ(text("T_SVsl"), "A");
  EXPECT_EQ(form().numeric("T_NVsl").text(), "0");
  EXPECT_EQ(form().date("D_FecVsl").value(), Date::today());
  EXPECT_EQ(form().combo("C_TipIva").value(), 2);
  EXPECT_EQ(form().combo("C_Portes").value(), 1);
  EXPECT_EQ(grid().row_count(), 0);
}

TEST_F(FormModes, ModesCanBeAskedForTwice) {
  start();
  click("Bt_Modif");
  expect_mode(true);
  // Bt_Modif is disabled once the form is in edit mode, so the second request has to be a direct
  // call.
  VSLDAT_MODIF(p, true);
  expect_mode(true);
  click("Bt_Cancelar");
  expect_mode(false);
}

// The order is loaded first so that clearing can be seen: the rates 21 and 5.2 must go to 0, while
// series B must not fall back to the A of a fresh start.
TEST_F(FormModes, NuevoKeepsTheSeriesAndClearsEverythingElseInEditMode) {
  start();
  load("B", 12);
  ASSERT_EQ(grid().row_count(), 1);
  test.script.focus(form(), "T_Acta");  // leaving the series box loads the order again
  form().label("L_MargVsl1").set_font_color(window::rgb(1, 2, 3));
  click("Bt_Nuevo");
  expect_mode(true);
  EXPECT_EQ(text("T_SVsl"), "B");
  EXPECT_EQ(form().numeric("T_NVsl").text(), "0");
  EXPECT_EQ(form().numeric("T_CodCli").text(), "0");
  EXPECT_EQ(form().combo("C_TipIva").value(), 2) << "Normal";
  EXPECT_EQ(amount("T_TantoIva"), 0) << "the class's rate set back to 0";
  EXPECT_EQ(amount("T_TantoReq"), 0);
  EXPECT_EQ(form().combo("C_Portes").value(), 1);
  EXPECT_EQ(text("T_FPagoC"), "");
  EXPECT_EQ(amount("T_Suma"), 0);
  EXPECT_EQ(form().label("L_MargVsl1").value(), "");
  EXPECT_EQ(form().label("L_MargVsl1").font_color(), window::rgb(1, 2, 3)) << "colour kept";
  EXPECT_EQ(grid().row_count(), 0);
}

TEST_F(FormModes, NuevoWithABlankSeriesGivesSeriesA) {
  start();
  form().text("T_SVsl").set_value("   ");
  click("Bt_Nuevo");
  EXPECT_EQ(text("T_SVsl"), "A");
}

// The stored order has no contact and one line, so an empty contact and a single row show that
// both the typed text and the added line were thrown away.
TEST_F(FormModes, CancelarShowsTheStoredOrderAgainOrClearsANewOne) {
  start();
  load("B", 12);
  click("Bt_Modif");
  form().text("T_Contacto").set_value("OTRO");
  click("Bt_LineaNuevo");
  click("Bt_Cancelar");
  expect_mode(false);
  EXPECT_EQ(text("T_Contacto"), "");
  EXPECT_EQ(number("T_CodCli"), 3);
  EXPECT_EQ(grid().row_count(), 1);

  // A new order has number 0 and nothing stored to go back to, so cancelling leaves a cleared form
  // that still shows series B.
  click("Bt_Nuevo");
  click("Bt_LineaNuevo");
  click("Bt_Cancelar");
  expect_mode(false);
  EXPECT_EQ(text("T_SVsl"), "B");
  EXPECT_EQ(number("T_NVsl"), 0);
  EXPECT_EQ(grid().row_count(), 0);
}

// The new-line button works in view mode although the grid itself is disabled, and switching to
// edit mode must neither clear nor reload that row.
TEST_F(FormModes, ModificarKeepsWhatTheFormShowsAndLinesCanBeAddedInViewMode) {
  start();
  click("Bt_LineaNuevo");
  ASSERT_EQ(grid().row_count(), 1);
  EXPECT_FALSE(grid().enabled());
  click("Bt_Modif");
  EXPECT_EQ(grid().row_count(), 1);
  EXPECT_EQ(grid().item(1), new_line_row());
}

// T_Contacto is read-only in view mode, so it takes the focus and refuses the text; the date box
// is disabled and refuses even the focus. T_Suma refuses typing in edit mode too.
TEST_F(FormModes, ViewModeBoxesTakeTheFocusButNotTyping) {
  start();
  EXPECT_TRUE(test.script.focus(form(), "T_Contacto"));
  EXPECT_FALSE(test.script.type_text(form(), "T_Contacto", "PEPE"));
  EXPECT_EQ(text("T_Contacto"), "");
  EXPECT_FALSE(test.script.focus(form(), "D_FecVsl"));
  click("Bt_Modif");
  EXPECT_TRUE(test.script.type_text(form(), "T_Contacto", "PEPE"));
  EXPECT_FALSE(test.script.type_text(form(), "T_Suma", "5"));
}

}  // namespace
}  // namespace dz
