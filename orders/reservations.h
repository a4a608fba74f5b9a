// The units that stored orders reserve on their articles (ARTICULO field
// RESERVA): the changes a save makes, gathered per article and written
// under each article's record lock.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/area.h"

namespace dz {

struct ReservationChange {
  std::string code;  // the article's code, trailing blanks removed
  double units = 0;  // reserved (above 0) or given back (below 0)
};

class ReservationMoves {
 public:
  // `articles` is the article table in code order; TableError when it has
  // no character field COD.
  explicit ReservationMoves(tables::Area& articles);

  // Adds units to the reservation of the article whose code is `code`,
  // trailing blanks aside: the whole code, never an article whose code only
  // begins with it, so that what a save gives back of a stored line and
  // reserves again for it fall on the same article. A code that is no
  // article's (the free-line code "+") reserves nothing.
  void add(std::string_view code, double units);

  // Writes every article's change under its record lock, one attempt each;
  // answers the changes that were not made because another workstation
  // held the article.
  std::vector<ReservationChange> write();

 private:
  tables::Area& articles_;
  size_t code_width_;  // of COD
  std::map<uint32_t, double> units_by_record_;  // in record order
};

}  // namespace dz
