/*
 * Defines the code lists once; the CLAVE expression must stay equal to code_key(), where group 7
 * and code 12 give 7012.
 */
#include "data/codigos.h"

namespace dz::data {

const TableDef& codigos_table() {
  static const TableDef table{
      "CODIGOS", "CODIGOS.DBF", "CODIGOS.CDX",
      {
          {"GRUPO", 'N', 2, 0},
          {"COD", 'N', 3, 0},
          {"NOMCOD", 'C', 30, 0},
          {"TEL1", 'C', 15, 0},
          {"MES1", 'N', 6, 2},
      },
      {
          {"CLAVE", "GRUPO*1000+COD"},
          {"NOMBRE", "UPPER(NOMCOD)"},
      }};
  return table;
}

}  // namespace dz::data
