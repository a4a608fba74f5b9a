// The family's older table openers, kept for the family's other programs.
//
// Each takes the table's name as given (no upper-casing, no ".DBF" removed),
// puts the folder in front of the table and index names as ABRIRDBF does,
// asks nothing and does not tell whether the table opened: a sharing
// violation only leaves the session's network-error flag set, and any other
// failure is a run-time error. Defaults as ABRIRDBF: index and alias the
// table's name, sharing "shared", folder RUTAEMPRESA. (ABRIRDBF2, for tables
// kept with single-key index files, is in single_key_opening.h.)
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "common/program.h"
#include "platform/base/value.h"

namespace dz {

// Opens the table into the work area `area` (the current one when null): an
// area elsewhere holding the alias is closed first, then whatever table the
// target holds, and the new table becomes current, shared when sharing is
// "shared", with its index file unless the index is "SIN_INDICE".
void ABRIRDBF1(Program& p, std::string_view table, std::optional<std::string> index = {},
               std::optional<std::string> alias = {}, std::optional<std::string> sharing = {},
               std::optional<std::string> folder = {}, tables::Area* area = nullptr,
               std::source_location caller = std::source_location::current());

// Opens the table shared, or exclusively when `exclusive` is given at all
// (whatever its value), in place of the alias's work area when it is open,
// with its index file unless the index is "SIN_INDICE".
void ABRIRDBF3(Program& p, std::string_view table, std::optional<std::string> index = {},
               std::optional<std::string> alias = {}, const Value& exclusive = Value(),
               std::optional<std::string> folder = {},
               std::source_location caller = std::source_location::current());

}  // namespace dz
