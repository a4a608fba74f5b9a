// Calendar dates as day numbers, with an explicit empty date.
//
// A Date holds the Julian Day Number of a Gregorian date, or 0 for the empty
// date (the value of blank date fields). Day, month, year and weekday of the
// empty date read as 0. Arithmetic on the empty date is not defined.
#pragma once

#include <cstdint>
#include <string>

namespace dz {

class Date {
 public:
  constexpr Date() = default;
  static Date from_ymd(int year, int month, int day);  // empty when out of range
  static constexpr Date from_jdn(int32_t jdn) { return Date(jdn); }
  static Date today();

  // "YYYYMMDD" as stored in DBF date fields; blanks, zeros or junk give empty.
  static Date from_dtos(std::string_view text);

  bool empty() const { return jdn_ == 0; }
  int32_t jdn() const { return jdn_; }
  int year() const;
  int month() const;
  int day() const;
  int weekday() const;  // Sunday-first, 1 = Sunday ... 7 = Saturday; 0 when empty

  std::string dtos() const;      // "YYYYMMDD", or 8 blanks when empty
  std::string dd_mm_yyyy() const;  // "05-03-2013", or "  -  -    " when empty

  Date operator+(int days) const { return Date(jdn_ + days); }
  Date operator-(int days) const { return Date(jdn_ - days); }
  int operator-(Date other) const { return jdn_ - other.jdn_; }
  auto operator<=>(const Date&) const = default;

  static bool is_leap_year(int year);
  static int days_in_month(int year, int month);

 private:
  constexpr explicit Date(int32_t jdn) : jdn_(jdn) {}
  int32_t jdn_ = 0;
};

}  // namespace dz
