#include "common/carriers.h"

#include <optional>
#include <source_location>

#include "common/current_area_guard.h"
#include "common/number_format.h"
#include "common/table_opening.h"
#include "data/codigos.h"
#include "platform/base/text.h"

namespace dz {
namespace {

// The field of carrier `number`'s record; nothing when it is not found or
// the table could not be opened.
std::optional<std::string> carrier_field(Program& p, double number, std::string_view field,
                                         const std::source_location& caller) {
  tables::Session& tables = p.tables;
  const CurrentAreaGuard current_area(tables);
  tables::Area* codes = tables.area("CODIGOS");
  const bool opened_here = !codes;
  if (codes) {
    tables.select(codes);
  } else {
    codes = ABRIRDBF(p, "CODIGOS", {.sharing = "Exclusive"}, caller);
  }
  std::optional<std::string> value;
  if (codes) {
    // The key is numeric: a work area left in another order is searched by
    // the key all the same, and left in its order.
    const int order = codes->order();
    codes->set_order(data::kCodeKeyOrder);
    if (codes->seek(Value(data::code_key(data::kCarrierGroup, number)))) value = codes->text(field);
    codes->set_order(order);
    if (opened_here) tables.close(codes);
  }
  return value;
}

}  // namespace

std::string NOM_AGENCIA(Program& p, std::string_view carrier) {
  constexpr size_t kWidth = 30;
  const double number = number_at_start(carrier);
  if (number == 0) return starts_with(carrier, std::string(15, ' ')) ? std::string(kWidth, ' ') : pad_right(carrier, kWidth);
  const auto name = carrier_field(p, number, "NOMCOD", std::source_location::current());
  return pad_right(name ? *name : ltrim(carrier), kWidth);
}

std::string TEL_AGENCIA(Program& p, std::string_view carrier) {
  constexpr size_t kWidth = 12;
  const double number = number_at_start(carrier);
  if (number == 0) return std::string(kWidth, ' ');
  const auto phone = carrier_field(p, number, "TEL1", std::source_location::current());
  return phone ? pad_right(ltrim(*phone), kWidth) : std::string(kWidth, ' ');
}

}  // namespace dz
