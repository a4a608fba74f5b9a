#include "orders/line_editing.h"

#include <string>

#include "common/table_opening.h"
#include "common/units_per_box.h"
#include "lookups/article_lookup.h"
#include "orders/footer_totals.h"
#include "orders/order_form.h"
#include "orders/order_grid.h"
#include "platform/base/rounding.h"
#include "platform/base/text.h"

namespace dz {

namespace {

namespace col = line_column;

// A row's part of the running sums: its line total in T_Suma and its line
// cost, units x unit cost to 2 decimals, in T_SumCoste.
struct Share {
  double total = 0;
  double cost = 0;
};

double line_cost(double units, double unit_cost) { return rounded(units * unit_cost, 2); }

// One row of the line grid being edited, with the running sums it has a
// share in. Every edit of a row's units, price, cost or total takes the
// row's old share out of the sums before the change and puts the new one in
// after it; a row marked to be left out at save takes no part in the sums.
class EditedLine {
 public:
  EditedLine(Program& p, int row)
      : form_(order_form(p)),
        grid_(form_.grid("GR_Vorsal")),
        row_(row),
        totals_(form_.masked("T_Suma")),
        costs_(form_.masked("T_SumCoste")) {}

  double number(int column) const { return grid_.cell(row_, column).number(); }
  std::string text(int column) const { return grid_.cell(row_, column).text(); }
  void set(int column, const Value& value) const { grid_.set_cell(row_, column, value); }
  // A value entered in the column's editor, as the cell will hold it.
  double as_stored(int column, const Value& entered) const {
    const window::GridColumn& c = grid_.column(column);
    return c.value_of(c.text_of(entered)).number();
  }

  bool dropped() const { return number(col::kDrop) == kDropLine; }
  Share share() const { return {number(col::kTotal), line_cost(number(col::kUnits), number(col::kCost))}; }

  void take_out(const Share& share) const {
    if (!dropped()) add(share, -1);
  }
  void put_in(const Share& share) const {
    if (!dropped()) add(share, +1);
  }

 private:
  void add(const Share& share, int sign) const {
    totals_.set_value(totals_.value() + sign * share.total);
    costs_.set_value(costs_.value() + sign * share.cost);
  }

