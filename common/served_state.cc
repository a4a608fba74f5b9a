/*
 * Folds an order's lines into one delivery state and words that state for display.
 */
#include "common/served_state.h"

#include <string>
#include <vector>

namespace dz {

int VSL_SERVI2(int state, double ordered, double delivered) {
  if (ordered != delivered) {
    // A pending line after a served one (state 3) gives 2, not 1.
    if (delivered == 0) return state <= 1 ? 1 : 2;  // nothing delivered
    return 2;                                        // partly delivered
  }
  // Served lasts only while no earlier line was pending or partial: 5 of 5 after a pending line
  // gives 2.
  if (delivered != 0) return state == 1 || state == 2 ? 2 : 3;  // fully delivered
  return state;                                                 // empty line
}

TextOrList VSL_SERVI(int state, int mode, bool goods_received) {
  if (mode == 2)
    return std::vector<std::string>{"Pendiente", "Parte", goods_received ? "Recibido" : "Servido"};
  if (mode > 2) return {};
  const bool short_form = mode == 0;
  switch (state) {
    case 1: return short_form ? "NO   " : "Pend.";
    case 2: return short_form ? "PARTE" : "Parte";
    case 3: return short_form ? "   SI" : goods_received ? "Recib." : "Serv.";
  }
  return "     ";
}

}  // namespace dz
