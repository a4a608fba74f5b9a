#include "platform/tables/dbf_table.h"

#include <cstring>
#include <set>

#include "platform/base/date.h"
#include "platform/base/text.h"
#include "platform/tables/byte_order.h"
#include "platform/tables/field_codec.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr char kFieldsEnd = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr uint8_t kStructuralIndexFlag = 0x01;

// The header is kept in chars; the byte-order helpers take bytes.
const unsigned char* at(const char* p) { return reinterpret_cast<const unsigned char*>(p); }
unsigned char* at(char* p) { return reinterpret_cast<unsigned char*>(p); }

// Bytes 1-3 (last update) and 4-7 (record count) of the header.
void stamp(char* bytes_1_to_7, uint32_t count) {
  // The year is one byte counted from 1900, so 2024 is stored as 124. The pointer starts at header
  // byte 1, which puts the count, at index 3, on header byte 4.
  Date today = Date::today();
  bytes_1_to_7[0] = char(today.year() - 1900);
  bytes_1_to_7[1] = char(today.month());
  bytes_1_to_7[2] = char(today.day());
  put32(at(bytes_1_to_7 + 3), count);
}

// strchr also finds the terminating zero of its string, so a zero type byte has to be ruled out
// separately.
bool supported_type(char type) { return std::strchr("CNFDLM", type) != nullptr && type != '\0'; }

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The widths as one byte each, or (for character fields of more than 255
// bytes, as some writers store them) with the decimals byte as high byte.
bool widths_fit(std::vector<FieldDef>& fields, const std::string& header, uint32_t record_length) {
  // The total starts at 1 for the byte that precedes the fields in each record.
  auto sum = [&] {
    uint64_t total = 1;
    for (const auto& f : fields) total += uint64_t(f.width);
    return total;
  };
  if (sum() == record_length) return true;
  // Second reading, tried when the plain widths do not add up: bytes 16 and 17 form one
  // little-endian width, so 0x2C and 0x01 give 300. It changes the fields even when the sum still
  // fails, so the caller must drop them on false.
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type != 'C') continue;
    fields[i].width = int(get16(at(header.data() + kHeaderSize + i * kDescriptorSize + 16)));
    fields[i].decimals = 0;
  }
  return sum() == record_length;
}

void check_schema(const std::string& path, const Schema& schema) {
  if (schema.empty()) throw TableError(path, "una tabla necesita al menos un campo");
  std::set<std::string> names;
  for (const auto& f : schema) {
    // Names are compared in upper case, so two that differ only in case count as repeated, just as
    // they would collide in the lookup by name.
    std::string name = upper(f.name);
    auto bad = [&](const std::string& why) { throw TableError(path, "campo " + quoted(name) + ": " + why); };
    if (name.empty() || name.size() > 10) bad("el nombre debe tener de 1 a 10 caracteres");
    if (!names.insert(name).second) bad("nombre repetido");
    if (!supported_type(f.type)) bad(std::string("tipo '") + f.type + "' no admitido");
    bool numeric = f.type == 'N' || f.type == 'F';
    // 0 means that the type has no fixed width; its range is checked below.
    int expected = f.type == 'D' ? 8 : f.type == 'L' ? 1 : f.type == 'M' ? 10 : 0;
    if (expected && f.width != expected) bad("ancho " + std::to_string(f.width) + " no valido");
    if (f.type == 'C' && (f.width < 1 || f.width > 254)) bad("ancho " + std::to_string(f.width) + " no valido");
    if (numeric && (f.width < 1 || f.width > 20)) bad("ancho " + std::to_string(f.width) + " no valido");
    // Decimals leave room for the point and one digit before it: width 5 allows at most 3. Zero is
    // let through first, since a width of 1 would otherwise fail against a limit of -1.
    if (numeric && f.decimals != 0 && (f.decimals < 0 || f.decimals > 15 || f.decimals > f.width - 2))
      bad("decimales " + std::to_string(f.decimals) + " no validos");
    if (!numeric && f.decimals != 0) bad("solo los campos numericos llevan decimales");
  }
}

void write_empty_table(const std::string& path, const std::string& header) {
  auto file = OsFile::create(path);
  std::string bytes = header;
  bytes += kEndOfFile;
  file->write_at(0, bytes.data(), bytes.size());
}

}  // namespace

DbfTable::DbfTable(std::shared_ptr<OsFile> file, std::string header)
    : file_(std::move(file)), header_(std::move(header)), head_(file_, 0, kHeaderSize) {}

