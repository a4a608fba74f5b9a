/*
 * Writes records into the sample tables, runs MAIN and reaches the controls of the order form by
 * name. The usual order is append() or append_line(), start(), then load(); form() and the helpers
 * built on it need the form that start() shows.
 */
#include "tests/orders/order_form_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "app/program_start.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "platform/tables/session.h"

namespace dz {

// The old folder is read in the initialiser, before the body changes it.
OrderFormTest::OrderFormTest() : previous_folder_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(test.folder());
}

OrderFormTest::~OrderFormTest() {
  // Tables are closed while their folder is still current, and the folder is left before the base
  // class destroys `test`.
  test.tables.close_all();
  std::filesystem::current_path(previous_folder_);
}

void OrderFormTest::append(const std::string& table, const FieldValues& fields, bool deleted) {
  // The session is local and closed at the end, so nothing here still holds the table when the
  // program opens it. A failed ASSERT leaves only this function, not the test.
  tables::Session session;
  tables::Area* area = session.open_table(test.file(table + ".DBF"), "", false);
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->add_index_file(test.file(table + ".CDX")));
  ASSERT_TRUE(area->append_blank());
  for (const auto& [field, value] : fields) area->replace(field, value);
  area->commit();
  if (deleted) area->mark_deleted();
  session.close_all();
}

void OrderFormTest::append_line(const std::string& series, long number, long line,
                                const FieldValues& fields, bool deleted) {
  FieldValues all = {{"SERVSL", series}, {"NVSL", number}, {"LINVSL", line}};
  all.insert(all.end(), fields.begin(), fields.end());
  append("DAZAZUD", all, deleted);
}

void OrderFormTest::start() { test.kit.dispatch([this] { MAIN(p); }); }

window::Form& OrderFormTest::form() const { return test.kit.form(kOrderForm); }
window::Grid& OrderFormTest::grid() const { return form().grid("GR_Vorsal"); }

void OrderFormTest::load(const std::string& series, long number) {
  form().text("T_SVsl").set_value(series);
  show_number(form().numeric("T_NVsl"), number);
  // Tab leaves the focused control, so the number box needs the focus first.
  test.script.focus(form(), "T_NVsl");
  test.script.press_tab(form());
}

void OrderFormTest::click(const char* button) { test.script.click(form(), button); }

double OrderFormTest::amount(const char* box) const { return form().masked(box).value(); }
std::string OrderFormTest::text(const char* box) const { return form().text(box).value(); }
long OrderFormTest::number(const char* box) const { return form().numeric(box).value(); }

}  // namespace dz
