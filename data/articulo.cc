/*
 * Builds the table definition on the first call and returns that same object afterwards; the
 * position of each tag sets its order number.
 */
#include "data/articulo.h"

namespace dz::data {

const TableDef& articulo_table() {
  static const TableDef table{
      "ARTICULO", "ARTICULO.DBF", "ARTICULO.CDX",
      {
          {"COD", 'C', 30, 0},
          {"ARTICULO", 'C', 40, 0},
          {"PRECIO", 'N', 16, 4},
          {"UNIDADES", 'N', 16, 2},
          {"PCOSTE", 'N', 16, 4},
          {"RESERVA", 'N', 16, 2},
      },
      {
          {"COD", "COD"},
          {"NOMBRE", "ARTICULO"},
      }};
  return table;
}

}  // namespace dz::data
