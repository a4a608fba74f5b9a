// The same order lines held by SQLite, with an index on the same order key
// (series letter, sign character, number right-aligned in 6), for the
// benchmark comparisons.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/tables/dbf_table.h"

namespace dz::bench {

class SqlitePeer {
 public:
  // Creates a new database at path (replacing one) in WAL mode with
  // synchronous writes off, holding the live records of the table; its page
  // cache and memory map are as large as the file, as a user tuning it for
  // reads would make them.
  SqlitePeer(const std::string& path, const tables::DbfTable& table);
  ~SqlitePeer();
  SqlitePeer(const SqlitePeer&) = delete;
  SqlitePeer& operator=(const SqlitePeer&) = delete;

  long rows();
  // NVSL of the first row of the key in key order; -1e9 when there is none.
  double seek(const std::string& key);
  // Reads SERVSL, NVSL, UNIDAD and PRECIO of every row in key order.
  double scan();
  // The order browser's aggregate: per order in key order, a line's date
  // and customer, the sum of the lines' units by price rounded to cents and
  // of the units delivered. Answers the number of orders.
  long order_totals();
  // One row in a transaction of its own, the index kept up to date.
  void append(const std::string& series, int number, int line);

 private:
  void exec(const char* sql);
  sqlite3_stmt* prepare(const std::string& sql);

  const tables::Schema schema_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* seek_ = nullptr;
  sqlite3_stmt* scan_ = nullptr;
  sqlite3_stmt* totals_ = nullptr;
  sqlite3_stmt* append_ = nullptr;
};

}  // namespace dz::bench
