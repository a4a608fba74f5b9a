// The groups of the code table CODIGOS (sellers, zones, routes, activities,
// represented firms, sales codes, article families, carriers) chosen by a
// keyword, and the name of one code of a group.
#pragma once

#include <string>
#include <string_view>

#include "common/program.h"

namespace dz {

struct CodeGroup {
  int number = 0;     // 0 sellers ... 7 carriers
  std::string title;  // the title of the group's look-up
};

// The group whose word ("VEND", "ZONA", "RUTA", "ACTI", "REPR", "CODI",
// "FAMI", "TRAN") the upper-cased keyword begins with. Any other keyword,
// and one of fewer than four letters, gives the sellers under the keyword
// itself as the title.
CodeGroup CODE_GROUP(std::string_view keyword);

// The name of `code` in the keyword's group, as stored (trailing blanks
// kept): "" for code 0, "Codigo no dado de alta" for a code not stored, and
// "" when the user gave up opening the table. The work area that was
// current stays current; CODIGOS is left in order 1 on the record found.
std::string CODIGOS_MOSTRAR(Program& p, std::string_view keyword, double code);

}  // namespace dz
