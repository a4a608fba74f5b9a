// A browse's view of a table: the records of a work area in its active
// order, read through the area's own record pointer.
//
// The area is shared with the rest of the program: the browse moves its
// record pointer as it reads a page, and a change of the area's order shows
// at the next refresh. A record marked deleted (say, by another workstation
// after the page was read) counts as gone.
#pragma once

#include "platform/tables/area.h"
#include "platform/window/browse.h"

namespace dz {

class AreaBrowseSource : public window::BrowseSource {
 public:
  explicit AreaBrowseSource(tables::Area& area) : area_(area) {}

  tables::Area& area() const { return area_; }

  void go_top() override;
  long skip(long n) override;
  void go_to(long record) override;
  long record_number() override;
  bool at_end() override;

 private:
  tables::Area& area_;
};

}  // namespace dz
