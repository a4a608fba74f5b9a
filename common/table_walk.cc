/*
 * Runs the window messages first and only then reopens and repositions the table, so callers must
 * go on with the returned area, not an earlier pointer.
 */
#include "common/table_walk.h"

#include "common/table_opening.h"

namespace dz {

tables::Area* process_pending_keeping_place(Program& p, std::string_view table, int order,
                                            uint32_t record, std::source_location caller) {
  p.kit.process_pending();
  tables::Area* area = ABRIRDBF(p, table, order, caller);
  if (area && area->recno() != record) area->go_to(record);
  return area;
}

}  // namespace dz
