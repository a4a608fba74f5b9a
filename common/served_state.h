// How far an order has been delivered: 0 every line empty, 1 pending,
// 2 partly served, 3 served, accumulated over the order's lines from the
// units ordered and delivered; and the texts of those states.
#pragma once

#include "common/text_or_list.h"

namespace dz {

// The state after one more line; start an order at 0. The line order does
// not change the result.
int VSL_SERVI2(int state, double ordered, double delivered);

// Mode 0: "NO   ", "PARTE", "   SI"; mode 1 (and below 0): "Pend.", "Parte",
// "Serv."; other states five blanks. Mode 2: the list of the texts of states
// 1 to 3. Goods received say "Recib." and "Recibido" for served. Above 2: no result.
TextOrList VSL_SERVI(int state = 0, int mode = 0, bool goods_received = false);

}  // namespace dz
