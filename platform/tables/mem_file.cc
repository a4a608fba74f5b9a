/*
 * Converts memory variables between a byte image of the whole file and MemVariable values.
 * Restoring loads the file into one string and walks it with an offset that moves past a header,
 * then past the value whose size the header implies. Saving builds the same layout in a string and
 * creates the file only when every variable has been encoded, so a variable that is refused leaves
 * an existing file untouched.
 */
#include "platform/tables/mem_file.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/tables/os_file.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr size_t kEntryHeader = 32;
constexpr size_t kNameBytes = 11;
constexpr size_t kMaxName = 10;
// Set on the type letter on disk and masked off when reading: 'C' (0x43) is stored as 0xC3.
constexpr unsigned char kTypeBit = 0x80;

double get_double(const char* bytes) {
  unsigned char le[8];
  std::memcpy(le, bytes, 8);
  uint64_t bits = 0;
  // Assembles the value from its lowest byte upwards in significance, so the result does not
  // depend on the host's byte order; put_double is the inverse.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | le[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void put_double(std::string& out, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out += char(bits >> (8 * i) & 0xFF);
}

std::string read_whole_file(const std::string& path) {
  if (!file_exists(path)) throw TableError(path, "no existe el archivo de variables", 2);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TableError(path, "no se puede leer el archivo de variables", 5);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<MemVariable> restore_mem_file(const std::string& path) {
  const std::string bytes = read_whole_file(path);
  std::vector<MemVariable> variables;
  size_t at = 0;
  // The subtraction cannot wrap, because the offset only advances after the remaining size has
  // been checked. The single end byte written by save_mem_file is shorter than a header and ends
  // the loop.
  while (bytes.size() - at >= kEntryHeader) {
    const char* header = bytes.data() + at;
    at += kEntryHeader;
    MemVariable v;
    v.name.assign(header, strnlen(header, kMaxName));
    const char type = char(uint8_t(header[11]) & ~kTypeBit);
    const uint32_t low = uint8_t(header[16]), high = uint8_t(header[17]);
    size_t value_size;
    switch (type) {
      // Low byte first: 0x2C and 0x01 give 300 bytes, the closing zero byte included.
      case 'C': value_size = low | high << 8; break;
      case 'N':
      case 'D':
      case 'T': value_size = 8; break;
      case 'L': value_size = 1; break;
      default: continue;  // no value: the next header follows
    }
    if (bytes.size() - at < value_size) break;
    const char* value = bytes.data() + at;
    at += value_size;
    switch (type) {
      case 'C': {
        size_t length = value_size;
        if (length > 0 && value[length - 1] == '\0') --length;
        v.value = Value(std::string(value, length));
        break;
      }
      case 'N':
        v.value = Value(get_double(value));
        v.width = int(low);
        v.decimals = int(high);
        break;
      case 'D': {
        double jdn = get_double(value);
        // The range is tested before the cast, since converting NaN or an oversized double to
        // int32_t is undefined. The 0.0 saved for an empty date fails the test and comes back as
        // an empty date.
        v.value = Value(std::isfinite(jdn) && jdn >= 1 && jdn < 1e8 ? Date::from_jdn(int32_t(jdn)) : Date());
        break;
      }
      case 'L': v.value = Value(value[0] != 0); break;
      default: break;  // date-time: read, without a value of ours
    }
    variables.push_back(std::move(v));
  }
  return variables;
}

void save_mem_file(const std::string& path, const std::vector<MemVariable>& variables) {
  std::string out;
  for (const auto& v : variables) {
    std::string header(kEntryHeader, '\0');
    if (v.name.empty() || v.name.size() > kMaxName)
      throw TableError(path, "nombre de variable no valido: \"" + v.name + "\"");
    std::memcpy(header.data(), v.name.data(), std::min(v.name.size(), kNameBytes - 1));
    std::string value;
    char type;
    switch (v.value.kind()) {
      case Value::Kind::Text:
        type = 'C';
        value = v.value.text() + '\0';
        // The terminator counts towards the 16-bit length, so the longest text that fits is 65534
        // bytes.
        if (value.size() > 0xFFFF) throw TableError(path, "texto demasiado largo en la variable " + v.name);
        header[16] = char(value.size() & 0xFF);
        header[17] = char(value.size() >> 8);
        break;
      case Value::Kind::Number:
        type = 'N';
        put_double(value, v.value.number());
        header[16] = char(v.width);
        header[17] = char(v.decimals);
        break;
      case Value::Kind::Date:
        type = 'D';
        put_double(value, v.value.date().empty() ? 0.0 : double(v.value.date().jdn()));
        break;
      case Value::Kind::Logical:
        type = 'L';
        value = std::string(1, v.value.logical() ? '\1' : '\0');
        break;
      default: throw TableError(path, "la variable " + v.name + " no tiene valor que guardar");
    }
    header[11] = char(uint8_t(type) | kTypeBit);
    out += header;
    out += value;
  }
  out += char(0x1A);
  auto file = OsFile::create(path);
  file->write_at(0, out.data(), out.size());
}

}  // namespace dz::tables
