/*
 * Turns a keyword into a group number of CODIGOS and reads the name of one code in that group.
 * CODIGOS_MOSTRAR relies on CODE_GROUP for the number that goes into its search key.
 */
#include "lookups/code_names.h"

#include "common/current_area_guard.h"
#include "common/table_opening.h"
#include "data/codigos.h"
#include "platform/base/text.h"

namespace dz {

namespace {

struct GroupWord {
  const char* word;
  const char* title;
};

// A row's index is the group number that goes into the key, so reordering the rows would make
// keywords read another group's codes: "Transporte" matches the last row and gives 7.
constexpr GroupWord kGroups[] = {
    {"VEND", "Vendedores"},    {"ZONA", "Zonas"},
    {"RUTA", "Rutas"},         {"ACTI", "Actividades"},
    {"REPR", "Representadas"}, {"CODI", "Codigos de ventas"},
    {"FAMI", "Familias de articulos"}, {"TRAN", "Transportistas"},
};

}  // namespace

CodeGroup CODE_GROUP(std::string_view keyword) {
  const std::string word = upper(keyword);
  for (int group = 0; group < int(std::size(kGroups)); ++group)
    if (starts_with(word, kGroups[group].word)) return {group, kGroups[group].title};
  return {0, std::string(keyword)};
}

std::string CODIGOS_MOSTRAR(Program& p, std::string_view keyword, double code) {
  const int group = CODE_GROUP(keyword).number;
  const CurrentAreaGuard current_area(p.tables);
  std::string name;
  if (tables::Area* codes = ABRIRDBF(p, "CODIGOS", data::kCodeKeyOrder)) {
    const bool found = codes->seek(Value(data::code_key(group, code)));
    if (code == 0) name = "";
    else if (!found) name = "Codigo no dado de alta";
    else name = codes->text("NOMCOD");
  }
  return name;
}

}  // namespace dz
