/*
 * Finds a document's first due date by index and walks on from there, adding each date's distance
 * in days to the text. The search key follows the order the table stands in. A guard taken first
 * gives the caller its work area back.
 */
#include "common/stored_due_dates.h"

#include "common/current_area_guard.h"
#include "common/number_format.h"
#include "common/table_opening.h"
#include "platform/base/text.h"

namespace dz {
namespace {

// A whole number right-aligned in `width` characters; asterisks when it does
// not fit.
std::string right_aligned(double number, size_t width) {
  const std::string digits = plain_text(number, 0);
  return digits.size() > width ? std::string(width, '*') : pad_left(digits, width);
}

}  // namespace

std::string VENCIR(Program& p, double company, double document, Date date, std::string_view alias) {
  tables::Session& tables = p.tables;
  const CurrentAreaGuard current_area(tables);
  tables::Area* due_dates = tables.area(alias);
  if (due_dates) {
    tables.select(due_dates);
  } else {
    // The alias serves as the table's name too.
    due_dates = ABRIRDBF(p, alias);
  }
  std::string text = "VTO";
  if (due_dates) {
    const bool by_company = upper(due_dates->order_expression(due_dates->order())).find("NEMP") != std::string::npos;
    if (by_company) {
      // Company 1, document 234 seeks "1" padded to 5 characters followed by "234" padded to 10.
      due_dates->seek(Value(right_aligned(company, 5) + right_aligned(document, 10)));
    } else {
      due_dates->seek(Value(document));
    }
    for (; !due_dates->eof() && due_dates->number("NREG") == document && due_dates->number("NEMP") == company;
         due_dates->skip()) {
      // Only the bare "VTO" ends in "O", so the first number follows a point and later ones a
      // comma.
      text += text.ends_with("O") ? "." : ",";
      text += plain_text(due_dates->date("FVTO") - date);
    }
  }
  // Three characters or fewer means no due date was added.
  return text.size() <= 3 ? "CONTADO" : text + " DIAS";
}

}  // namespace dz
