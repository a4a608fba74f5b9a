// The payment terms of a document written from the due dates stored for it
// in the due-dates table FACVTO (fields NEMP company, NREG document number,
// FVTO due date; one record per due date, in index order).
#pragma once

#include <string>

#include "common/program.h"
#include "platform/base/date.h"

namespace dz {

// "VTO.30,60,90 DIAS": the days from `date` to each stored due date of the
// company's document; "CONTADO" when it has none, or when the table cannot be
// opened. The table is opened under `alias` when no work area holds it; the
// current work area is the same afterwards.
std::string VENCIR(Program& p, double company, double document, Date date, std::string_view alias = "FACVTO");

}  // namespace dz
