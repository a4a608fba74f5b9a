#include "orders/order_loading.h"

#include <string>

#include "common/customer_flags.h"
#include "common/number_format.h"
#include "common/payment_terms.h"
#include "common/table_opening.h"
#include "common/units_per_box.h"
#include "lookups/code_names.h"
#include "orders/footer_totals.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "orders/order_grid.h"
#include "orders/order_id.h"
#include "platform/base/text.h"

namespace dz {

namespace {

// A class written in the customer flags; blank or not a digit reads as 0.
int flag_class(std::string_view flags, std::string_view mode) {
  return static_cast<int>(number_at_start(CODCLI(flags, 0, mode).text()));
}

// The header from the order's first line. The VAT class goes first: its
// change fills both percentages from the rate file, and the stored ones are
// put back last.
void show_header(Program& p, window::Form& form, const tables::Area& line) {
  const std::string flags = line.text("CODIGOS");
  const auto whole = [&line](const char* field) { return static_cast<long>(line.number(field)); };

  form.date("D_FecVsl").set_value(line.date("FVSL"));
  form.date("D_FecEnt").set_value(line.date("FENT"));
  const int vat_class = flag_class(flags, "IVA4");
  form.combo("C_TipIva").set_value(vat_class == 0 ? 2 : vat_class);
  form.masked("T_Acta").set_value(line.number("ACTA"));
  show_number(form.numeric("T_CodCli"), whole("CODCLI"));
  show_number(form.numeric("T_CodVen"), whole("VEND"));
  form.text("T_NomVen").set_value(CODIGOS_MOSTRAR(p, "Vend", line.number("VEND")));
  form.text("T_NomTra").set_value(line.text("TRANSP"));
  show_number(form.numeric("T_Bultos"), whole("BULTOS"));
  form.combo("C_Portes").set_value(flag_class(flags, "POR4") + 1);
  show_number(form.numeric("T_FPagoN"), whole("FPAGO"));
  form.text("T_FPagoC").set_value(VENCI_NC(Value(line.number("FPAGO")), 25));
  const long payment_days = whole("DPAGO");  // first day x 100 + second day
  form.masked("T_DiaVto1").set_value(payment_days / 100);
  form.masked("T_DiaVto2").set_value(payment_days % 100);
  form.text("T_Contacto").set_value(line.text("PERSON"));
  form.masked("T_TantoDesc").set_value(line.number("DESCUENTO"));
  form.masked("T_TantoIva").set_value(line.number("IVA"));
  form.masked("T_TantoReq").set_value(line.number("REQ"));
}

// The grid row of a stored line, not marked to be left out.
window::Row line_row(const tables::Area& line) {
  const std::string description = line.text("NOMART");
  const double units = line.number("UNIDAD");
  const double price = line.number("PRECIO");
  return {line.number("NOFE"),
          rtrim(line.text("CODART")),
          rtrim(description),
          CAJA_UNI(description, units, 1).number(),
          units,
          units - line.number("UNIALB"),
          price,
          rounded(units * price, 2),
          line.number("PCOSTE"),
          line.number("LINVSL"),
          kKeepLine,
          line.number("LINOFE")};
}

}  // namespace

void VSLDAT_ACTUALIZAR(Program& p) {
  window::Form& form = order_form(p);
  tables::Area* orders = ABRIRDBF(p, "DAZAZUD", 1);
  if (!orders) return;
  const OrderId order = stored_order(*orders, form.text("T_SVsl").value(), form.numeric("T_NVsl").value());
  if (!seek_order(*orders, order)) {
    VSLDAT_NUEVO(p, "LIMPIAR");
    return;
  }
  // The header reads both tables: open them before the form changes, so that
  // giving up on one leaves the form as it was.
  if (!ABRIRDBF(p, "CLIENTES", 1) || !ABRIRDBF(p, "CODIGOS", 1)) return;
  p.tables.select(orders);
  show_header(p, form, *orders);

  tables::Area* customers = ABRIRDBF(p, "CLIENTES", 1);
  if (!customers) return;
  const bool customer_found = customers->seek(Value(form.numeric("T_CodCli").value()));
  form.text("T_NomCli").set_value(customer_found ? customers->text("CLIENTE") : "");

  tables::Area* codes = ABRIRDBF(p, "CODIGOS", 1);
  if (!codes) return;
  const bool seller_found = codes->seek(Value(form.numeric("T_CodVen").value()));
  form.masked("T_ComiVend").set_value(seller_found ? codes->number("MES1") : 0);

  orders = ABRIRDBF(p, "DAZAZUD", 1);  // still on the order's first line
  if (!orders) return;
  window::Grid& grid = form.grid("GR_Vorsal");
  grid.delete_all_rows();
  for (; is_line_of(*orders, order); orders->skip()) {
    p.kit.process_pending();
    if (form.released()) return;
    grid.add_row(line_row(*orders));
  }
  VSLDAT_SUMAS(p, "TODO");
}

}  // namespace dz
