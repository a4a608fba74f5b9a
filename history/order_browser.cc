#include "history/order_browser.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/currency.h"
#include "common/grid_locate.h"
#include "common/grid_menu.h"
#include "common/grid_sort.h"
#include "common/lookup_window.h"
#include "common/number_format.h"
#include "common/pick.h"
#include "common/served_state.h"
#include "common/table_opening.h"
#include "common/table_walk.h"
#include "history/order_label.h"
#include "history/stored_date.h"
#include "platform/base/text.h"

namespace dz {

namespace {

constexpr std::string_view kWindow = "WinBRvsl1";
constexpr std::string_view kList = "GR_Dazazud";

constexpr int kByKey = 1;  // order lines by series and number; customers by code

// Columns of the list.
constexpr int kLabel = 1, kDate = 2, kCode = 3, kName = 4, kAmount = 5, kServed = 6;

// The order being gathered from its consecutive lines.
struct GatheredOrder {
  std::string series;
  double number = 0;
  std::string number_stored;  // as the first line holds it
  Date date;
  double customer = 0;
  double discount = 0;
  double sum = 0;
  int state = 0;
};

// An order's row as the walk gathers it; it becomes the grid's row once the
// walk is over.
struct OrderRow {
  std::string label;
  Date date;
  double customer;
  const std::string* name;  // kept by the walk's customers
  double amount;
  int state;

