#include "orders/order_printout.h"

#include <string>

#include "common/printout_folder.h"
#include "common/table_opening.h"
#include "orders/order_form.h"
#include "orders/order_id.h"
#include "platform/print/print_text.h"
#include "platform/print/printer.h"

namespace dz {

namespace {

constexpr int kByKey = 1;  // customers by code, order lines by series and number

// A field of the current record as the page shows it: a text as stored, a
// number in the field's width and decimals, a date dd-mm-yyyy. At the end
// of the table, the field's blank value.
std::string field_text(const tables::Area& area, std::string_view field) {
  const Value value = area.value(field);
  return print::print_text(value, area.schema()[*area.field_index(field)]);
}

}  // namespace

void VSLDAT_IMPRIMIR(Program& p) {
  const window::Form& form = order_form(p);
  const long number = form.numeric("T_NVsl").value();
  if (number == 0) {
    p.kit.msg_exclamation("No se ha seleccionado ningun vorsal", "Informacion");
    return;
  }
  const std::string series = form.text("T_SVsl").value();
  const long customer = form.numeric("T_CodCli").value();

  const PrintoutFolder folder;
  print::Printer prn(p.printers);
  prn.SetUnits(print::kMillimetres);
  prn.SelectPrinter("", true);
  if (prn.Error() != 0) return;
  // Both tables are open before the page begins: giving up on one prints nothing.
  tables::Area* customers = ABRIRDBF(p, "CLIENTES", kByKey);
  if (!customers) return;
  tables::Area* lines = ABRIRDBF(p, "DAZAZUD", kByKey);
  if (!lines) return;

  prn.DefineFont("ft12", "times new roman", 12);
  prn.SelectFont("ft12");
  prn.StartDoc("Vorsal");
  prn.SetPage(print::Orientation::Portrait, print::kPaperA4, "ft12");
  prn.StartPage();

  p.tables.select(customers);
  customers->seek(Value(customer));
  prn.Say(20, 20, "Proner los datos del cliente");
  prn.Say(25, 20, field_text(*customers, "CLIENTE"));

  p.tables.select(lines);
  const OrderId order = stored_order(*lines, series, number);
  seek_order(*lines, order);
  prn.Say(40, 20, "Proner los datos del vorsal");
  prn.Say(45, 20, field_text(*lines, "NVSL"));
  prn.Say(45, 40, field_text(*lines, "FVSL"));
  prn.Say(60, 20, "Proner las lineas del vorsal");
  double row = 65;
  for (; is_line_of(*lines, order); lines->skip()) {
    prn.Say(row, 20, field_text(*lines, "CODART"));
    prn.Say(row, 40, field_text(*lines, "NOMART"));
    prn.Say(row, 120, field_text(*lines, "UNIDAD"));
    row += 5;
  }
  prn.Say(row + 10, 20, "Proner los datos del pie del vorsal");
  prn.EndPage();
  prn.EndDoc();
  prn.End();
}

}  // namespace dz
