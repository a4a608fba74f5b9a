// What every harness shares: the schema of the seed table (the indexes are
// opened against it) and the input put into a file of its own, since the
// readers read files.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/value.h"
#include "platform/tables/field_def.h"

namespace dz::fuzz {

inline const tables::Schema& seed_schema() {
  static const tables::Schema schema = {
      {"SERVSL", 'C', 1, 0}, {"NVSL", 'N', 6, 0},   {"FVSL", 'D', 8, 0},
      {"NOMBRE", 'C', 30, 0}, {"PRECIO", 'N', 16, 4}, {"PAGADO", 'L', 1, 0},
  };
  return schema;
}

// The seed table's first record, for evaluating expressions.
class SampleRecord : public tables::RecordSource {
 public:
  Value field_value(size_t i) const override {
    switch (i) {
      case 0: return Value("A");
      case 1: return Value(123);
      case 2: return Value(Date::from_ymd(2013, 3, 5));
      case 3: return Value("Mu\xF1oz Garc\xED" "a");
      case 4: return Value(12.755);
      default: return Value(true);
    }
  }
};

// The input written to `name` in a folder of this process, made once.
inline std::string input_file(const char* name, const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "dz_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    static std::string made = pattern;
    std::atexit([] { std::filesystem::remove_all(made); });
    return pattern;
  }();
  const std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
  return path;
}

}  // namespace dz::fuzz