  window::Row values() && {
    window::Row row;
    row.reserve(6);
    row.emplace_back(std::move(label));
    row.emplace_back(date);
    row.emplace_back(customer);
    row.emplace_back(*name);
    row.emplace_back(amount);
    row.emplace_back(state);
    return row;
  }
};

// The columns must be added in the order of the constants above, because rows are filled and read
// by position.
void add_columns(Program& p, window::Grid& list) {
  using window::Align;
  using window::ColumnKind;
  // The inner handler takes the column by value, since it runs long after this function has
  // returned.
  const auto own_sort = [&p](int column) { return [&p, column] { BR_VSL1_ORDENAR(p, column); }; };
  const auto menu_sort = [&p](int column) {
    return [&p, column] { MENU_GRID(p.kit, kWindow, kList, "ORDENAR", column); };
  };
  list.add_column({.header = "Vorsal", .width = 70, .alignment = Align::Right,
                   .on_header_click = own_sort(kLabel)});
  list.add_column({.header = "Fecha", .width = 90, .alignment = Align::Center,
                   .kind = ColumnKind::Date, .on_header_click = menu_sort(kDate)});
  list.add_column({.header = "Codigo", .width = 50, .alignment = Align::Right,
                   .kind = ColumnKind::Number, .on_header_click = own_sort(kCode)});
  list.add_column({.header = "Cliente", .width = 200, .on_header_click = own_sort(kName)});
  list.add_column({.header = "Importe", .width = 90, .alignment = Align::Right,
                   .kind = ColumnKind::Masked, .mask = "9,999,999,999.99",
                   .on_header_click = menu_sort(kAmount)});
  list.add_column({.header = "Servido", .width = 90, .kind = ColumnKind::List,
                   .items = VSL_SERVI(0, 2).list(), .on_header_click = menu_sort(kServed)});
}

// Where the fields the walk reads lie in an order line, found once per
// opening of the table rather than by name on every line.
struct LineFields {
  explicit LineFields(const tables::Area& line)
      : series(line.field_or_throw("SERVSL")), number(line.field_or_throw("NVSL")),
        date(line.field_or_throw("FVSL")), customer(line.field_or_throw("CODCLI")),
        discount(line.field_or_throw("DESCUENTO")), units(line.field_or_throw("UNIDAD")),
        price(line.field_or_throw("PRECIO")), delivered(line.field_or_throw("UNIALB")),
        delivered_like_units(line.schema()[delivered].type == line.schema()[units].type) {}
  size_t series, number, date, customer, discount, units, price, delivered;
  bool delivered_like_units;  // of one type, so that the same text is the same number
};

// Orders in key order mostly repeat the date of the order before them.
GatheredOrder start_order(const tables::Area& line, const LineFields& f, StoredDateReader& dates) {
  const Date date = dates.read(line, f.date);
  return {std::string(line.field_text(f.series)), line.field_number(f.number),
          std::string(line.field_text(f.number)), date, line.field_number(f.customer),
          line.field_number(f.discount)};
}

// The same series and number; a number stored as the order's first line
// stored it is the same number without decoding it.
bool same_order(const tables::Area& line, const LineFields& f, const GatheredOrder& order) {
  if (line.field_text(f.series) != order.series) return false;
  return line.field_text(f.number) == order.number_stored || line.field_number(f.number) == order.number;
}

// The units delivered on the line; stored as its units ordered are (most
// lines are served whole), they are the same number without decoding them.
double units_delivered(const tables::Area& line, const LineFields& f, double units) {
  if (f.delivered_like_units && line.field_text(f.delivered) == line.field_text(f.units)) return units;
  return line.field_number(f.delivered);
}

// The customers' names as the walk shows them: without trailing blanks, ""
// when no customer has the code.
using Customers = CodeMemo<std::string>;

Customers customer_names(Program& p) {
  return Customers(p, "CLIENTES", kByKey, [](tables::Area& customers, double, bool found) {
    const size_t name = customers.field_or_throw("CLIENTE");
    return found && customers.schema()[name].type == 'C' ? rtrim(customers.field_text(name)) : std::string();
  });
}

// One row per order, in key order, naming the customers from `customers`.
// nullopt when the user gave up opening a table.
std::optional<std::deque<OrderRow>> gather_rows(Program& p, Customers& customers) {
  tables::Area* lines = ABRIRDBF(p, "DAZAZUD", kByKey);
  if (!lines) return std::nullopt;
  const int decimals = MDA_DEC(p.settings.EJERANY);
  std::deque<OrderRow> rows;  // grows without moving the rows gathered
  std::optional<GatheredOrder> order;
  const tables::Area* fields_of = lines;
  LineFields f(*lines);
  StoredDateReader dates;
  for (lines->go_top(); !lines->eof();) {
    lines = process_pending_keeping_place(p, lines, "DAZAZUD", kByKey);
    if (!lines) return std::nullopt;
    if (lines != fields_of) f = LineFields(*(fields_of = lines));

    if (!order) order = start_order(*lines, f, dates);
    const double units = lines->field_number(f.units);
    order->sum += rounded(units * lines->field_number(f.price), decimals);
    order->state = VSL_SERVI2(order->state, units, units_delivered(*lines, f, units));
    lines->skip();
    if (!lines->eof() && same_order(*lines, f, *order)) continue;

    const std::string* name = customers.of(order->customer);
    if (!name) return std::nullopt;
    rows.push_back({order_label(order->number, order->series), order->date, order->customer, name,
                    order->sum * (1 - order->discount / 100), order->state});
    p.tables.select(lines);
    order.reset();
  }
  return rows;
}

// A text as its bytes' collation weights (each weight is one byte), so that
// plain byte order sorts the keys as the collation sorts the texts; with
// `upper_cased`, the weights of the upper-cased text.
std::string in_collation_order(std::string text, bool upper_cased) {
  using Table = std::array<char, 256>;
  const auto table_of = [](bool upper_first) {
    Table table{};
    for (unsigned c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(upper_first ? upper_char(static_cast<char>(c)) : static_cast<char>(c));
      table[c] = static_cast<char>(collation_weight(byte));
    }
    return table;
  };
  static const Table plain = table_of(false), upper = table_of(true);
  const Table& table = upper_cased ? upper : plain;
  for (char& c : text) c = table[static_cast<unsigned char>(c)];
  return text;
}

// The row's date as yyyymmdd (blanks for none), from its cell's dd-mm-yyyy.
std::string row_dtos(const window::Grid& list, int row) {
  const std::string& shown = list.cell_text(row, kDate);
  if (shown.size() != 10) return list.cell(row, kDate).date().dtos();
  return shown.substr(6, 4) + shown.substr(3, 2) + shown.substr(0, 2);
}

// The text by which BR_VSL1_ORDENAR sorts a row on a column; by name, the
// name is upper-cased with the key's weights (digits and blanks, which the
// date is made of, stay as they are).
std::string sort_key(const window::Grid& list, int row, int column) {
  if (column == kLabel) {
    const std::string& label = list.cell_text(row, kLabel);
    return (label.empty() ? "" : label.substr(label.size() - 1)) + pad_left(label, 10);
  }
  const std::string date = row_dtos(list, row);
  if (column == kCode) {
    const std::string digits = plain_text(list.cell(row, kCode).number(), 0);
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits + date;
  }
  return list.cell_text(row, kName) + date;
}

}  // namespace

void BR_VSL1(Program& p, std::string_view series, long number, std::string_view caller_form,
             std::string_view series_control, std::string_view number_control) {
  if (p.kit.exists(kWindow)) return;  // reached again while the list is filled
  window::Form& form = define_lookup_window(p.kit, kWindow, "Dazazud clientes", 650, 500, "AZULCLARO");

  window::Grid& list = form.add_grid(std::string(kList), {10, 10, 630, 400});
  list.set_editable(false);
  add_columns(p, list);
  // The control names are copied into strings, so the handler does not depend on the caller's
  // views.
  list.on_double_click([&p, caller = std::string(caller_form), series = std::string(series_control),
                        number = std::string(number_control)] {
    BR_VSL1_TERMINAR(p, caller, series, number);
  });
  MENU_GRID(p.kit, kWindow, kList, "MENU", 0, {"COPREGPP", "COPTABPP"});

  add_locate_button(form, p.settings, {10, 430, 90, 25}, "Localizar", [&p] { BR_VSL1_LOCALIZAR(p); });
  window::TextBox& search = add_search_box(form, {110, 430, 250, 24}, [&p] { BR_VSL1_BUSCAR(p); });

  // A table the user gave up opening ends the browser before it is shown.
  if (!BR_VSL1_LLENAR(p, series, number)) {
    form.release();
    return;
  }
  show_lookup_window(p.kit, form, search);
}

bool BR_VSL1_LLENAR(Program& p, std::string_view series, long number) {
  Customers customers = customer_names(p);
  std::optional<std::deque<OrderRow>> rows = gather_rows(p, customers);
  if (!rows) return false;
  window::Grid& list = p.kit.form(kWindow).grid(kList);
  const std::string callers = order_label(number, series);
  list.delete_all_rows();
  list.reserve_rows(static_cast<int>(rows->size()));
  int callers_row = 0;
  for (OrderRow& row : *rows) {
    p.kit.process_pending();
    const bool callers_order = callers_row == 0 && row.label == callers;
    list.add_row(std::move(row).values());
    if (callers_order) callers_row = list.row_count();
  }
  list.set_value(callers_row != 0 ? callers_row : list.row_count());
  return true;
}

void BR_VSL1_ORDENAR(Program& p, int column) {
  window::Grid& list = p.kit.form(kWindow).grid(kList);
  sort_grid_rows_by_text(p.kit, list, column, [&list, column, by_name = column != kLabel && column != kCode](int row) {
    return in_collation_order(sort_key(list, row, column), by_name);
  });
}

void BR_VSL1_BUSCAR(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  // Searching goes by the customer's name whatever column the rows are sorted on.
  search_grid_rows(p.kit, form.grid(kList), kName, search_text(form));
}

void BR_VSL1_LOCALIZAR(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  locate_grid_row(p.kit, form.grid(kList), kName, search_text(form));
}

void BR_VSL1_TERMINAR(Program& p, std::string_view caller_form, std::string_view series_control,
                      std::string_view number_control) {
  window::Form& form = p.kit.form(kWindow);
  const window::Grid& list = form.grid(kList);
  const std::string label = list.value() == 0 ? "" : list.cell(list.value(), kLabel).text();
  // The last dash is the separator, as a negative number brings its own in front: "-5-A" gives -5
  // and "A".
  const size_t dash = label.rfind('-');
  const std::string series = label.empty() ? "" : label.substr(label.size() - 1);
  const double number = dash == std::string::npos ? 0 : number_at_start(label.substr(0, dash));
  write_pick(p.kit, caller_form, series_control, Value(series));
  write_pick(p.kit, caller_form, number_control, Value(number));
  // Closed last, because the list belongs to the form.
  form.release();
}

}  // namespace dz
