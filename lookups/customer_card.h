// The customer card: the non-modal window `WinCliDat` where customers are
// created, changed and deleted.
#pragma once

#include "common/program.h"

namespace dz {

// Opens the card on the customer of `code` (0 for a new customer), or
// brings the open card to the front unchanged; returns at once.
void CLIDAT(Program& p, double code);

}  // namespace dz
