/*
 * Switches the order form between view and edit mode by setting enabled and read-only flags from
 * four tables of control names, and clears it to an empty order. Clearing for a new order goes
 * through the mode switch first and then sets the values by code. The mode is not stored anywhere,
 * so the flags on the controls are its only record.
 */
#include "orders/form_modes.h"

#include <string>

#include "orders/order_form.h"
#include "platform/base/text.h"

namespace dz {

namespace {

// Enabled in view mode only: choosing, printing, starting and leaving.
constexpr const char* kViewControls[] = {
    "T_NVsl", "T_SVsl", "Bt_ConsulVsl", "Bt_Nuevo", "Bt_Modif", "Bt_ImpVorsal", "Bt_Salir"};
// Enabled in edit mode only.
constexpr const char* kEditControls[] = {
    "D_FecVsl",  "D_FecEnt",   "C_TipIva",  "C_Portes",   "Bt_ConsulCli",
    "Bt_BusVen", "Bt_FPago",   "GR_Vorsal", "Bt_Guardar", "Bt_Cancelar"};
// Writable in edit mode only: the header boxes and the footer percentages.
constexpr const char* kEditBoxes[] = {
    "T_Acta",    "T_CodCli",  "T_NomCli",   "T_CodVen",    "T_NomVen",
    "T_ComiVend", "T_NomTra", "T_Bultos",   "T_FPagoN",    "T_FPagoC",
    "T_DiaVto1", "T_DiaVto2", "T_Contacto", "T_TantoDesc", "T_TantoIva",
    "T_TantoReq"};
// Never writable: the amounts are only computed.
constexpr const char* kAmounts[] = {"T_Suma",  "T_ImpDesc", "T_BaseImp",
                                    "T_ImpIva", "T_ImpReq", "T_TotalVsl"};

}  // namespace

void VSLDAT_MODIF(Program& p, bool edit) {
  window::Form& form = order_form(p);
  // Controls in none of the tables, such as Bt_LineaNuevo and Bt_LisVorsal, keep the state they
  // have in both modes.
  for (const char* name : kViewControls) form.control(name).set_enabled(!edit);
  for (const char* name : kEditControls) form.control(name).set_enabled(edit);
  for (const char* name : kEditBoxes) form.control(name).set_read_only(!edit);
  // Not dependent on the mode: the form is defined with these boxes writable, so the first call is
  // what locks them.
  for (const char* name : kAmounts) form.control(name).set_read_only(true);
}

void VSLDAT_NUEVO(Program& p, std::string_view mode) {
  if (starts_with(mode, "NUEVO")) VSLDAT_MODIF(p, true);

  window::Form& form = order_form(p);
  const auto zero = [&form](const char* name) { form.masked(name).set_value(0); };
  const auto empty = [&form](const char* name) { form.text(name).set_value(""); };
  const auto zero_number = [&form](const char* name) { show_number(form.numeric(name), 0); };

  zero_number("T_NVsl");
  // A series of blanks counts as empty; any other is kept, so the next order starts in the same
  // series.
  if (alltrim(form.text("T_SVsl").value()).empty()) form.text("T_SVsl").set_value("A");
  form.date("D_FecVsl").set_value(Date::today());
  form.date("D_FecEnt").set_value(Date::today());
  // Setting the class may fill both percentages from the rate file; they
  // are set back to 0 further down.
  form.combo("C_TipIva").set_value(2);
  zero("T_Acta");
  zero_number("T_CodCli");
  empty("T_NomCli");
  zero_number("T_CodVen");
  empty("T_NomVen");
  zero("T_ComiVend");
  empty("T_NomTra");
  zero_number("T_Bultos");
  form.combo("C_Portes").set_value(1);
  zero_number("T_FPagoN");
  empty("T_FPagoC");
  zero("T_DiaVto1");
  zero("T_DiaVto2");
  empty("T_Contacto");
  for (const char* name : {"T_Suma", "T_SumCoste", "T_TantoDesc", "T_ImpDesc", "T_BaseImp",
                           "T_TantoIva", "T_ImpIva", "T_TantoReq", "T_ImpReq", "T_TotalVsl"})
    zero(name);
  form.label("L_MargVsl1").set_value("");
  form.label("L_MargVsl2").set_value("");
  // The rows go together with T_Suma and T_SumCoste, zeroed above: later edits only add and
  // subtract shares, so an empty grid must start from sums of 0.
  form.grid("GR_Vorsal").delete_all_rows();
}

void show_number(window::NumericBox& box, long number) {
  const std::string digits = std::to_string(number);
  // The value is set first and the text compared afterwards: a box set to 0 that shows an empty
  // text differs from "0" and gets the digit typed in, while one already showing "25" for 25 is
  // left alone.
  box.set_value(number);
  if (box.text() != digits) box.type_text(digits);
}

}  // namespace dz
