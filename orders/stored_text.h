// A text as a character field of a table stores it.
#pragma once

#include <string>
#include <string_view>

#include "platform/tables/area.h"

namespace dz {

// `text` cut to the width of the area's character field `field` the way the
// table engine cuts a longer text, and padded with blanks to that width.
// TableError when the table has no such field or it does not hold text.
std::string stored_text(const tables::Area& area, std::string_view field, std::string_view text);

}  // namespace dz
