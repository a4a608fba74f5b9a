// The VAT and equivalence-surcharge percentages of a customer's VAT class,
// from the rate file K_IVA.MEM of the data folder.
#pragma once

#include <string_view>

#include "common/program.h"

namespace dz {

// The VAT percentage of the class when `what` begins with "IVA", its
// surcharge percentage otherwise: classes 0 and 2 take K_IVA21 and no
// surcharge, class 3 K_IVA21 and K_IVA22, every other class 0 and 0. The
// file is read afresh on every call; a missing file, or a rate the class
// needs that it does not hold as a number, is a run-time error (the answer
// is then 0).
double TC_IVA(Program& p, double vat_class, std::string_view what);

}  // namespace dz
