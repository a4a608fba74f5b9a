// The dates of a walk's records, read from a date field as stored
// ("YYYYMMDD") and decoded again only when the stored text differs from the
// record before's: the lines of one order, or an extract in date order,
// mostly repeat the date of the line before them.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/date.h"
#include "platform/tables/area.h"

namespace dz {

class StoredDateReader {
 public:
  // The date the record's field holds; a field of another type than a
  // date holds none.
  Date read(const tables::Area& record, size_t field) {
    if (record.schema()[field].type != 'D') return Date();
    const std::string_view stored = record.field_text(field);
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
