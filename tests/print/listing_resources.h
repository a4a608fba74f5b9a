// The fonts and pen of the order-line listing, defined on a printer object:
// "ft10", "ft12", "ft18" (regular Times New Roman) and the thin black pen
// "p0"; "ft12" and "p0" selected.
#pragma once

#include "platform/print/printer.h"

namespace dz::print {

inline void define_listing_resources(Printer& prn) {
  prn.SetUnits(kMillimetres);
  prn.DefineFont("ft10", "times new roman", 10);
  prn.DefineFont("ft12", "times new roman", 12);
  prn.DefineFont("ft18", "times new roman", 18);
  prn.DefinePen("p0", PenStyle::Solid, 1, Colour{0, 0, 0});
  prn.SelectFont("ft12");
  prn.SelectPen("p0");
}

}  // namespace dz::print
