// Tables: opening any bytes as a table, reading every record and field, then
// through a work area: a walk in record order and an appended record.
#include "fuzz/fuzz_input.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/session.h"
#include "platform/tables/table_error.h"

namespace {

constexpr uint32_t kMostRecords = 1000;

void read_every_field(const std::string& path) {
  using namespace dz::tables;
  auto table = DbfTable::open(OsFile::open(path));
  std::string record = table->blank_record();
  const uint32_t count = std::min(table->reread_record_count(), kMostRecords);
  for (uint32_t recno = 1; recno <= count; ++recno) {
    if (table->read_records(recno, 1, record.data()) != 1) break;
    StoredRecord stored(*table, record);
    for (size_t field = 0; field < table->schema().size(); ++field) stored.field_value(field);
  }
}

void walk_and_append(const std::string& path) {
  dz::tables::Session session;
  dz::tables::Area* area = session.open_table(path, "F", false);
  if (!area) return;
  uint32_t steps = 0;
  for (area->go_top(); !area->eof() && steps < kMostRecords; area->skip(), ++steps) {
    for (const auto& field : area->schema()) area->value(field.name);
  }
  if (!area->append_blank()) return;
  const auto& first = area->schema().front();
  area->replace(first.name, first.type == 'C' ? dz::Value("X") : first.type == 'L' ? dz::Value(true) : dz::Value(1));
  area->commit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = dz::fuzz::input_file("F.DBF", data, size);
  try {
    read_every_field(path);
    walk_and_append(path);
  } catch (const dz::tables::TableError&) {
  }
  return 0;
}
