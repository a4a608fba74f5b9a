#include "lookups/customer_card.h"

namespace dz {

// The card window is not part of this build yet: opening it does nothing.
void CLIDAT(Program&, double) {}

}  // namespace dz
