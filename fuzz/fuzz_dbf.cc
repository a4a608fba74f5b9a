// Tables: opening any bytes as a table, then every record and field.
#include "fuzz/fuzz_input.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dz::tables;
  const std::string path = dz::fuzz::input_file("F.DBF", data, size);
  try {
    auto table = DbfTable::open(OsFile::open(path));
    std::string record = table->blank_record();
    const uint32_t count = std::min<uint32_t>(table->reread_record_count(), 1000);
    for (uint32_t recno = 1; recno <= count; ++recno) {
      if (table->read_records(recno, 1, record.data()) != 1) break;
      StoredRecord stored(*table, record);
      for (size_t field = 0; field < table->schema().size(); ++field) stored.field_value(field);
    }
  } catch (const TableError&) {
  }
  return 0;
}
