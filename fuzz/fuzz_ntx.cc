// Single-key index files: opening any bytes as one, then using it.
#include "fuzz/fuzz_index.h"
#include "fuzz/fuzz_input.h"
#include "platform/tables/key_order.h"
#include "platform/tables/ntx_file.h"
#include "platform/tables/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dz::tables;
  const std::string path = dz::fuzz::input_file("F.NTX", data, size);
  try {
    auto order = open_ntx_file(path, dz::fuzz::seed_schema());
    require_engine_key_order(*order);
    dz::fuzz::use_order(*order);
  } catch (const TableError&) {
  }
  return 0;
}
