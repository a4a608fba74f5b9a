#include "orders/reservations.h"

#include "orders/stored_text.h"
#include "platform/base/rounding.h"
#include "platform/base/text.h"

namespace dz {

ReservationMoves::ReservationMoves(tables::Area& articles)
    : articles_(articles), code_width_(stored_text(articles, "COD", "").size()) {}

void ReservationMoves::add(std::string_view code, double units) {
  const std::string wanted = rtrim(code);
  // Padded to the field's width, the seek finds only that very code; a code
  // longer than the field is no article's.
  if (wanted.size() > code_width_ || !articles_.seek(Value(pad_right(wanted, code_width_)))) return;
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
