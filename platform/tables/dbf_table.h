// One DBF table file: its header, its fields and its records as bytes.
//
// Opening checks that the file is a table this engine can use: a header and
// field descriptors that fit the file, field types C N F D L M only, and a
// record count that the file size can hold; anything else is refused with a
// TableError naming the file (and the field). The record count is the one
// last read from the header; reread_record_count() fetches it afresh, since
// other processes append (from a view of the header shared with them, so
// that this costs no system call; a file cut short meanwhile by another
// program gives a TableError). Records are numbered from 1 and carry the
// deleted mark in their first byte.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/tables/field_def.h"
#include "platform/tables/os_file.h"
#include "platform/tables/shared_bytes.h"

namespace dz::tables {

inline constexpr char kActiveMark = ' ';
inline constexpr char kDeletedMark = '*';

class DbfTable {
 public:
  // Reads and checks the header of an open table file.
  static std::unique_ptr<DbfTable> open(std::shared_ptr<OsFile> file);
  // Writes an empty table with these fields (version 0x03, code page
  // Windows-1252); an existing file is replaced. Throws TableError for a
  // schema that cannot be stored.
  static void create(const std::string& path, const Schema& schema);
  // Writes an empty table with the header and fields of model; the new table
  // claims no structural index.
  static void create_like(const std::string& path, const DbfTable& model);

  const std::string& path() const { return file_->path(); }
  const std::shared_ptr<OsFile>& file() const { return file_; }
  const Schema& schema() const { return schema_; }
  uint32_t header_length() const { return header_length_; }
  uint32_t record_length() const { return record_length_; }
  size_t field_offset(size_t field) const { return offsets_[field]; }
  std::optional<size_t> field_index(std::string_view name) const;

  uint32_t record_count() const { return count_; }
  uint32_t reread_record_count();

  // A record of blanks, not deleted.
  std::string blank_record() const;
  // Reads records first .. first + n - 1 into out (n * record_length bytes);
  // returns how many whole records were there.
  uint32_t read_records(uint32_t first, uint32_t n, char* out) const;
  void write_record(uint32_t recno, const char* record);
  // Writes n records after the last one, the end-of-file mark after them, the
  // new count and today's date. The caller holds the header lock of a shared
  // table. Returns the number of the first record written.
  uint32_t append_records(const char* records, uint32_t n);

 private:
  DbfTable(std::shared_ptr<OsFile> file, std::string header);
  uint64_t record_offset(uint32_t recno) const {
    return header_length_ + uint64_t(recno - 1) * record_length_;
  }

  std::shared_ptr<OsFile> file_;
  std::string header_;  // the bytes before record 1
  SharedBytes head_;  // the first 32 bytes, for the date and the count
  Schema schema_;
  std::vector<size_t> offsets_;
  std::unordered_map<std::string, size_t> by_name_;
  uint32_t header_length_ = 0;
  uint32_t record_length_ = 0;
  uint32_t count_ = 0;
};

// The values of one record of a table, read from its stored bytes.
class StoredRecord : public RecordSource {
 public:
  StoredRecord(const DbfTable& table, std::string_view bytes) : table_(table), bytes_(bytes) {}
  Value field_value(size_t field) const override;

 private:
  const DbfTable& table_;
  std::string_view bytes_;
};

}  // namespace dz::tables
