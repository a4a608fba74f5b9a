/*
 * Nets the unit changes of a save per article record, so that write() locks and rewrites an
 * article once however many lines name it.
 */
#include "orders/reservations.h"

#include "platform/base/rounding.h"
#include "platform/base/text.h"

namespace dz {

void ReservationMoves::add(std::string_view code, double units) {
  if (!articles_.seek(Value(code))) return;
  units_by_record_[articles_.recno()] += units;
}

std::vector<ReservationChange> ReservationMoves::write() {
  std::vector<ReservationChange> refused;
  for (const auto& [record, units] : units_by_record_) {
    if (rounded(units, 2) == 0) continue;  // as many given back as reserved
    articles_.go_to(record);
    if (!articles_.lock_record()) {
      refused.push_back({rtrim(articles_.text_view("COD")), units});
      continue;
    }
    articles_.replace("RESERVA", Value(articles_.number("RESERVA") + units));
    articles_.unlock();
  }
  // Refused changes are forgotten too: the returned list is their only record, and a second
  // write() applies nothing twice.
  units_by_record_.clear();
  return refused;
}

}  // namespace dz
