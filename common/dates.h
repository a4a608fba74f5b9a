// Dates as texts and Spanish day and month names.
//
// DIA writes a date in one of 16 numbered formats; DIANOM, DIANUMNOM, MESNOM
// and MES give day and month names; DIANUM and DIASEM give Monday-first
// weekday numbers; DIACAR reads a day-month-year text whose month is written
// in letters; DIAINIMES, DIAFINMES and DIAMESMAS move within and across
// months; DIACAMBIARFTO turns year-month-day into day-month-year.
//
// Weekday numbers taken in place of a date are Sunday-first (1 Sunday ...
// 7 Saturday). DIA, DIANOM and MESNOM answer an argument of the wrong kind
// with its kind code ("C", "N", "L", "U" for none given) padded to the width
// or format asked for; a missing width or format is an empty Value.
#pragma once

#include <string>
#include <string_view>

#include "common/settings.h"
#include "common/text_or_list.h"
#include "platform/base/date.h"
#include "platform/base/value.h"

namespace dz {

std::string DIA(const Value& date, const Value& format = Value());
std::string DIANOM(const Value& date_or_weekday, const Value& width = Value());
int DIANUM(const Value& date_or_weekday);
int DIASEM(const Value& date_or_weekday);
std::string DIANUMNOM(double monday_first_weekday = 0);
std::string MESNOM(const Value& date_or_month, const Value& width = Value());
// Modes 0 and 3: a name ("ERROR" for no month); 1 and 2: a list of 12 names;
// any other mode: no result.
TextOrList MES(const Value& month_or_date, int mode = 0);

// A date in the date modes, a text in the modes that begin with "CAR" or "DTOS".
Value DIACAR(const Settings& settings, std::string_view text, std::string_view mode = "DIA");
// Day, month and year read in that order from the digits of a text; a
// two-digit year falls in the century window. Empty when not a real date.
Date date_from_text(std::string_view text, int century_window_start);

// The empty date gives the empty date.
Date DIAINIMES(Date date);
Date DIAFINMES(Date date);
Date DIAMESMAS(Date date, double months = 1);
std::string DIACAMBIARFTO(std::string_view year_month_day);

}  // namespace dz
