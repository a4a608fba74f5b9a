// A carrier's name and telephone from the code table CODIGOS (group 7: the
// carrier numbered n has the key 7000 + n), given the carrier field of a
// customer or order: a carrier number, or a free text.
//
// CODIGOS is read where it is open; otherwise it is opened exclusively for
// the look-up and closed again. The current work area is the same afterwards.
#pragma once

#include <string>
#include <string_view>

#include "common/program.h"

namespace dz {

// 30 characters: the carrier's name when the text starts with a carrier
// number that is found; the text without leading blanks when it is not
// found; the text itself when it starts with no number (blanks when it
// starts with 15 of them).
std::string NOM_AGENCIA(Program& p, std::string_view carrier);

// 12 characters: the carrier's telephone without leading blanks, or blanks
// when the text starts with no carrier number or the carrier is not found.
std::string TEL_AGENCIA(Program& p, std::string_view carrier);

}  // namespace dz
