#include "orders/footer_totals.h"

#include "common/number_format.h"
#include "common/window_colour.h"
#include "orders/order_form.h"
#include "orders/order_grid.h"
#include "platform/base/text.h"
#include "platform/window/error_handler.h"

namespace dz {

namespace {

// Every row's total made again from its units and price, and the running
// sums of the totals and of the costs (units x cost) from all rows.
void total_the_lines(Program& p, window::Form& form) {
  window::Grid& grid = form.grid("GR_Vorsal");
  double totals = 0;
  double costs = 0;
  for (int row = 1; row <= grid.row_count(); ++row) {
    p.kit.process_pending();
    if (form.released()) return;
    const double units = grid.cell(row, line_column::kUnits).number();
    const double price = grid.cell(row, line_column::kPrice).number();
    const double cost = grid.cell(row, line_column::kCost).number();
    grid.set_cell(row, line_column::kTotal, rounded(units * price, 2));
    totals += grid.cell(row, line_column::kTotal).number();
    costs += rounded(units * cost, 2);
  }
  form.masked("T_Suma").set_value(totals);
  form.masked("T_SumCoste").set_value(costs);
}

}  // namespace

void VSLDAT_SUMAS(Program& p, std::string_view mode) {
  window::Form& form = order_form(p);
  if (starts_with(mode, "TODO")) total_the_lines(p, form);

  const auto shown = [&form](const char* box) { return form.masked(box).value(); };
  const auto show = [&form](const char* box, double amount) { form.masked(box).set_value(amount); };

  show("T_ImpDesc", rounded(shown("T_Suma") * shown("T_TantoDesc") / 100, 2));
  show("T_BaseImp", shown("T_Suma") - shown("T_ImpDesc"));
  show("T_ImpIva", rounded(shown("T_BaseImp") * shown("T_TantoIva") / 100, 2));
  show("T_ImpReq", rounded(shown("T_BaseImp") * shown("T_TantoReq") / 100, 2));
  show("T_TotalVsl", shown("T_BaseImp") + shown("T_ImpIva") + shown("T_ImpReq"));

  // The margin amount is taken after the discount, its percent on the sum
  // before it (base plus discount) over the cost; no cost makes the percent 0.
  const double margin = shown("T_BaseImp") - shown("T_SumCoste");
  const double percent = window::divide(
      (shown("T_BaseImp") + shown("T_ImpDesc") - shown("T_SumCoste")) * 100, shown("T_SumCoste"));
  window::Label& amount_label = form.label("L_MargVsl1");
  window::Label& percent_label = form.label("L_MargVsl2");
  amount_label.set_value(MIL(margin, 11, 2));
  percent_label.set_value(MIL(percent, 4, 0) + "%");
  const window::Color colour = window_colour(rounded(margin, 2) >= 0 ? "AZUL" : "ROJO");
  amount_label.set_font_color(colour);
  percent_label.set_font_color(colour);
}

}  // namespace dz
