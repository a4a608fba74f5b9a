/*
 * Pins down how numbers are rounded, written and read back, through tables of worked values. The
 * tests share no state and need no fixture: each calls a function with plain arguments and
 * compares the result exactly, doubles included. The formatting tests cover fixed-width columns in
 * Spanish notation, picture strings and byte sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/number_format.h"

namespace dz {
namespace {

// The decimal value as written decides, not its binary neighbour: 1.005 is stored slightly below
// the half and must still give 1.01, while 1.0049 gives 1.0. A negative d rounds to tens or
// thousands. With 1e300 and d = 10, scaling would overflow a double, so the value has to come back
// unchanged.
TEST(Rounded, HalvesGoAwayFromZero) {
  struct Case {
    double x;
    int d;
    double expected;
  } cases[] = {
      {2.5, 0, 3},         {-2.5, 0, -3},       {0.5, 0, 1},         {-0.5, 0, -1},
      {1.5, 0, 2},         {2.4999, 0, 2},      {1.005, 2, 1.01},    {2.675, 2, 2.68},
      {-1.005, 2, -1.01},  {-2.675, 2, -2.68},  {1.0049, 2, 1.0},    {0.125, 2, 0.13},
      {1234.5, -1, 1230},  {1235, -1, 1240},    {-1235, -1, -1240},  {123456, -3, 123000},
      {123500, -3, 124000}, {0, 2, 0},          {12.25, 1, 12.3},    {1e300, 10, 1e300},
  };
  for (const Case& c : cases) EXPECT_EQ(rounded(c.x, c.d), c.expected) << c.x << " d=" << c.d;
}

// Where x * 10^(d+1) outgrows the digits of a double the result still is the
// nearest whole number of units, never one unit off.
TEST(Rounded, LargeMagnitudesStayExact) {
  // This is 2^52 + 1, where doubles are spaced one apart. Adding 0.5 before cutting off would
  // itself round up to the next even number and give ...498.
  EXPECT_EQ(rounded(4503599627370497.0, 0), 4503599627370497.0);
  EXPECT_EQ(rounded(168889116012.0, 4), 168889116012.0);
  EXPECT_EQ(rounded(1000000000000000.25, 0), 1e15);
  EXPECT_EQ(rounded(1000000000000000.5, 0), 1000000000000001.0);
  EXPECT_EQ(rounded(-1000000000000000.5, 0), -1000000000000001.0);
  EXPECT_EQ(rounded(123456789012.34567, 4), 123456789012.3457);
}

TEST(PlainText, DigitsSignAndDecimals) {
  EXPECT_EQ(plain_text(1234.5, 2), "1234.50");
  EXPECT_EQ(plain_text(-0.25, 2), "-0.25");
  // A negative zero is written without its sign.
  EXPECT_EQ(plain_text(-0.0, 0), "0");
  EXPECT_EQ(plain_text(-0.0, 2), "0.00");
  EXPECT_EQ(plain_text(1234567890123.0, 0), "1234567890123");
  // Without a number of decimals the text has just the digits the value needs.
  EXPECT_EQ(plain_text(30.0), "30");
  EXPECT_EQ(plain_text(-5.0), "-5");
  EXPECT_EQ(plain_text(2.5), "2.5");
  EXPECT_EQ(plain_text(0.1), "0.1");
}

TEST(NumberAtStart, ReadsLeadingNumber) {
  EXPECT_EQ(number_at_start("  -12.5abc"), -12.5);
  EXPECT_EQ(number_at_start("+3"), 3);
  EXPECT_EQ(number_at_start("2*3"), 2);
  EXPECT_EQ(number_at_start(".5"), 0.5);
  EXPECT_EQ(number_at_start("abc"), 0);
  EXPECT_EQ(number_at_start("-"), 0);
  EXPECT_EQ(number_at_start(""), 0);
}

// blanks on the left and the visible text
TEST(Mil, WorkedResults) {
  // Follow 1234567.891 down the widths: decimals go first, then the dots, then it is counted in
  // thousands (M), then in millions (M2), and at last asterisks fill the field. Each step rounds
  // the result of the one before: 12.2456 in width 4 becomes 12.25 and then 12,3, where rounding
  // once would give 12,2.
  struct Case {
    double value;
    int width, decimals;
    int blanks;
    std::string visible;
  } cases[] = {
      {1234567.891, 12, 2, 0, "1.234.567,89"},
      {1234567.891, 11, 2, 0, "1.234.567,9"},
      {1234567.891, 10, 2, 1, "1.234.568"},
      {1234567.891, 9, 2, 0, "1.234.568"},
      {1234567.891, 8, 2, 1, "1234568"},
      {1234567.891, 7, 2, 0, "1234568"},
      {1234567.891, 6, 2, 0, "1.235M"},
      {1234567.891, 5, 2, 2, "1M2"},
      {1234567.891, 4, 2, 0, "****"},
      {1234567.891, 3, 2, 0, "***"},
      {1234.5, 11, 2, 3, "1.234,50"},
      {-1234.5, 11, 2, 2, "-1.234,50"},
      {-123456.78, 11, 2, 1, "-123.456,8"},
      {-0.25, 6, 2, 1, "-0,25"},
      {-0.4, 5, 0, 4, "0"},
      {2.5, 4, 0, 3, "3"},
      {-2.5, 4, 0, 2, "-3"},
      {1.005, 8, 2, 4, "1,01"},
      {12.2456, 4, 2, 0, "12,3"},
      {99999.999, 8, 2, 1, "100.000"},
      {9999, 4, 0, 0, "9999"},
      {12345, 4, 0, 1, "12M"},
      {-12345, 4, 0, 0, "-12M"},
      {999999.6, 6, 0, 0, "1.000M"},
      {123456789, 8, 0, 0, "123.457M"},
      {1234567890123, 11, 2, 0, "1.234.568M2"},
      {123456, 10, -3, 3, "123.000"},
      // edge cases
      {-123456, 4, 0, 0, "****"},
      {999500, 4, 0, 0, "****"},
      {0, 4, 0, 3, "0"},
      {-0.004, 6, 2, 2, "0,00"},
  };
  for (const Case& c : cases) {
    const std::string expected = std::string(c.blanks, ' ') + c.visible;
    EXPECT_EQ(MIL(c.value, c.width, c.decimals), expected)
        << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(Mil, ZeroOrNegativeWidthIsEmpty) {
  EXPECT_EQ(MIL(12, 0, 2), "");
  EXPECT_EQ(MIL(12, -3, 0), "");
}

// Columns line up only if this holds for every value, including those that end as asterisks.
TEST(Mil, EveryResultHasExactlyTheWidth) {
  const double values[] = {0, -0.4, 1.005, -7.5, 999.995, 123456.789, -987654321.5, 1e15, -1e20};
  for (double v : values)
    for (int width = 1; width <= 20; ++width)
      for (int decimals = -2; decimals <= 4; ++decimals)
        EXPECT_EQ(MIL(v, width, decimals).size(), static_cast<size_t>(width))
            << v << " " << width << " " << decimals;
}

// The second argument supplies the sign because the whole part of -0.25 is 0 and has none of its
// own.
TEST(MilPuntos, GroupsOfThreeAndSignOfTheSecondArgument) {
  EXPECT_EQ(MIL_PUNTOS(1234567, 1234567), "1.234.567");
  EXPECT_EQ(MIL_PUNTOS(123, 123), "123");
  EXPECT_EQ(MIL_PUNTOS(-1234, -1234), "-1.234");
  EXPECT_EQ(MIL_PUNTOS(0, -0.25), "-0");
  EXPECT_EQ(MIL_PUNTOS(1000, 5), "1.000");
}

// The width counts commas, point and decimals but not the @E prefix. In width 15 the leftmost
// place would be a comma, so it is a 9 instead.
TEST(Mil2, Pictures) {
  EXPECT_EQ(MIL2(10, 2), "@E 999,999.99");
  EXPECT_EQ(MIL2(15, 2), "@E 9999,999,999.99");
  EXPECT_EQ(MIL2(5, 0), "@E 9,999");
  EXPECT_EQ(MIL2(3, 2), "@E .99");
}

TEST(Milquitar, ReadsSpanishNumbers) {
  EXPECT_EQ(MILQUITAR("1.234,56"), 1234.56);
  // The M is dropped, not applied: a MIL result in thousands does not read back as its original
  // value.
  EXPECT_EQ(MILQUITAR("12M"), 12);
  EXPECT_EQ(MILQUITAR(""), 0);
  EXPECT_EQ(MILQUITAR("  -1.000"), -1000);
}

// The number takes four characters whatever the unit: 12600 / 1024 = 12.30 is cut to 12,3, and
// 123456789 bytes are 117.7 MB, shown as 118 behind a blank. Gigabytes are the last unit, so five
// terabytes read 5120 GB.
TEST(Milbyte, UnitsUpToGigabytes) {
  EXPECT_EQ(MILBYTE(100), " 100 By");
  EXPECT_EQ(MILBYTE(1023), "1023 By");
  EXPECT_EQ(MILBYTE(1024), "1,00 KB");
  EXPECT_EQ(MILBYTE(1536), "1,50 KB");
  EXPECT_EQ(MILBYTE(12600), "12,3 KB");
  EXPECT_EQ(MILBYTE(123456789), " 118 MB");
  EXPECT_EQ(MILBYTE(5.0 * 1024 * 1024 * 1024 * 1024), "5120 GB");
}

}  // namespace
}  // namespace dz
