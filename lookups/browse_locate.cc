#include "lookups/browse_locate.h"

namespace dz {

namespace {

// Moves the area onto the next record of its order, from the last back to
// the first; false when the table has no record left.
bool step_round(tables::Area& area) {
  area.skip(1);
  if (area.eof()) area.go_top();
  return !area.eof();
}

// The record the pass ends on: the selected one while it still stands,
// else the last, so that the pass begins at the first; 0 for an empty table.
uint32_t last_of_pass(window::Browse& list, tables::Area& area) {
  if (const long selected = list.value(); selected > 0) {
    area.go_to(static_cast<uint32_t>(selected));
    if (!area.eof() && !area.deleted()) return area.recno();
  }
  area.go_bottom();
  return area.eof() ? 0 : area.recno();
}

}  // namespace

void locate_next_record(window::Kit& kit, window::Browse& list, tables::Area& area,
                        const std::function<bool(const tables::Area&)>& matches) {
  window::Form& form = list.form();
  const uint32_t last = last_of_pass(list, area);
  // The record count bounds the pass should the last record vanish meanwhile.
  const uint32_t most_visits = last == 0 ? 0 : area.record_count();
  for (uint32_t visits = 0; visits < most_visits && step_round(area); ++visits) {
    const uint32_t record = area.recno();
    const bool found = matches(area);
    kit.process_pending();
    if (form.released()) return;
    if (found) {
      list.set_value(record);
      return;
    }
    if (record == last) break;
    if (area.recno() != record) area.go_to(record);  // the list was repainted meanwhile
  }
  kit.msg_stop("No se ha localizado ningun registro", "Stop");
}

}  // namespace dz
