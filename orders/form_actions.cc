/*
 * Small handlers that fetch the order form from the program at each call, then act on its controls
 * directly or hand a dialog the form and control names to fill.
 */
#include "orders/form_actions.h"

#include "common/payment_terms_dialog.h"
#include "common/vat_rates.h"
#include "lookups/code_lookup.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "orders/order_grid.h"
#include "orders/order_loading.h"

namespace dz {

void vat_class_changed(Program& p) {
  window::Form& form = order_form(p);
  const int vat_class = form.combo("C_TipIva").value();
  form.masked("T_TantoIva").set_value(TC_IVA(p, vat_class, "IVA"));
  form.masked("T_TantoReq").set_value(TC_IVA(p, vat_class, "REQ"));
}

// No recomputation follows, because the new row has zero total, units and cost and so adds nothing
// to either running sum.
void add_order_line(Program& p) { order_form(p).grid("GR_Vorsal").add_row(new_line_row()); }

void choose_payment_terms(Program& p) {
  FPAGO(p, order_form(p).numeric("T_FPagoN").value(), kOrderForm, "T_FPagoN", "T_FPagoC");
}

void choose_seller(Program& p) {
  BR_COD1(p, "Vend", order_form(p).numeric("T_CodVen").value(), kOrderForm, "T_CodVen",
          "T_NomVen");
}

void cancel_changes(Program& p) {
  VSLDAT_ACTUALIZAR(p);
  VSLDAT_MODIF(p, false);
}

void leave_program(Program& p) { order_form(p).release(); }

}  // namespace dz
