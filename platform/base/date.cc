#include "platform/base/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace dz {
namespace {

struct Ymd {
  int year, month, day;
};

Ymd civil_from_jdn(int32_t jdn) {
  // Inverse of the integer JDN formula (Richards' algorithm).
  int64_t a = jdn + 32044;
  int64_t b = (4 * a + 3) / 146097;
  int64_t c = a - 146097 * b / 4;
  int64_t d = (4 * c + 3) / 1461;
  int64_t e = c - 1461 * d / 4;
  int64_t m = (5 * e + 2) / 153;
  int day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  // Here b counts centuries, d years within the century and m months from March, 0 to 11. m / 10
  // is 1 only for January and February, which brings them back to months 1 and 2 of the next year.
  int month = static_cast<int>(m + 3 - 12 * (m / 10));
  int year = static_cast<int>(100 * b + d - 4800 + m / 10);
  return {year, month, day};
}

}  // namespace

bool Date::is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::days_in_month(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && is_leap_year(year)) return 29;
  return days[month - 1];
}

Date Date::from_ymd(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month))
    return Date();
  // January and February count as months 10 and 11 of the year before, so that the leap day ends
  // the year. 29-02-2024 gives a = 1, yy = 6823, mm = 11 and day number 2460370.
  int a = (14 - month) / 12;
  int yy = year + 4800 - a;
  int mm = month + 12 * a - 3;
  int32_t jdn = day + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  return Date(jdn);
}

Date Date::today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return from_ymd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Date Date::from_dtos(std::string_view text) {
  if (text.size() < 8) return Date();
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  size_t pos = 0;
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < widths[p]; ++i, ++pos) {
      char c = text[pos];
      // Blanks end here too, so the eight spaces dtos() writes for an empty Date read back as
      // empty.
      if (c < '0' || c > '9') return Date();
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  return from_ymd(parts[0], parts[1], parts[2]);
}

int Date::year() const { return empty() ? 0 : civil_from_jdn(jdn_).year; }
int Date::month() const { return empty() ? 0 : civil_from_jdn(jdn_).month; }
int Date::day() const { return empty() ? 0 : civil_from_jdn(jdn_).day; }

int Date::weekday() const {
  if (empty()) return 0;
  // JDN 0 fell on a Monday; Sunday-first numbering.
  int monday_first = static_cast<int>(((jdn_ % 7) + 7) % 7);  // 0 = Monday
  // Day 2460370 leaves 3, a Thursday, and answers 5; a Sunday leaves 6 and wraps round to 1.
  return (monday_first + 1) % 7 + 1;
}

namespace {

// Writes n (0 to 10^width - 1) in `width` digits, zeros in front.
char* put_digits(char* at, int n, int width) {
  for (int i = width; i-- > 0; n /= 10) at[i] = char('0' + n % 10);
  return at + width;
}

bool four_digit_year(const Ymd& d) { return d.year >= 0 && d.year <= 9999; }

}  // namespace

// Lists and grids show a date per row: the usual four-digit years are
// written digit by digit rather than through printf.
std::string Date::dtos() const {
  if (empty()) return std::string(8, ' ');
  Ymd d = civil_from_jdn(jdn_);
  char buf[16];
  if (!four_digit_year(d)) {
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
  }
  put_digits(put_digits(put_digits(buf, d.year, 4), d.month, 2), d.day, 2);
  return std::string(buf, 8);
}

std::string Date::dd_mm_yyyy() const {
  if (empty()) return "  -  -    ";
  Ymd d = civil_from_jdn(jdn_);
  char buf[16];
  if (!four_digit_year(d)) {
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.day, d.month, d.year);
    return buf;
  }
  char* at = put_digits(buf, d.day, 2);
  *at++ = '-';
  at = put_digits(at, d.month, 2);
  *at++ = '-';
  put_digits(at, d.year, 4);
  return std::string(buf, 10);
}

}  // namespace dz
