// A fresh folder per test, and small helpers for the bytes of its files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tables/cdx_file.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/ntx_file.h"
#include "platform/tables/session.h"

namespace dz::tables {

// Writes a new table holding rows (values in field order); a row whose first
// value is the text "*deleted*" is stored deleted, with the other values.
inline void make_table(const std::string& path, const Schema& schema,
                       const std::vector<std::vector<Value>>& rows) {
  DbfTable::create(path, schema);
  Session session;
  Area* area = session.open_table(path, "MAKE", false);
  for (const auto& row : rows) {
    area->append_blank();
    size_t first = 0;
    if (!row.empty() && row[0] == Value("*deleted*")) {
      area->mark_deleted();
      first = 1;
    }
    for (size_t i = first; i < row.size(); ++i) area->replace(schema[i - first].name, row[i]);
    area->commit();
  }
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dz_tables_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  static void write_file(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string read_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path folder_;
};

// Hands every record of the table file to an index builder.
inline ForEachRecord records_of(const std::shared_ptr<DbfTable>& table) {
  return [table](const RecordVisitor& visit) {
    std::string record = table->blank_record();
    for (uint32_t recno = 1; recno <= table->record_count(); ++recno) {
      table->read_records(recno, 1, record.data());
      visit(recno, StoredRecord(*table, record));
    }
  };
}

// Writes a new compound index file over every record of the table.
inline void make_index(const std::string& dbf, const std::string& cdx, const std::vector<TagSpec>& tags) {
  std::shared_ptr<DbfTable> table = DbfTable::open(OsFile::open(dbf));
  create_cdx_file(cdx, table->schema(), tags, records_of(table));
}

// Writes a new single-key index file over every record of the table.
inline void make_ntx(const std::string& dbf, const std::string& ntx, const std::string& expression) {
  std::shared_ptr<DbfTable> table = DbfTable::open(OsFile::open(dbf));
  create_ntx_file(ntx, table->schema(), expression, records_of(table));
}

}  // namespace dz::tables
