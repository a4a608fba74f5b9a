#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/date.h"
#include "platform/base/number_text.h"
#include "platform/base/text.h"
#include "platform/base/value.h"

namespace dz {
namespace {

TEST(Date, RoundTripsAndWeekdays) {
  Date d = Date::from_ymd(2013, 6, 7);  // a Friday
  EXPECT_EQ(d.year(), 2013);
  EXPECT_EQ(d.month(), 6);
  EXPECT_EQ(d.day(), 7);
  EXPECT_EQ(d.weekday(), 6);
  EXPECT_EQ(Date::from_ymd(2000, 1, 1).jdn(), 2451545);
  EXPECT_EQ(Date::from_ymd(2009, 9, 30).weekday(), 4);  // Wednesday
  EXPECT_EQ(d.dtos(), "20130607");
  EXPECT_EQ(d.dd_mm_yyyy(), "07-06-2013");
  EXPECT_EQ(Date::from_dtos("20130607"), d);
  EXPECT_TRUE(Date::from_dtos("        ").empty());
  EXPECT_TRUE(Date::from_ymd(2013, 2, 29).empty());
  EXPECT_FALSE(Date::from_ymd(2012, 2, 29).empty());
  EXPECT_EQ(Date().weekday(), 0);
  EXPECT_EQ(Date().dtos(), "        ");
}

TEST(Text, SpanishCollation) {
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
