// The customer flags: a short packed text kept with each customer and order
// (1 carriage class, 2 copies, 3 VAT class, 4-8 discount percentage, further
// settings of the family's other programs after them), and the names of the
// VAT and carriage classes.
#pragma once

#include <string>
#include <string_view>

#include "common/text_or_list.h"

namespace dz {

// One setting read from or written into the flags, a class name, or the list
// of class names, by mode: "POR1" "POR2" "PORI" "POR3" "POR4" "POR5",
// "COP1" "COP3" "COP4", "IVA1" "IVA2" "IVA3" "IVA4" "IVA5", "DES1" "DES3"
// "DES4" (a mode text matches when it begins with one of them). The list
// modes ("POR5", "IVA5") give a list; an unknown mode gives one blank.
TextOrList CODCLI(std::string_view flags, double value, std::string_view mode);

std::string TIP_IVA(double vat_class);       // 7 characters
std::string TIP_PORTES(double carriage_class);  // 9 characters
// 1 for a name beginning with "DEB", 2 "PAG", 3 "REE" (case ignored), else 0.
int TIP_PORTESNOM(std::string_view name);

}  // namespace dz
