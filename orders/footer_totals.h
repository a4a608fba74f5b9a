// The footer of the order form: the sum of the line totals, the discount,
// the taxable base, VAT, surcharge, the order total and the margin as an
// amount and a percent, blue when the margin is not negative and red when it is.
#pragma once

#include <string_view>

#include "common/program.h"

namespace dz {

// Mode "TODO" first recomputes every row's total and the two running sums
// (T_Suma, T_SumCoste) from the grid; any other mode ("PIE") recomputes the
// footer alone from the running sums as they stand. Each amount is rounded
// to 2 decimals and read back as shown before the next one is made of it.
void VSLDAT_SUMAS(Program& p, std::string_view mode);

}  // namespace dz
