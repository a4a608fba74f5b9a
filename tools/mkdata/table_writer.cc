/*
 * Packs records into one buffer of fixed-length slots and appends them to the table a block at a
 * time. Call finish after the last add: the destructor does not flush, so a last partial block
 * would stay unwritten.
 */
#include "tools/mkdata/table_writer.h"

#include "platform/tables/field_codec.h"
#include "platform/tables/table_error.h"

namespace dz::tools {
namespace {

constexpr uint32_t kRecordsPerWrite = 4096;

}  // namespace

TableWriter::TableWriter(const std::string& path, const tables::Schema& schema) {
  tables::DbfTable::create(path, schema);
  table_ = tables::DbfTable::open(tables::OsFile::open(path));
  blank_ = table_->blank_record();
  buffer_.reserve(size_t(kRecordsPerWrite) * table_->record_length());
}

TableWriter::~TableWriter() = default;

void TableWriter::add(const SampleRecord& record) {
  const size_t start = buffer_.size();
  // Appending the table's blank record gives the new slot its full length, so the mark and the
  // fields can be encoded in place at their offsets.
  buffer_ += blank_;
  char* out = buffer_.data() + start;
  out[0] = record.deleted ? tables::kDeletedMark : tables::kActiveMark;
  const tables::Schema& schema = table_->schema();
  for (size_t i = 0; i < schema.size(); ++i) {
    if (!tables::encode_field(schema[i], record.values[i], out + table_->field_offset(i)))
      throw tables::TableError(table_->path(), "valor no valido para el campo " + schema[i].name);
  }
  if (++buffered_ == kRecordsPerWrite) flush();
}

void TableWriter::flush() {
  if (buffered_ == 0) return;
  table_->append_records(buffer_.data(), buffered_);
  buffer_.clear();
  buffered_ = 0;
}

uint32_t TableWriter::finish() {
  flush();
  return table_->record_count();
}

}  // namespace dz::tools