std::unique_ptr<DbfTable> DbfTable::open(std::shared_ptr<OsFile> file) {
  const std::string& path = file->path();
  std::string head(kHeaderSize, '\0');
  if (file->read_at(0, head.data(), kHeaderSize) < kHeaderSize)
    throw TableError(path, "el archivo es demasiado corto para ser una tabla (" + std::to_string(file->size()) +
                               " bytes)");
  // The size after the count: another process's append writes its records
  // before their count, so the records counted are within this size.
  const uint64_t size = file->size();
  const uint8_t version = uint8_t(head[0]);
  if (version == 0x02 || version == 0x04)
    throw TableError(path, "version de tabla " + std::to_string(version) + " no admitida");
  const uint32_t header_length = get16(at(head.data() + 8));
  const uint32_t record_length = get16(at(head.data() + 10));
  const uint32_t count = get32(at(head.data() + 4));
  if (header_length < kHeaderSize + 1 || header_length > size)
    throw TableError(path, "la cabecera (" + std::to_string(header_length) + " bytes) no cabe en el archivo (" +
                               std::to_string(size) + " bytes)");

  std::string header(header_length, '\0');
  file->read_at(0, header.data(), header_length);
  std::vector<FieldDef> fields;
  size_t at = kHeaderSize;
  for (; at < header_length && header[at] != kFieldsEnd; at += kDescriptorSize) {
    if (at + kDescriptorSize > header_length)
      throw TableError(path, "la descripcion de los campos no cabe en la cabecera");
    const char* d = header.data() + at;
    FieldDef field;
    field.name = upper(std::string(d, strnlen(d, 11)));
    field.type = d[11];
    field.width = uint8_t(d[16]);
    field.decimals = uint8_t(d[17]);
    if (!supported_type(field.type))
      throw TableError(path, "campo " + quoted(field.name) + ": tipo '" + std::string(1, field.type) +
                                 "' no admitido");
    if ((field.type == 'D' && field.width != 8) || (field.type == 'L' && field.width != 1) || field.width == 0)
      throw TableError(path, "campo " + quoted(field.name) + ": ancho " + std::to_string(field.width) +
                                 " no valido para el tipo " + std::string(1, field.type));
    fields.push_back(field);
  }
  if (at >= header_length) throw TableError(path, "falta el final de la descripcion de los campos");
  if (fields.empty()) throw TableError(path, "la tabla no tiene campos");
  if (!widths_fit(fields, header, record_length))
    throw TableError(path, "la longitud de registro (" + std::to_string(record_length) +
                               ") no coincide con los campos");
  if (header_length + uint64_t(count) * record_length > size)
    throw TableError(path, "el archivo no contiene los " + std::to_string(count) +
                               " registros que indica su cabecera (registros truncados)");

  std::unique_ptr<DbfTable> table(new DbfTable(std::move(file), std::move(header)));
  table->header_length_ = header_length;
  table->record_length_ = record_length;
  table->count_ = count;
  size_t offset = 1;
  for (const auto& f : fields) {
    table->by_name_.emplace(f.name, table->schema_.size());
    table->offsets_.push_back(offset);
    table->schema_.push_back(f);
    offset += size_t(f.width);
  }
  return table;
}

void DbfTable::create(const std::string& path, const Schema& schema) {
  check_schema(path, schema);
  const size_t header_length = kHeaderSize + schema.size() * kDescriptorSize + 1;
  std::string header(header_length, '\0');
  header[0] = 0x03;
  header[29] = 0x03;  // Windows-1252
  uint32_t record_length = 1;
  for (size_t i = 0; i < schema.size(); ++i) {
    const FieldDef& f = schema[i];
    char* d = header.data() + kHeaderSize + i * kDescriptorSize;
    std::string name = upper(f.name);
    std::memcpy(d, name.data(), name.size());
    d[11] = f.type;
    // The running length before this field's width is added is the field's offset: widths 10 and 8
    // give offsets 1 and 11, and a record of 19 bytes.
    put32(at(d + 12), record_length);
    d[16] = char(f.width);
    d[17] = char(f.decimals);
    record_length += uint32_t(f.width);
  }
  header[header_length - 1] = kFieldsEnd;
  // The length is stored in 16 bits. Checking here, before the write, means a refused schema
  // leaves no file behind.
  if (record_length > 0xFFFF) throw TableError(path, "los campos suman mas de 65535 bytes por registro");
  put16(at(header.data() + 8), uint16_t(header_length));
  put16(at(header.data() + 10), uint16_t(record_length));
  stamp(header.data() + 1, 0);
  write_empty_table(path, header);
}

void DbfTable::create_like(const std::string& path, const DbfTable& model) {
  std::string header = model.header_;
  header[28] = char(uint8_t(header[28]) & ~kStructuralIndexFlag);
  // The copied count belongs to the model. Left in place, it would make open refuse the new table
  // for missing records.
  stamp(header.data() + 1, 0);
  write_empty_table(path, header);
}

std::optional<size_t> DbfTable::field_index(std::string_view name) const {
  auto it = by_name_.find(upper(name));
  if (it == by_name_.end()) return std::nullopt;
  return it->second;
}

uint32_t DbfTable::reread_record_count() {
  count_ = head_.load32(4);
  return count_;
}

std::string DbfTable::blank_record() const { return std::string(record_length_, ' '); }

uint32_t DbfTable::read_records(uint32_t first, uint32_t n, char* out) const {
  // Gives the number of whole records read, which can be less than n at the end of the file; a
  // partial record is not counted. The caller provides room for n records.
  size_t got = file_->read_at(record_offset(first), out, size_t(n) * record_length_);
  return uint32_t(got / record_length_);
}

void DbfTable::write_record(uint32_t recno, const char* record) {
  file_->write_at(record_offset(recno), record, record_length_);
}

uint32_t DbfTable::append_records(const char* records, uint32_t n) {
  const uint32_t first = reread_record_count() + 1;
  std::string bytes(records, size_t(n) * record_length_);
  bytes += kEndOfFile;
  file_->write_at(record_offset(first), bytes.data(), bytes.size());
  count_ = first - 1 + n;
  char head[7];
  stamp(head, count_);
  head_.store(1, head, 3);
  head_.store32(4, count_);  // last, so a reader that sees the count finds the records
  return first;
}

Value StoredRecord::field_value(size_t field) const {
  // The index must be valid for the schema, as those from field_index are.
  const FieldDef& def = table_.schema()[field];
  return decode_field(def, bytes_.substr(table_.field_offset(field), size_t(def.width)));
}

}  // namespace dz::tables
