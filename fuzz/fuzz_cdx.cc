// Compound index files: opening any bytes as one, then every tag used.
#include "fuzz/fuzz_index.h"
#include "fuzz/fuzz_input.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/key_order.h"
#include "platform/tables/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dz::tables;
  const std::string path = dz::fuzz::input_file("F.CDX", data, size);
  try {
    for (auto& order : open_cdx_file(path, dz::fuzz::seed_schema())) {
      require_engine_key_order(*order);
      dz::fuzz::use_order(*order);
    }
  } catch (const TableError&) {
  }
  return 0;
}
