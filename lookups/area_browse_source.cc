#include "lookups/area_browse_source.h"

namespace dz {

void AreaBrowseSource::go_top() { area_.go_top(); }

long AreaBrowseSource::skip(long n) {
  if (at_end()) return 0;
  const long step = n > 0 ? 1 : -1;
  long moved = 0;
  while (moved != n) {
    area_.skip(step);
    if (step > 0 && area_.eof()) {  // past the last record: back onto it
      area_.skip(-1);
      break;
    }
    if (step < 0 && area_.bof()) break;  // stays on the first record
    moved += step;
  }
  return moved;
}

void AreaBrowseSource::go_to(long record) {
  if (record <= 0) return area_.go_to(area_.record_count() + 1);  // the end
  area_.go_to(static_cast<uint32_t>(record));
}

long AreaBrowseSource::record_number() { return at_end() ? 0 : static_cast<long>(area_.recno()); }

bool AreaBrowseSource::at_end() { return area_.eof() || area_.deleted(); }

}  // namespace dz