  window::Form& form_;
  window::Grid& grid_;
  int row_;
  window::MaskedBox& totals_;
  window::MaskedBox& costs_;
};

void recompute_footer(Program& p) { VSLDAT_SUMAS(p, "PIE"); }

double units_per_box(std::string_view description) { return CAJA_UNI(description, 0, 2).number(); }
double boxes_of(std::string_view description, double units) {
  return CAJA_UNI(description, units, 1).number();
}

// The look-up opens on the row's code; a new last line opens at the article
// of the line above.
std::string lookup_start(const window::Grid& grid, int row) {
  std::string code = grid.cell(row, col::kCode).text();
  if (row > 1 && row == grid.row_count() && starts_with(code, "+"))
    code = grid.cell(row - 1, col::kCode).text();
  return code;
}

// A free line: no article, no description, nothing ordered. The units
// already delivered stay as they were.
void make_free_line(const EditedLine& line, const std::string& code) {
  line.set(col::kPending, line.number(col::kPending) - line.number(col::kUnits));
  line.set(col::kCode, code);
  line.set(col::kDescription, "");
  for (int column : {col::kBoxes, col::kUnits, col::kPrice, col::kTotal, col::kCost}) line.set(column, 0);
}

// The line takes the article's description, price and cost; boxes and
// total follow from the units the line has.
void take_article(const EditedLine& line, const std::string& code, const tables::Area& article) {
  const std::string description = rtrim(article.text_view("ARTICULO"));
  const double units = line.number(col::kUnits);
  const double price = article.number("PRECIO");
  line.set(col::kCode, code);
  line.set(col::kDescription, description);
  line.set(col::kBoxes, boxes_of(description, units));
  line.set(col::kPrice, price);
  line.set(col::kTotal, rounded(units * price, 2));
  line.set(col::kCost, article.number("PCOSTE"));
}

}  // namespace

void VSLDAT_LINELIMINAR(Program& p) {
  const int row = order_form(p).grid("GR_Vorsal").value();
  if (row == 0) return;
  const EditedLine line(p, row);
  if (line.number(col::kUnits) != line.number(col::kPending)) {
    p.kit.msg_info("No se puede eliminar la linea\r\nExisten albaranes de este vorsal", "error");
    return;
  }
  if (line.dropped()) {
    line.set(col::kDrop, kKeepLine);
    line.put_in(line.share());
  } else {
    line.take_out(line.share());
    line.set(col::kDrop, kDropLine);
  }
  recompute_footer(p);
}

bool VSLDAT_BUSART1(Program& p, int row, int, const Value&) {
  window::Form& form = order_form(p);
  window::TextBox& chosen = form.text("T_CodArt");
  chosen.set_value("");
  BR_ART1(p, lookup_start(form.grid("GR_Vorsal"), row), kOrderForm, "T_CodArt");
  const std::string code = chosen.value();
  if (alltrim(code).empty()) return false;  // closed without a choice

  const EditedLine line(p, row);
  if (starts_with(code, "+")) {
    line.take_out(line.share());
    make_free_line(line, code);
  } else {
    tables::Area* articles = ABRIRDBF(p, "ARTICULO", 1);
    if (!articles) return false;
    if (!articles->seek(Value(pad_right(code, 30)))) {  // removed since the look-up showed it
      p.kit.msg_stop("Articulo no dado de alta", "Error");
      return false;
    }
    line.take_out(line.share());
    take_article(line, code, *articles);
    line.put_in(line.share());
  }
  recompute_footer(p);
  return false;  // the code is never typed
}

bool VSLDAT_NOMART(Program& p, int row, int, const Value& entered) {
  const std::string& description = entered.text();
  const EditedLine line(p, row);
  if (units_per_box(description) != 0)
    line.set(col::kBoxes, boxes_of(description, line.number(col::kUnits)));
  if (description.size() > 30)
    p.kit.msg_info("El texto es superior a 30 caracteres\r\nTotal caracteres " +
                       pad_left(std::to_string(description.size()), 10),
                   "Information");
  return true;
}

// The checks after editing run while the edited cell still holds its old
// value: the new one is what they are given.

bool VSLDAT_CAJAS1(Program& p, int row, int column, const Value& entered) {
  const EditedLine line(p, row);
  const double boxes = line.as_stored(column, entered);
  line.take_out(line.share());
  const double units = units_per_box(line.text(col::kDescription)) * boxes;
  line.set(col::kPending, line.number(col::kPending) - line.number(col::kUnits) + units);
  line.set(col::kUnits, units);
  line.set(col::kTotal, rounded(line.number(col::kUnits) * line.number(col::kPrice), 2));
  line.put_in(line.share());
  recompute_footer(p);
  return true;
}

bool VSLDAT_CAJAS2(Program& p, int row, int column, const Value& entered) {
  const EditedLine line(p, row);
  const double units = line.as_stored(column, entered);
  line.take_out(line.share());
  line.set(col::kBoxes, boxes_of(line.text(col::kDescription), units));
  line.set(col::kPending, line.number(col::kPending) - line.number(col::kUnits) + units);
  line.set(col::kTotal, rounded(units * line.number(col::kPrice), 2));
  line.put_in({line.number(col::kTotal), line_cost(units, line.number(col::kCost))});
  recompute_footer(p);
  return true;
}

bool VSLDAT_IMPORTE(Program& p, int row, int column, const Value& entered) {
  const EditedLine line(p, row);
  const double price = line.as_stored(column, entered);
  const Share before = line.share();
  line.take_out(before);
  line.set(col::kTotal, rounded(line.number(col::kUnits) * price, 2));
  line.put_in({line.number(col::kTotal), before.cost});  // only the total moves
  recompute_footer(p);
  return true;
}

bool VSLDAT_COSTE(Program& p, int row, int column, const Value& entered) {
  const EditedLine line(p, row);
  const double cost = line.as_stored(column, entered);
  const Share before = line.share();
  line.take_out(before);
  line.put_in({before.total, line_cost(line.number(col::kUnits), cost)});  // only the cost moves
  recompute_footer(p);
  return true;
}

}  // namespace dz
