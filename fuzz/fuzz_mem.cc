// Memory-variable files: restoring any bytes as one.
#include "fuzz/fuzz_input.h"
#include "platform/tables/mem_file.h"
#include "platform/tables/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dz::tables;
  try {
    restore_mem_file(dz::fuzz::input_file("F.MEM", data, size));
  } catch (const TableError&) {
  }
  return 0;
}
