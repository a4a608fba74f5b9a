/*
 * Runs the modal customer list over the CLIENTES work area. BR_CLI1 finds the starting record,
 * builds the form and waits in it until it is closed; meanwhile the handlers for typing, locating,
 * header clicks and picking get the table through ABRIRDBF and act on the list by the form's name.
 * Rows are identified by record number, not by position, so a selection keeps its meaning when the
 * index order changes.
 */
#include "lookups/customer_lookup.h"

#include "common/lookup_window.h"
#include "common/number_format.h"
#include "common/pick.h"
#include "common/table_opening.h"
#include "lookups/area_browse_source.h"
#include "lookups/browse_locate.h"
#include "platform/base/text.h"

namespace dz {

namespace {

constexpr std::string_view kWindow = "WinBRcli1";
constexpr std::string_view kList = "br_cli1";
constexpr std::string_view kCriterion = "R_TipBus";

constexpr int kByCode = 1;
constexpr int kByName = 2;

// What "Localizar por" looks in, as numbered by R_TipBus.
enum Criterion { kName = 1, kTown = 2, kPhones = 3 };

// A header click: the customers in another index order, the selected one
// kept on its row of the page.
void sort_customers(Program& p, int order) {
  if (!ABRIRDBF(p, "CLIENTES", order)) return;
  p.kit.form(kWindow).browse(kList).refresh();
}

void add_columns(Program& p, window::Browse& list, tables::Area& customers) {
  using window::Align;
  // The field pointer is captured by value because the inner function outlives this call. It reads
  // whatever record the area stands on when the list asks for the text, so the area must outlive
  // the list too.
  const auto shown = [&customers](const char* field) {
    return [&customers, field] { return rtrim(customers.text_view(field)); };
  };
  list.add_column({.header = "Codigo",
                   .width = 70,
                   .alignment = Align::Right,
                   .text = [&customers] { return alltrim(customers.text_view("COD")); },
                   .on_header_click = [&p] { sort_customers(p, kByCode); }});
  list.add_column({.header = "Nombre",
                   .width = 250,
                   .text = shown("CLIENTE"),
                   .on_header_click = [&p] { sort_customers(p, kByName); }});
  list.add_column({.header = "Poblacion", .width = 200, .text = shown("POBLACION")});
  list.add_column({.header = "Telefono", .width = 100, .text = shown("TEL1")});
  list.add_column({.header = "Fax", .width = 100, .text = shown("FAX")});
  list.add_column({.header = "Movil", .width = 100, .text = shown("MOVIL")});
}

bool holds(const tables::Area& customers, const char* field, const std::string& upper_text) {
  return upper(customers.text_view(field)).find(upper_text) != std::string::npos;
}

// Expects the text already upper-cased, since only the field is converted here. The three
// telephone fields are tested one by one, so a text cannot match across two of them; an unknown
// criterion matches nothing.
bool matches(const tables::Area& customers, int criterion, const std::string& upper_text) {
  switch (criterion) {
    case kName: return holds(customers, "CLIENTE", upper_text);
    case kTown: return holds(customers, "POBLACION", upper_text);
    case kPhones:
      return holds(customers, "TEL1", upper_text) || holds(customers, "FAX", upper_text) ||
             holds(customers, "MOVIL", upper_text);
  }
  return false;
}

}  // namespace

void BR_CLI1(Program& p, double code, std::string_view caller_form, std::string_view key_control,
             std::string_view text_control) {
  tables::Area* customers = ABRIRDBF(p, "CLIENTES", kByCode);
  if (!customers) return;
  // The customer found, or else the one stored first, wherever it sorts.
  const long start = customers->seek(Value(code)) ? static_cast<long>(customers->recno()) : 1;
  // Switched only after the seek above, which needs the code order; the record number in `start`
  // stays valid in name order.
  customers->set_order(kByName);
  // The list keeps a pointer to this local source, which works because the function does not
  // return before the window is closed.
  AreaBrowseSource source(*customers);

  window::Form& form = define_lookup_window(p.kit, kWindow, "Clientes", 700, 470, "AZULCLARO");

  window::Browse& list = form.add_browse(std::string(kList), {10, 10, 675, 380});
  add_columns(p, list, *customers);
  list.on_double_click([&p, caller = std::string(caller_form), key = std::string(key_control),
                        text = std::string(text_control)] {
    TERMINAR_BR_CLI1(p, caller, key, text);
  });
  list.set_source(&source);
  list.set_value(start);

  window::TextBox& search = add_search_box(form, {10, 400, 250, 24}, [&p] { BUSCAR_BR_CLI1(p); });
  window::Button& locate = add_locate_button(form, p.settings, {270, 400, 100, 25}, "Localizar por",
                                             [&p] { LOCALIZAR_BR_CLI1(p); });
  locate.set_tab_stop(true);  // Enter in the search box moves on to it

  window::RadioGroup& criterion = form.add_radio(std::string(kCriterion), {380, 400, 300, 24},
                                                 {"Nombre", "Poblacion", "Telefono"});
  criterion.set_horizontal(true);
  criterion.set_spacing(100);
  criterion.set_value(kName);

  show_lookup_window(p.kit, form, search);
}

void BUSCAR_BR_CLI1(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  tables::Area* customers = ABRIRDBF(p, "CLIENTES");
  if (!customers) return;
  const std::string& text = search_text(form);
  // Typing "120" seeks code 120 or the next higher one, while "Lopez" gives 0 and is sought as the
  // name "LOPEZ". The order has to be set before each seek, and it stays set, so the list remains
  // sorted by the kind of text typed last.
  if (const double code = number_at_start(text); code != 0) {
    customers->set_order(kByCode);
    customers->seek(Value(code), /*soft=*/true);
  } else {
    customers->set_order(kByName);
    customers->seek(Value(upper(text)), /*soft=*/true);
  }
  // Past every key nothing is selected and the list shows its first page.
  form.browse(kList).set_value(customers->eof() ? 0 : static_cast<long>(customers->recno()));
}

void LOCALIZAR_BR_CLI1(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  const std::string wanted = upper(rtrim(search_text(form)));
  // An empty text is contained in every field, so without this test any customer would count as a
  // match.
  if (wanted.empty()) return;
  tables::Area* customers = ABRIRDBF(p, "CLIENTES");
  if (!customers) return;
  const int criterion = form.radio(kCriterion).value();
  locate_next_record(p.kit, form.browse(kList), *customers,
                     [&](const tables::Area& customer) { return matches(customer, criterion, wanted); });
}

// When the table cannot be opened, the caller's controls keep their values and the window still
// closes.
void TERMINAR_BR_CLI1(Program& p, std::string_view caller_form, std::string_view key_control,
                      std::string_view text_control) {
  window::Form& form = p.kit.form(kWindow);
  if (tables::Area* customers = ABRIRDBF(p, "CLIENTES")) {
    // The record read again now; with no selection, the blank end record.
    customers->go_to(static_cast<uint32_t>(form.browse(kList).value()));
    write_pick(p.kit, caller_form, key_control, Value(customers->number("COD")));
    write_optional_pick(p.kit, caller_form, text_control, Value(customers->text("CLIENTE")));
  }
  // Released last, because the selected record number is read from this form's list.
  form.release();
}

}  // namespace dz
