/*
 * Describes the customer table in one static object, built on first use and shared by its callers.
 */
#include "data/clientes.h"

namespace dz::data {

const TableDef& clientes_table() {
  // The name key is upper-cased, so a text sought in order 2 must be upper-cased too. COD is
  // numeric, and order 1 takes a number.
  static const TableDef table{
      "CLIENTES", "CLIENTES.DBF", "CLIENTES.CDX",
      {
          {"COD", 'N', 6, 0},
          {"CLIENTE", 'C', 30, 0},
          {"DIRECCION", 'C', 30, 0},
          {"CODPOS", 'C', 5, 0},
          {"POBLACION", 'C', 30, 0},
          {"PROVINCIA", 'C', 30, 0},
          {"TEL1", 'C', 15, 0},
          {"FAX", 'C', 15, 0},
          {"MOVIL", 'C', 15, 0},
          {"CIF", 'C', 15, 0},
          {"EMAIL", 'C', 40, 0},
          {"CODIGOS", 'C', 20, 0},
          {"VEND", 'N', 4, 0},
          {"TRANSP", 'C', 30, 0},
          {"PAGO", 'N', 4, 0},
          {"DIAVTO", 'C', 4, 0},
      },
      {
          {"COD", "COD"},
          {"NOMBRE", "UPPER(CLIENTE)"},
      }};
  return table;
}

}  // namespace dz::data
