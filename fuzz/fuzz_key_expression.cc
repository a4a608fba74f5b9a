// Key expressions: compiling any text over the seed table's fields, then
// evaluating it on a record and on a blank one.
#include "fuzz/fuzz_input.h"
#include "platform/tables/key_expression.h"
#include "platform/tables/table_error.h"

namespace {

class BlankRecord : public dz::tables::RecordSource {
 public:
  dz::Value field_value(size_t) const override { return dz::Value(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dz::tables;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    KeyExpression expression = KeyExpression::compile(text, dz::fuzz::seed_schema(), "F.CDX");
    expression.evaluate(dz::fuzz::SampleRecord());
    expression.evaluate(BlankRecord());
  } catch (const TableError&) {
  }
  return 0;
}
