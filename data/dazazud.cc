/*
 * Describes the order-line table in one static object. fin_table() copies its schema, so a field
 * added or changed here also changes the listing's extract.
 */
#include "data/dazazud.h"

namespace dz::data {

const TableDef& dazazud_table() {
  // STR pads the number with blanks on the left: series A with 123 gives "A1   123", and -5 gives
  // "A0    -5". The "0" files a series' negative numbers before the others.
  static const TableDef table{
      "DAZAZUD", "DAZAZUD.DBF", "DAZAZUD.CDX",
      {
          {"SERVSL", 'C', 1, 0},
          {"NVSL", 'N', 6, 0},
          {"LINVSL", 'N', 6, 0},
          {"FVSL", 'D', 8, 0},
          {"FENT", 'D', 8, 0},
          {"CODCLI", 'N', 6, 0},
          {"CODART", 'C', 30, 0},
          {"NOMART", 'C', 30, 0},
          {"UNIDAD", 'N', 16, 2},
          {"UNIALB", 'N', 16, 2},
          {"PRECIO", 'N', 16, 4},
          {"PCOSTE", 'N', 16, 4},
          {"DESCUENTO", 'N', 6, 2},
          {"IVA", 'N', 6, 2},
          {"REQ", 'N', 6, 2},
          {"ACTA", 'N', 16, 2},
          {"VEND", 'N', 4, 0},
          {"COMIVEN", 'N', 6, 2},
          {"SEROFE", 'C', 1, 0},
          {"NOFE", 'N', 6, 0},
          {"LINOFE", 'N', 6, 0},
          {"TRANSP", 'C', 30, 0},
          {"BULTOS", 'N', 5, 0},
          {"FPAGO", 'N', 4, 0},
          {"DPAGO", 'N', 4, 0},
          {"PERSON", 'C', 30, 0},
          {"NEMP", 'N', 3, 0},
          {"CODIGOS", 'C', 10, 0},
      },
      {
          {"SERNUM", "SERVSL+IIF(NVSL<0,\"0\",\"1\")+STR(NVSL,6)"},
      }};
  return table;
}

}  // namespace dz::data
