// The family's opener of its older tables, kept with single-key (.NTX)
// index files.
//
// Like the other older openers it takes the table's name as given, asks
// nothing and does not tell whether the table opened: a sharing violation
// only leaves the session's network-error flag set, and any other failure is
// a run-time error.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "common/program.h"

namespace dz {

// Keeps the alias's work area, selected, when it holds the table from the
// folder; otherwise (closing an area of the alias that holds another file)
// opens the table exclusively in a new work area with the index files that
// its folder-and-name calls for, tested in this order:
//   "EMPCON" EMPC1; "EMP" EMP1; "APUNTES" APU1; "CUENTAS" CUE1, CUE2;
//   "FAC92" FAC1, FAC2; "ARTICULO" ART1, ART2; "ALBARAN" ALB1;
//   "CLIENTES" CLI1, CLI2; "REM" the index argument, its ".DBF" and what
//   follows made ".NTX"; "LIN" the index named like the table. A table
//   whose folder-and-name holds none of these words is not opened at all.
// Index and alias default to the table's name, the folder to none (the
// current folder); the sharing argument is taken and not used.
void ABRIRDBF2(Program& p, std::string_view table, std::optional<std::string> index = {},
               std::optional<std::string> alias = {}, std::optional<std::string> sharing = {},
               std::optional<std::string> folder = {},
               std::source_location caller = std::source_location::current());

}  // namespace dz
