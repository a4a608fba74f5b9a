#include "bench/sqlite_peer.h"

#include <filesystem>
#include <stdexcept>

#include "platform/base/date.h"
#include "tools/stored_records.h"

namespace dz::bench {
namespace {

// One text serves the index, the WHERE and the ORDER BY, because SQLite uses an index on an
// expression when the query repeats that expression. The outer parentheses double as the column
// list of CREATE INDEX. Series A with number 123 gives "A1   123", with -5 "A0    -5".
const char* const kOrderKey =
    "(servsl || (CASE WHEN nvsl < 0 THEN '0' ELSE '1' END) || printf('%6d', nvsl))";

std::string lower_name(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

const char* column_type(const tables::FieldDef& f) {
  if (f.type == 'N') return f.decimals == 0 ? "INTEGER" : "REAL";
  return "TEXT";
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the texts need not
// live until the statement is stepped.
void bind(sqlite3_stmt* statement, int column, const tables::FieldDef& f, const Value& v) {
  if (f.type == 'N') {
    if (f.decimals == 0) sqlite3_bind_int64(statement, column, static_cast<sqlite3_int64>(v.number()));
    else sqlite3_bind_double(statement, column, v.number());
  } else if (f.type == 'D') {
    sqlite3_bind_text(statement, column, v.date().dtos().c_str(), -1, SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_text(statement, column, v.text().data(), int(v.text().size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

SqlitePeer::SqlitePeer(const std::string& path, const tables::DbfTable& table) : schema_(table.schema()) {
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(path + ": " + sqlite3_errmsg(db_));
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=OFF");
  exec("PRAGMA cache_size=-1048576");  // 1 GB, in KB
  exec("PRAGMA mmap_size=1073741824");

  std::string create = "CREATE TABLE dazazud(";
  std::string insert = "INSERT INTO dazazud VALUES(";
  for (size_t i = 0; i < schema_.size(); ++i) {
    create += (i ? ", " : "") + lower_name(schema_[i].name) + " " + column_type(schema_[i]);
    insert += i ? ",?" : "?";
  }
  exec((create + ")").c_str());
  sqlite3_stmt* load = prepare(insert + ")");
  exec("BEGIN");
  tools::for_each_stored_record(table, [&](uint32_t, const tools::StoredRecord& record) {
    if (record.deleted()) return;
    for (size_t i = 0; i < schema_.size(); ++i) bind(load, int(i + 1), schema_[i], record.field_value(i));
    if (sqlite3_step(load) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(load);
  });
  exec("COMMIT");
  sqlite3_finalize(load);
  exec((std::string("CREATE INDEX dazazud_key ON dazazud") + kOrderKey).c_str());

  seek_ = prepare(std::string("SELECT nvsl FROM dazazud WHERE ") + kOrderKey + " = ?1 ORDER BY " + kOrderKey +
                  " LIMIT 1");
  scan_ = prepare(std::string("SELECT servsl, nvsl, unidad, precio FROM dazazud ORDER BY ") + kOrderKey);
  totals_ = prepare(std::string("SELECT servsl, nvsl, fvsl, codcli, sum(round(unidad * precio, 2)), "
                               "sum(unialb) FROM dazazud GROUP BY ") + kOrderKey);
  append_ = prepare(
      "INSERT INTO dazazud(servsl, nvsl, linvsl, fvsl, codcli, codart, nomart, unidad, unialb, precio, pcoste) "
      "VALUES(?1, ?2, ?3, '20131220', 7, 'TORH-02', 'TORN. HEXAGONAL M6X30', 200, 0, 0.1148, 0.07)");
}

SqlitePeer::~SqlitePeer() {
  sqlite3_finalize(seek_);
  sqlite3_finalize(scan_);
  sqlite3_finalize(totals_);
  sqlite3_finalize(append_);
  sqlite3_close(db_);
}

void SqlitePeer::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is memory allocated by SQLite, so it is copied before being freed.
    const std::string message = error ? error : "error";
    sqlite3_free(error);
    throw std::runtime_error(message + " in " + sql);
  }
}

sqlite3_stmt* SqlitePeer::prepare(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
  return statement;
}

long SqlitePeer::rows() {
  sqlite3_stmt* count = prepare("SELECT COUNT(*) FROM dazazud");
  sqlite3_step(count);
  const long n = long(sqlite3_column_int64(count, 0));
  sqlite3_finalize(count);
  return n;
}

double SqlitePeer::seek(const std::string& key) {
  // SQLITE_STATIC means no copy is made; the key has to stay alive and unchanged until the step is
  // done.
  sqlite3_bind_text(seek_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  const double nvsl = sqlite3_step(seek_) == SQLITE_ROW ? sqlite3_column_double(seek_, 0) : -1e9;
  sqlite3_reset(seek_);
  return nvsl;
}

double SqlitePeer::scan() {
  double sum = 0;
  while (sqlite3_step(scan_) == SQLITE_ROW) {
    // Using all four columns in the sum makes SQLite deliver each one; the text column counts by
    // its length in bytes.
    sum += double(sqlite3_column_bytes(scan_, 0)) + sqlite3_column_double(scan_, 1) +
           sqlite3_column_double(scan_, 2) + sqlite3_column_double(scan_, 3);
  }
  sqlite3_reset(scan_);
  return sum;
}

long SqlitePeer::order_totals() {
  long orders = 0;
  while (sqlite3_step(totals_) == SQLITE_ROW) {
    for (int column = 0; column < 6; ++column)
      if (sqlite3_column_type(totals_, column) != SQLITE_NULL) sqlite3_column_text(totals_, column);
    ++orders;
  }
  sqlite3_reset(totals_);
  return orders;
}

void SqlitePeer::append(const std::string& series, int number, int line) {
  sqlite3_bind_text(append_, 1, series.data(), int(series.size()), SQLITE_STATIC);
  sqlite3_bind_int(append_, 2, number);
  sqlite3_bind_int(append_, 3, line);
  if (sqlite3_step(append_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  sqlite3_reset(append_);
}

}  // namespace dz::bench
