#include "orders/stored_text.h"

#include "platform/tables/field_codec.h"
#include "platform/tables/table_error.h"

namespace dz {

std::string stored_text(const tables::Area& area, std::string_view field, std::string_view text) {
  const auto index = area.field_index(field);
  const std::string quoted = "\"" + std::string(field) + "\"";
  if (!index) throw tables::TableError(area.full_file_name(), "no existe el campo " + quoted);
  const tables::FieldDef& def = area.schema()[*index];
  std::string stored(static_cast<size_t>(def.width), ' ');
  if (def.type != 'C' || !tables::encode_field(def, Value(std::string(text)), stored.data()))
    throw tables::TableError(area.full_file_name(), "el campo " + quoted + " no es de caracteres");
  return stored;
}

}  // namespace dz
