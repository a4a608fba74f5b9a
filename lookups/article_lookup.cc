/*
 * Shows the articles straight from their work area instead of copying them into rows. The browse,
 * the header clicks, the search box and the pick all share that area's record pointer and active
 * order, so a sort also changes the order in which the searches run. BR_ART1 owns the record
 * source and the picked code on its stack, and both must last until the window is closed.
 */
#include "lookups/article_lookup.h"

#include "common/current_area_guard.h"
#include "common/lookup_window.h"
#include "common/number_format.h"
#include "common/pick.h"
#include "common/table_opening.h"
#include "lookups/area_browse_source.h"
#include "lookups/browse_locate.h"
#include "platform/base/text.h"

namespace dz {

namespace {

constexpr std::string_view kWindow = "WinBRcue1";
constexpr std::string_view kList = "br_art1";

// The blanks in front are dropped; the column does its own right alignment.
std::string shown_amount(double amount) { return ltrim(MIL(amount, 15, 2)); }

// A header click: the articles in another index order, the selected one kept
// on its row of the page.
void sort_articles(Program& p, int order) {
  // Opening the table again with another order number switches the shared area's order; the
  // refresh then reads the page anew.
  if (!ABRIRDBF(p, "ARTICULO", order)) return;
  p.kit.form(kWindow).browse(kList).refresh();
}

void add_columns(Program& p, window::Browse& list, tables::Area& articles) {
  using window::Align;
  // The cell functions read whatever record the area stands on, so the browse must position it
  // before asking for text. They hold a reference to the area, which has to stay open while the
  // window lives.
  list.add_column({.header = "Codigo",
                   .width = 100,
                   .text = [&articles] { return rtrim(articles.text_view("COD")); },
                   .on_header_click = [&p] { sort_articles(p, 1); }});
  list.add_column({.header = "Articulo",
                   .width = 225,
                   .text = [&articles] { return rtrim(articles.text_view("ARTICULO")); },
                   .on_header_click = [&p] { sort_articles(p, 2); }});
  list.add_column({.header = "Precio",
                   .width = 100,
                   .alignment = Align::Right,
                   .text = [&articles] { return shown_amount(articles.number("PRECIO")); }});
  list.add_column({.header = "Existencias",
                   .width = 100,
                   .alignment = Align::Right,
                   .text = [&articles] { return shown_amount(articles.number("UNIDADES")); }});
}

// The text must come already upper-cased, as LOCALIZAR_ART passes it; only the description is
// upper-cased here.
bool description_holds(const tables::Area& articles, const std::string& upper_text) {
  return upper(articles.text_view("ARTICULO")).find(upper_text) != std::string::npos;
}

}  // namespace

std::string BR_ART1(Program& p, std::string_view code, std::string_view caller_form,
                    std::string_view key_control, std::string_view text_control) {
  // Stays empty unless the double-click handler below fills it.
  std::string picked;
  tables::Area* articles = ABRIRDBF(p, "ARTICULO", 1);
  if (!articles) return picked;
  // The article found, or else the one stored first, wherever it sorts.
  const long start = articles->seek(Value(code)) ? static_cast<long>(articles->recno()) : 1;
  // The list keeps a pointer to this source, so it must outlive the window.
  AreaBrowseSource source(*articles);

  window::Form& form = define_lookup_window(p.kit, kWindow, "Articulos", 575, 470, "VERDECLARO");

  window::Browse& list = form.add_browse(std::string(kList), {10, 10, 550, 380});
  add_columns(p, list, *articles);
  // Taking `picked` by reference is sound because this function returns only after the window has
  // closed.
  list.on_double_click([&p, &picked, caller = std::string(caller_form),
                        key = std::string(key_control), text = std::string(text_control)] {
    picked = TERMINAR_BR_ART1(p, caller, key, text);
  });
  list.set_source(&source);
  list.set_value(start);

  add_locate_button(form, p.settings, {10, 400, 90, 25}, "Localizar", [&p] { LOCALIZAR_ART(p); });
  window::TextBox& search = add_search_box(form, {110, 400, 250, 24}, [&p] { BUS_KVRCODART(p); });
  search.set_tooltip("Buscar subcuenta");

  show_lookup_window(p.kit, form, search);
  return picked;
}

void BUS_KVRCODART(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  // No order number is given, so the search follows the order last chosen by a header click.
  tables::Area* articles = ABRIRDBF(p, "ARTICULO");
  if (!articles) return;
  // A soft seek without a match stops on the next greater key, or at the end of the table when
  // there is none.
  articles->seek(Value(search_text(form)), /*soft=*/true);
  // Past every key nothing is selected and the list shows its first page.
  form.browse(kList).set_value(articles->eof() ? 0 : static_cast<long>(articles->recno()));
}

void LOCALIZAR_ART(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  const std::string wanted = upper(rtrim(search_text(form)));
  // An empty text would be found in every description.
  if (wanted.empty()) return;
  tables::Area* articles = ABRIRDBF(p, "ARTICULO");
  if (!articles) return;
  // The window may be closed during the pass, so nothing here uses the form after this call.
  locate_next_record(p.kit, form.browse(kList), *articles, [&wanted](const tables::Area& area) {
    return description_holds(area, wanted);
  });
}

std::string TERMINAR_BR_ART1(Program& p, std::string_view caller_form,
                             std::string_view key_control, std::string_view text_control) {
  window::Form& form = p.kit.form(kWindow);
  std::string code;
  // If the table cannot be opened, no control is written and the code stays empty, but the window
  // still closes.
  if (tables::Area* articles = ABRIRDBF(p, "ARTICULO")) {
    // The record read again now; with no selection, the blank end record.
    articles->go_to(static_cast<uint32_t>(form.browse(kList).value()));
    code = articles->text("COD");
    write_optional_pick(p.kit, caller_form, key_control, Value(code));
    write_optional_pick(p.kit, caller_form, text_control, Value(articles->text("ARTICULO")));
  }
  form.release();
  return code;
}

std::string MOSTRAR_NOMART(Program& p, std::string_view code) {
  // Declared before the table is opened, so that it remembers the caller's area and not this one.
  const CurrentAreaGuard current_area(p.tables);
  tables::Area* articles = ABRIRDBF(p, "ARTICULO", 1);
  // Order 1 is the code order, which the seek needs; the null test comes first, so a table that
  // was not opened gives the fallback text too.
  return articles && articles->seek(Value(code)) ? articles->text("ARTICULO") : "Codigo no dado de alta";
}

}  // namespace dz
