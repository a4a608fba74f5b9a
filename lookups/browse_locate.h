// "Localizar" on a look-up's browse: the next record of the browse's table
// that a test accepts, once round the table.
#pragma once

#include <functional>

#include "platform/tables/area.h"
#include "platform/window/browse.h"
#include "platform/window/kit.h"

namespace dz {

// Visits the records of `area` in its active order from the one after the
// browse's selected record, going on from the first after the last, and
// ends after one full pass with the selected record itself (with no
// selection: from the first record to the last). The first record that
// `matches` accepts becomes the browse's selection. A pass without a match,
// an empty table included, ends with the stop box "No se ha localizado
// ningun registro". Pending window messages are processed once per visited
// record; when the browse's window is closed meanwhile the pass ends and
// touches nothing more.
void locate_next_record(window::Kit& kit, window::Browse& list, tables::Area& area,
                        const std::function<bool(const tables::Area&)>& matches);

}  // namespace dz
