/*
 * Turns dates into Spanish texts and names, and reads texts back into dates. The writing functions
 * settle the kind of a Value first, then check that a number is whole and in range before it
 * becomes a table index, so a bad number cannot read outside a table. Reading goes the other way:
 * DIACAR replaces a month in letters by its number and, in the date modes, hands the joined text
 * to date_from_text, which applies the century window. Nothing here keeps state between calls.
 */
#include "common/dates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/base/text.h"

namespace dz {
namespace {

// A Sunday-first weekday less 1 indexes this directly; a Monday-first one does so modulo 7, as 7 %
// 7 = 0 is domingo.
constexpr const char* kDayNames[] = {  // Sunday-first
    "domingo", "lunes", "martes", "miercoles", "jueves", "viernes", "sabado"};
constexpr const char* kMonthNames[] = {"enero", "febrero", "marzo", "abril",
                                       "mayo", "junio", "julio", "agosto",
                                       "septiembre", "octubre", "noviembre", "diciembre"};
constexpr const char* kMonthNamesCapitalised[] = {
    "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
    "Septiembre", "Octubre", "Noviembre", "Diciembre"};
constexpr const char* kMonthNamesShort[] = {"Enero", "Febrero", "Marzo", "Abril",
                                            "Mayo", "Junio", "Julio", "Agosto",
                                            "Sept.", "Octubre", "Novbre.", "Dicbre."};
// DIACAR searches for these in upper-cased text; the index plus 1 is the month number, so the
// order matters.
constexpr const char* kMonthKeys[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                      "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

// Longest text any width or format may ask for.
constexpr double kMaxWidth = 65535;

// A width or format number as a count of characters; 0 when not positive.
size_t width_of(double n) {
  // Written as a negation so that NaN, which fails the comparison, gives 0 too.
  if (!(n > 0)) return 0;
  // The cap comes before the cast, as converting a double too large for size_t is undefined. 12.7
  // gives 12.
  return static_cast<size_t>(std::min(std::trunc(n), kMaxWidth));
}

// The kind code of a wrong argument, padded to a width that is a positive number.
std::string kind_code(const Value& offending, const Value& width) {
  if (!width.is_number()) return "";
  return pad_right(offending.kind_code(), width_of(width.number()));
}

// The name at position n (1-based) of a table, or "" when n is no whole number in range.
template <size_t N>
std::string name_at(const char* const (&names)[N], double n) {
  if (n >= 1 && n <= N && std::trunc(n) == n) return names[static_cast<int>(n) - 1];
  return "";
}

std::string two_digits(int n) {
  char buf[8];
  // The remainder lets a full year be passed as well: 2002 gives "02".
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

std::string four_digits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

// The text of a real date in a known format, or nothing for an unknown one.
std::optional<std::string> formatted(Date date, int format) {
  const std::string D = two_digits(date.day());
  const std::string M = two_digits(date.month());
  const std::string YYYY = four_digits(date.year());
  const std::string YY = two_digits(date.year());
  const std::string d = std::to_string(date.day());
  // The table lookups here need a real month and weekday, so DIA answers the empty date itself and
  // does not call this function for it.
  const std::string month = kMonthNames[date.month() - 1];
  const std::string weekday = kDayNames[date.weekday() - 1];
  const std::string mmm = month.substr(0, 3);
  const std::string ddd = weekday.substr(0, 3);
  switch (format) {
    case 5: return D + "-" + M;
    case 6: return D + "-" + mmm;
    case 61: return mmm + "-" + YY;
    case -10: return ddd + "," + D + "-" + mmm;
    case 8: return D + "-" + M + "-" + YY;
    case 9: return D + "-" + mmm + "-" + YY;
    case 10: return D + "-" + M + "-" + YYYY;
    case 11: return D + "-" + mmm + "-" + YYYY;
    case 12: return ddd + "," + D + "-" + M + "-" + YY;
    case 13: return ddd + "," + D + "-" + mmm + "-" + YY;
    // 18, 24 and 35 are the lengths these three formats reach with the longest names, and shorter
    // ones are padded up to them: "30 de septiembre de 2002" has 2 + 4 + 10 + 4 + 4 = 24
    // characters.
    case 18: return pad_right(d + "-" + month + "-" + YYYY, 18);
    case 24: return pad_right(d + " de " + month + " de " + YYYY, 24);
    case 35: return pad_right(weekday + ", " + d + " de " + month + " de " + YYYY, 35);
    case -6: return D + M + YY;
    case -8: return D + M + YYYY;
    // Year first with fixed widths makes these texts sort in date order.
    case -1008: return YYYY + M + D;
  }
  return std::nullopt;
}

// The pattern of DIANOM and MESNOM: a date stands for the number `part` gives.
template <size_t N>
std::string name_padded(const Value& x, const Value& width, double default_width,
                        int (Date::*part)() const, const char* const (&names)[N]) {
  if (!x.is_date() && !x.is_number()) return kind_code(x, width);
  const Value w = width.is_none() ? Value(default_width) : width;
  if (!w.is_number()) return "";
  const double n = x.is_date() ? (x.date().*part)() : x.number();
  // A number without a name, such as 13 for a month, gives blanks of the full width, since name_at
  // returns an empty text.
  return pad_right(name_at(names, n), width_of(w.number()));
}

std::vector<std::string> list_of(const char* const (&names)[12]) {
  return std::vector<std::string>(std::begin(names), std::end(names));
}

}  // namespace

std::string DIA(const Value& date, const Value& format) {
  const Value f = format.is_none() ? Value(10) : format;
  if (!date.is_date()) return kind_code(date, f);
  if (!f.is_number()) return "";
  const double number = f.number();
  // The sign only selects a format, so the width is the absolute value: format -8 with the empty
  // date gives 8 blanks.
  const std::string blanks(width_of(std::fabs(number)), ' ');
  // These tests must precede the cast to int below, which would drop a fraction and is undefined
  // for a double outside the range of int.
  if (date.date().empty() || std::trunc(number) != number || std::fabs(number) > kMaxWidth)
    return blanks;
  return formatted(date.date(), static_cast<int>(number)).value_or(blanks);
}

std::string DIANOM(const Value& date_or_weekday, const Value& width) {
  return name_padded(date_or_weekday, width, 9, &Date::weekday, kDayNames);
}

// Shifts Sunday-first to Monday-first: 1 (Sunday) becomes 7 and 2 (Monday) becomes 1. A value of
// another kind leaves n at 0 and so gives 0, as does a fraction or a number outside 1 to 7.
int DIANUM(const Value& date_or_weekday) {
  double n = 0;
  if (date_or_weekday.is_date()) n = date_or_weekday.date().weekday();
  if (date_or_weekday.is_number()) n = date_or_weekday.number();
  if (n == 1) return 7;
  if (n >= 2 && n <= 7 && std::trunc(n) == n) return static_cast<int>(n) - 1;
  return 0;
}

int DIASEM(const Value& date_or_weekday) { return DIANUM(date_or_weekday); }

std::string DIANUMNOM(double monday_first_weekday) {
  const double n = monday_first_weekday;
  if (n >= 1 && n <= 7 && std::trunc(n) == n) return kDayNames[static_cast<int>(n) % 7];
  return "";
}

std::string MESNOM(const Value& date_or_month, const Value& width) {
  return name_padded(date_or_month, width, 10, &Date::month, kMonthNames);
}

TextOrList MES(const Value& month_or_date, int mode) {
  if (mode == 1) return list_of(kMonthNamesCapitalised);
  if (mode == 2) return list_of(kMonthNamesShort);
  if (mode != 0 && mode != 3) return {};
  double month = month_or_date.is_date() ? month_or_date.date().month() : month_or_date.number();
  // Numbers past December wrap round the year: 14 gives 2, and 24 leaves remainder 0, which stands
  // for 12. Zero, negative numbers and fractions are not wrapped into a month and end as "ERROR".
  if (month > 12) {
    month = std::fmod(month, 12);
    if (month == 0) month = 12;
  }
  std::string name = name_at(kMonthNamesCapitalised, month);
  if (name.empty()) name = "ERROR";
  return mode == 3 ? pad_right(name, 10) : name;
}

Date date_from_text(std::string_view text, int century_window_start) {
  constexpr long kCap = 1000000;  // more than any field can hold
  long fields[3] = {0, 0, 0};     // day, month, year
  int field = 0;
  bool after_digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // Capping after each digit keeps a long run of digits from overflowing, since even 1000000 *
      // 10 + 9 fits in 32 bits, while a capped field still fails the range test below.
      fields[field] = std::min(fields[field] * 10 + (c - '0'), kCap);
      after_digit = true;
    } else if (after_digit) {
      // A field ends at the first non-digit after a digit, so leading or repeated separators open
      // no empty field. Whatever follows the year is ignored.
      if (field == 2) break;
      ++field;
      after_digit = false;
    }
  }
  long year = fields[2];
  if (year < 100) {
    // Places the year in the 100 years from the window's start. With a start of 1950, 50 gives
    // 1950, while 49 first gives 1949, which is too early, and becomes 2049.
    year += century_window_start / 100 * 100;
    if (year < century_window_start) year += 100;
  }
  if (fields[0] > 31 || fields[1] > 12 || year > 9999) return Date();
  return Date::from_ymd(static_cast<int>(year), static_cast<int>(fields[1]),
                        static_cast<int>(fields[0]));
}

Value DIACAR(const Settings& settings, std::string_view text, std::string_view mode) {
  std::string t(text);
  std::replace(t.begin(), t.end(), '/', '-');
  const size_t first_hyphen = t.find('-');
  const size_t last_hyphen = t.rfind('-');
  const std::string day = first_hyphen == std::string::npos ? "" : t.substr(0, first_hyphen);
  // Without a hyphen the whole text counts as the year and the day stays empty.
  const std::string year = last_hyphen == std::string::npos ? t : t.substr(last_hyphen + 1);
  std::string month = "00";
  const std::string upper_text = upper(t);
  // The key may stand anywhere in the text and the first match in calendar order wins:
  // "5/marzo/02" becomes "5-03-02". With no match the month stays "00".
  for (int m = 0; m < 12; ++m)
    if (upper_text.find(kMonthKeys[m]) != std::string::npos) {
      month = two_digits(m + 1);
      break;
    }
  const std::string joined = day + "-" + month + "-" + year;
  const std::string m = upper(mode);
  if (starts_with(m, "CAR")) return joined;
  if (starts_with(m, "DTOS")) return year + month + day;
  return date_from_text(joined, settings.century_window_start);
}

Date DIAINIMES(Date date) {
  if (date.empty()) return date;
  // Subtracting the day number lands on the last day of the month before, so one more day is the
  // 1st.
  return date - date.day() + 1;
}

Date DIAFINMES(Date date) {
  if (date.empty()) return date;
  return date - date.day() + Date::days_in_month(date.year(), date.month());
}

Date DIAMESMAS(Date date, double months) {
  // Less than one month, negative counts and NaN leave the date as it is.
  if (date.empty() || !(months >= 1)) return date;
  constexpr double kMonthsToYear9999 = 12.0 * 10000;
  if (months > kMonthsToYear9999) return Date();
  const int steps = static_cast<int>(months);
  // Counts months from year 0 so that division carries the year: 31 January 2002 plus 1 is 2002 *
  // 12 + 0 + 1 = 24025, which splits into year 2002 and month 2. The day is then cut to the length
  // of that month, giving 28 February.
  const int index = date.year() * 12 + (date.month() - 1) + steps;
  const int year = index / 12;
  const int month = index % 12 + 1;
  return Date::from_ymd(year, month, std::min(date.day(), Date::days_in_month(year, month)));
}

std::string DIACAMBIARFTO(std::string_view year_month_day) {
  std::string digits;
  for (char c : year_month_day)
    if (c != '-' && c != '/' && c != '.') digits += c;
  // The test avoids the exception substr throws for a start past the end. Missing parts come out
  // empty but the hyphens stay, so an empty text gives "--".
  auto part = [&digits](size_t from, size_t count) {
    return from < digits.size() ? digits.substr(from, count) : std::string();
  };
  return part(6, 2) + "-" + part(4, 2) + "-" + part(0, 4);
}

}  // namespace dz
