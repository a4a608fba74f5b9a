// The payment-terms dialog: the user puts a payment code together from four
// choices (method of payment, number of instalments, days to the first due
// date, days between later due dates) instead of typing its digits.
//
// It follows the look-up convention: on "Aceptar" it writes the code into
// the caller's code control and its text into the caller's text control
// (only when the caller's form has one of that name); "Cancelar" and the
// close box write nothing.
#pragma once

#include <string_view>

#include "common/program.h"

namespace dz {

// Opens the modal dialog `WinFpago` on `code` and returns once it is
// closed. The code control of `form` is required.
void FPAGO(Program& p, long code, std::string_view form, std::string_view code_control,
           std::string_view text_control);

// The dialog's handlers, bound by FPAGO. A change of any group makes the
// code from the four groups (0 for "Contado") and shows it with its text.
void FPAGO_VER(window::Kit& kit);
// "Aceptar": the dialog's code and its text to the caller, then closes.
void FPAGO_TERMINAR(window::Kit& kit, std::string_view form, std::string_view code_control,
                    std::string_view text_control);

}  // namespace dz
