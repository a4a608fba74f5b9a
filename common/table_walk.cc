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

CompanionTable::CompanionTable(Program& p, std::string_view table, int order, std::source_location caller)
    : p_(p), table_(table), order_(order), caller_(caller) {}

tables::Area* CompanionTable::get() {
  reopened_ = !area_ || opened_at_ != p_.kit.pending_looks();
  if (reopened_) {
    area_ = ABRIRDBF(p_, table_, order_, caller_);
    opened_at_ = p_.kit.pending_looks();
  }
  return area_;
}

}  // namespace dz
