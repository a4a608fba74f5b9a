/*
 * Builds the caller window and the table files that look-up tests run against. The constructor
 * defines the window on the test's kit, and fill replaces one table file and its index with the
 * given records.
 */
#include "tests/lookups/lookup_fixture.h"

#include <filesystem>

#include "platform/tables/session.h"
#include "tests/tables/table_fixture.h"

namespace dz {

namespace {

window::Form& define_caller(window::Kit& kit) {
  window::Form& form = kit.define_window("WinCaller", window::WindowKind::Main);
  form.add_numeric("T_Key", {0, 0, 50, 24}).set_value(77);
  form.add_text("T_Name", {0, 30, 200, 24}).set_value("OLD");
  form.end_definition();
  return form;
}

}  // namespace

LookupTest::LookupTest() : caller(define_caller(test.kit)) {}

void LookupTest::fill(const data::TableDef& table, const std::vector<Fields>& records) {
  const std::string dbf = test.file(table.table_file);
  const std::string cdx = test.file(table.index_file);
  std::filesystem::remove(dbf);
  std::filesystem::remove(cdx);
  tables::DbfTable::create(dbf, table.schema);
  {
    // The session lives in this block alone, so it ends before make_index goes to the same file by
    // its path.
    tables::Session session;
    tables::Area* area = session.open_table(dbf, "FILL", false);
    for (const Fields& record : records) {
      ASSERT_TRUE(area->append_blank());
      for (const auto& [field, value] : record) area->replace(field, value);
      area->commit();
    }
  }
  tables::make_index(dbf, cdx, table.tag_specs());
}

}  // namespace dz
