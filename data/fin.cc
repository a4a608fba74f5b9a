/*
 * Borrows the order-line fields; DTOS writes year, month, day, so text order is date order.
 */
#include "data/fin.h"

#include "data/dazazud.h"

namespace dz::data {

const TableDef& fin_table() {
  static const TableDef table{
      "FIN", "FIN.DBF", "FIN.CDX", dazazud_table().schema, {{"FIN", "DTOS(FVSL)"}}};
  return table;
}

}  // namespace dz::data
