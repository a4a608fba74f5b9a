// The dates of a walk's records, read from a date field as stored
// ("YYYYMMDD") and decoded again only when the stored text differs from the
// record before's: the lines of one order, or an extract in date order,
// mostly repeat the date of the line before them.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/date.h"

namespace dz {

class StoredDateReader {
 public:
  // Date::from_dtos(stored).
  Date read(std::string_view stored) {
    if (stored != stored_) {
      stored_.assign(stored);
      date_ = Date::from_dtos(stored);
    }
    return date_;
  }

 private:
  std::string stored_ = std::string(1, '\0');  // no stored text: the first read decodes
  Date date_;
};

}  // namespace dz
