// The dates a clerk types into a date picker.
//
// A date picker shows its date as dd-mm-yyyy. What is typed stands for a
// date when it gives a day, a month and a four-digit year, in that order:
// either with one separator ("-", "/", ".", "," or a blank) after the day
// and after the month, and one or two digits for each of them ("5-3-2013",
// "05/03/2013"), or as eight digits without separators ("05032013"). A day
// the month does not have (31-02-2013) is no date: it is never moved to
// another one.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/date.h"

namespace dz::window {

// The text a date picker shows for a date.
std::string date_picker_text(Date date);
// The date a typed text stands for, or the empty date.
Date typed_date(std::string_view text);
// Whether a text can still become a date by typing on at its end: the
// characters a date picker's editor lets through.
bool begins_a_date(std::string_view text);

}  // namespace dz::window
