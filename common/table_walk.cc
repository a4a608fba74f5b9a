#include "common/table_walk.h"

#include "common/table_opening.h"

namespace dz {

tables::Area* process_pending_keeping_place(Program& p, tables::Area* area, std::string_view table,
                                            int order, std::source_location caller) {
  const uint32_t record = area->recno();
  if (!p.kit.process_pending()) return area;
  area = ABRIRDBF(p, table, order, caller);
  if (area && area->recno() != record) area->go_to(record);
  return area;
}

}  // namespace dz
