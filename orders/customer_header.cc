#include "orders/customer_header.h"

#include <string>

#include "common/customer_flags.h"
#include "common/number_format.h"
#include "common/payment_terms.h"
#include "common/table_opening.h"
#include "common/vat_rates.h"
#include "lookups/code_names.h"
#include "lookups/customer_card.h"
#include "lookups/customer_lookup.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"

namespace dz {

namespace {

// A class or number written in the customer flags; blank reads as 0.
double flag_number(std::string_view flags, std::string_view mode) {
  return number_at_start(CODCLI(flags, 0, mode).text());
}

// What the header takes from a customer's record.
struct CustomerTerms {
  std::string flags;
  long seller = 0;
  std::string carrier;
  long payment_code = 0;
  std::string payment_days;  // two days of two digits each

  explicit CustomerTerms(const tables::Area& customer)
      : flags(customer.text("CODIGOS")),
        seller(static_cast<long>(customer.number("VEND"))),
        carrier(customer.text("TRANSP")),
        payment_code(static_cast<long>(customer.number("PAGO"))),
        payment_days(customer.text("DIAVTO")) {}
};

void show_terms(Program& p, window::Form& form, const CustomerTerms& terms) {
  // Setting the class runs the combo's own change, which sets both rates
  // from the class the combo then gives back; they are set here again.
  const int vat_class = static_cast<int>(flag_number(terms.flags, "IVA4"));
  window::ComboBox& vat = form.combo("C_TipIva");
  vat.set_value(vat_class == 0 ? 2 : vat_class);
  form.masked("T_TantoIva").set_value(TC_IVA(p, vat.value(), "IVA"));
  form.masked("T_TantoReq").set_value(TC_IVA(p, vat.value(), "REQ"));
  form.masked("T_TantoDesc").set_value(flag_number(terms.flags, "DES1"));
  show_number(form.numeric("T_CodVen"), terms.seller);
  form.text("T_NomVen").set_value(CODIGOS_MOSTRAR(p, "Vend", terms.seller));
  form.text("T_NomTra").set_value(terms.carrier);
  form.combo("C_Portes").set_value(static_cast<int>(flag_number(terms.flags, "POR4")) + 1);
  show_number(form.numeric("T_FPagoN"), terms.payment_code);
  form.text("T_FPagoC").set_value(VENCI_NC(Value(terms.payment_code), 25));
  form.masked("T_DiaVto1").set_value(number_at_start(terms.payment_days.substr(0, 2)));
  form.masked("T_DiaVto2").set_value(number_at_start(terms.payment_days.substr(2, 2)));
  form.text("T_Contacto").set_value("");
}

// The commission of the seller now in the header, 0 without a record.
double seller_commission(Program& p, const window::Form& form) {
  tables::Area* codes = ABRIRDBF(p, "CODIGOS", 1);
  if (!codes || !codes->seek(Value(form.numeric("T_CodVen").value()))) return 0;
  return codes->number("MES1");
}

}  // namespace

void VSLDAT_CONSULCLI(Program& p) {
  window::Form& form = order_form(p);
  BR_CLI1(p, form.numeric("T_CodCli").value(), kOrderForm, "T_CodCli", "T_NomCli");
  tables::Area* customers = ABRIRDBF(p, "CLIENTES", 1);
  if (!customers || !customers->seek(Value(form.numeric("T_CodCli").value()))) return;
  show_terms(p, form, CustomerTerms(*customers));
  form.masked("T_ComiVend").set_value(seller_commission(p, form));
}

void VSLDAT_DATOSCLI(Program& p) { CLIDAT(p, order_form(p).numeric("T_CodCli").value()); }

}  // namespace dz
