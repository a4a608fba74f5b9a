#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/date.h"
#include "platform/base/number_text.h"
#include "platform/base/rounding.h"
#include "platform/base/text.h"
#include "platform/base/value.h"

namespace dz {
namespace {

TEST(Date, RoundTripsAndWeekdays) {
  Date d = Date::from_ymd(2013, 6, 7);  // a Friday
  EXPECT_EQ(d.year(), 2013);
  EXPECT_EQ(d.month(), 6);
  EXPECT_EQ(d.day(), 7);
  // Days count from Sunday as 1, so Friday is 6 and Wednesday 4; 0 is kept for the empty date.
  EXPECT_EQ(d.weekday(), 6);
  EXPECT_EQ(Date::from_ymd(2000, 1, 1).jdn(), 2451545);
  EXPECT_EQ(Date::from_ymd(2009, 9, 30).weekday(), 4);  // Wednesday
  EXPECT_EQ(d.dtos(), "20130607");
  EXPECT_EQ(d.dd_mm_yyyy(), "07-06-2013");
  EXPECT_EQ(Date::from_dtos("20130607"), d);
  EXPECT_TRUE(Date::from_dtos("        ").empty());
  // A day the month lacks gives the empty date instead of rolling over to 1 March; 2012 is a leap
  // year, so there the 29th stands.
  EXPECT_TRUE(Date::from_ymd(2013, 2, 29).empty());
  EXPECT_FALSE(Date::from_ymd(2012, 2, 29).empty());
  EXPECT_EQ(Date().weekday(), 0);
  EXPECT_EQ(Date().dtos(), "        ");
}

TEST(PlainText, WritesTheDigitsPrintfWritesInTheCLocale) {
  const auto printf_text = [](double number, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // no "-0.00"
    return text;
  };
  const struct {
    double number;
    int decimals;
  } cases[] = {
      {0, 2},      {-0.0, 2},  {0.05, 2},   {-3.5, 2},    {1234567.89, 2}, {2.345, 2},  // a half
      {1.0004, 3}, {0.1148, 4}, {7, 0},     {7.5, 0},     {-0.001, 2},     {1e15, 2},   // past the exact range
      {123.456789012, 9},       {5, 12},    {-1e300, 2},  {1.0 / 3, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plain_text(c.number, c.decimals), printf_text(c.number, c.decimals)) << c.number << " " << c.decimals;
  // Every amount of cents up to 1000, as the grids and printouts pass them.
  for (int cents = -100000; cents <= 100000; cents += 7) {
    const double amount = rounded(cents / 100.0, 2);
    ASSERT_EQ(plain_text(amount, 2), printf_text(amount, 2)) << cents;
  }
}

TEST(Text, SpanishCollation) {
  // The literal is split because a hex escape takes in the hex digits that follow: in "\xD1EZ" the
  // E would become part of it.
  EXPECT_LT(collate("NU\xD1" "EZ", "NUOVO"), 0);      // Ñ after N, before O
  EXPECT_GT(collate("NU\xD1" "EZ", "NUNEZ"), 0);
  EXPECT_LT(collate("ANA", "ANA MARIA"), 0);    // a prefix first
  EXPECT_LT(collate("\xC1LVAREZ", "BLANCO"), 0);  // Á right after A
  EXPECT_GT(collate("\xC1LVAREZ", "AZNAR"), 0);
  EXPECT_LT(collate("123", "ABC"), 0);
  EXPECT_EQ(collate("GARCIA", "GARCIA"), 0);
}

TEST(Text, CaseAndTrimAndUtf8) {
  EXPECT_EQ(upper("se\xF1or \xE1vila"), "SE\xD1OR \xC1VILA");
  EXPECT_EQ(lower("SE\xD1OR"), "se\xF1or");
  EXPECT_EQ(rtrim("  ab  "), "  ab");
  EXPECT_EQ(alltrim("  ab  "), "ab");
  EXPECT_EQ(pad_right("abc", 5), "abc  ");
  EXPECT_EQ(pad_left("abc", 5), "  abc");
  // Byte 80 is the euro sign in code page 1252 and takes three bytes in UTF-8.
  EXPECT_EQ(utf8_from_cp1252("\xD1" "a\x80"), "\xC3\x91" "a\xE2\x82\xAC");
  EXPECT_EQ(cp1252_from_utf8("\xC3\x91" "a\xE2\x82\xAC"), "\xD1" "a\x80");
}

TEST(NumberText, ReadsExponentsAndNumbersOutOfRange) {
  const std::string tiny = "0." + std::string(400, '0') + "1", huge = std::string(400, '9');
  struct Case {
    std::string text;
    Exponent exponent;
    double number;
  } cases[] = {
      {"1.5E+03", Exponent::Taken, 1500},    {"1.5e3 ", Exponent::Taken, 1500},
      {"-2.5e-1", Exponent::Taken, -0.25},   {"2E", Exponent::Taken, 2},
      {"2e+x", Exponent::Taken, 2},          {"1.5E+03", Exponent::Refused, 1.5},
      {"-.5", Exponent::Refused, -0.5},      {"5.", Exponent::Refused, 5},
      {"1e999", Exponent::Taken, HUGE_VAL},  {"-1e999", Exponent::Taken, -HUGE_VAL},
      {"1e-999", Exponent::Taken, 0},        {tiny, Exponent::Refused, 0},
      {huge, Exponent::Refused, HUGE_VAL},   {"0.5e+999", Exponent::Taken, HUGE_VAL},
      {"e5", Exponent::Taken, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(number_at_start(c.text, c.exponent), c.number) << c.text;
}

TEST(Value, KindsAndCodes) {
  EXPECT_STREQ(Value().kind_code(), "U");
  EXPECT_STREQ(Value("x").kind_code(), "C");
  EXPECT_STREQ(Value(3).kind_code(), "N");
  EXPECT_STREQ(Value(Date::today()).kind_code(), "D");
  EXPECT_STREQ(Value(true).kind_code(), "L");
  EXPECT_EQ(Value("x").number(), 0);
  EXPECT_EQ(Value(2.5).number(), 2.5);
}

}  // namespace
}  // namespace dz
