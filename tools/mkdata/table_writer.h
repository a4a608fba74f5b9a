// Writes a new table from sample records, many records per write.
#pragma once

#include <memory>
#include <string>

#include "platform/tables/dbf_table.h"
#include "tools/mkdata/sample_record.h"

namespace dz::tools {

class TableWriter {
 public:
  // Creates (or replaces) the table file with the schema. Throws TableError.
  TableWriter(const std::string& path, const tables::Schema& schema);
  ~TableWriter();

  // Adds one record; throws TableError when a value does not suit its field.
  void add(const SampleRecord& record);
  // Writes what is still buffered; returns the table's record count.
  uint32_t finish();

 private:
  void flush();

  std::unique_ptr<tables::DbfTable> table_;
  std::string blank_;
  std::string buffer_;
  uint32_t buffered_ = 0;
};

}  // namespace dz::tools
