// Table opening: every routine that reads or writes a table asks for it here
// first.
//
// ABRIRDBF makes sure the table is open under its alias, from its folder, in
// the requested sharing mode and with its compound index file, makes its work
// area the current one and sets the requested order. A table already open in
// that way is only selected (its record pointer stays), so the call is cheap
// enough to precede every access. A table opened or reopened stands at the
// first record of its index file's first order, or of its natural order
// without an index; one reopened for another file or sharing mode gets back
// the order it had.
//
// When another workstation's use forbids the open (a sharing violation), the
// user is asked whether to keep trying, for as long as the answer is Yes. Any other
// failure (a missing file or folder, access denied, a damaged file) is a
// run-time error. Either way a failed attempt leaves nothing open, and the
// answer is the work area, or nullptr when the table is not open (the user
// gave up, the current work area is then empty): the caller must not go on
// to use it.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "common/program.h"

namespace dz {

// The index name that asks for a table without index file.
inline constexpr std::string_view kNoIndex = "SIN_INDICE";
// The sharing argument of a shared open; any other text opens exclusively.
inline constexpr std::string_view kShared = "shared";

// What a caller may give besides the table's name; each left out takes its
// default.
struct OpenRequest {
  std::optional<std::string> index = {};    // index file name, no folder or extension: the table's name
  std::optional<std::string> alias = {};    // the table's name
  std::optional<std::string> sharing = {};  // "shared"
  std::optional<std::string> folder = {};   // RUTAEMPRESA; "" for none (the current folder)
  int order = -1;                           // -1 keeps the current order; 0 is the natural order
};

// The table's name loses its trailing blanks and a final ".DBF" and is
// upper-cased. The question names the calling routine and the line of the
// call.
tables::Area* ABRIRDBF(Program& p, std::string_view table, const OpenRequest& request = {},
                       std::source_location caller = std::source_location::current());
tables::Area* ABRIRDBF(Program& p, std::string_view table, int order,
                       std::source_location caller = std::source_location::current());

// The English name of an operating-system error code ("Sharing violation"
// for 32); "" for a code without one.
std::string ERROR_NOMBRE(int code);

}  // namespace dz
