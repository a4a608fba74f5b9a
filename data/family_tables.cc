/*
 * Gathers the addresses of static definitions, which stay valid while the program runs; FIN is not
 * among them.
 */
#include "data/family_tables.h"

#include "data/articulo.h"
#include "data/clientes.h"
#include "data/codigos.h"
#include "data/dazazud.h"

namespace dz::data {

const std::vector<const TableDef*>& family_tables() {
  static const std::vector<const TableDef*> tables{
      &dazazud_table(), &clientes_table(), &articulo_table(), &codigos_table()};
  return tables;
}

}  // namespace dz::data
