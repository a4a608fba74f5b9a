// The customer look-up: the modal window `WinBRcli1` listing the customers,
// through which a caller chooses one.
//
// The list opens in name order on the customer of the code given (or on the
// customer stored first when there is none) and shows code, name, town,
// telephone, fax and mobile. The search box moves the list as the user
// types: a text that begins with a number other than 0 finds that code in
// code order, any other text the name it begins in name order. "Localizar
// por" finds the next customer whose name, town or telephone numbers (as
// chosen beside it) hold the box's text. A click on the "Codigo" or "Nombre"
// header sorts the list by code or by name. A double-click or Enter on the
// list picks the selected customer: its code goes into the caller's key
// control, which must exist, and its name into the caller's text control
// when the caller's form has one of that name. Closing the window writes
// nothing. The table is only read, never locked; it stays open afterwards,
// in the order last used and on the customer picked.
#pragma once

#include <string_view>

#include "common/program.h"

namespace dz {

// Opens the look-up and returns once it is closed.
void BR_CLI1(Program& p, double code, std::string_view caller_form, std::string_view key_control,
             std::string_view text_control = "");

// The search box changed: the list moves to the first customer at or after
// the code, or the upper-cased name beginning, that the box holds; past
// every key it shows its first page with nothing selected.
void BUSCAR_BR_CLI1(Program& p);

// "Localizar por": the next customer after the selected one, in the order
// shown and wrapping once round the table, whose name (criterion 1), town
// (2) or telephone, fax or mobile (3) holds the box's text, trailing blanks
// dropped and letter case ignored. None: a stop box. An empty text does
// nothing.
void LOCALIZAR_BR_CLI1(Program& p);

// The pick: the caller's controls written from the selected customer as
// stored now (code 0 and an empty name for an empty list), the window
// closed.
void TERMINAR_BR_CLI1(Program& p, std::string_view caller_form, std::string_view key_control,
                      std::string_view text_control = "");

}  // namespace dz
