/*
 * Checks the fixed-width text keys LETSER makes from a series and a number, whose plain string
 * order has to match series and number order, and the other answers its third argument selects.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/order_key.h"

namespace dz {
namespace {

TEST(Letser, KeyOfSeriesAndNumber) {
  struct Case {
    const char* series;
    double number;
    // After the series comes 1, or 0 for a negative number, then the number right-aligned in six
    // places. The minus sign takes a place, so -99999 fits and -100000 turns into asterisks.
    const char* key;
  } cases[] = {
      {"A", 123, "A1   123"},      {"A", 0, "A1     0"},      {"A", -5, "A0    -5"},
      {"A", 999999, "A1999999"},   {"A", -99999, "A0-99999"},  {"A", 1234567, "A1******"},
      {"A", 1000000, "A1******"},  {"A", -123456, "A0******"}, {"A", -100000, "A0******"},
      {"AB", 7, "A1     7"},      {"a", 7, "a1     7"},      {"", 7, "1     7"},
  };
  for (const Case& c : cases) EXPECT_EQ(LETSER(c.series, c.number), Value(c.key)) << c.number;
}

TEST(Letser, KeysOfASeriesSortNegativesFirstThenByNumber) {
  const std::string keys[] = {LETSER("B", -5).text(), LETSER("B", 0).text(),
                              LETSER("B", 9).text(), LETSER("B", 10).text(),
                              LETSER("B", 999999).text()};
  // Blanks sort below digits, so "B1     9" comes before "B1    10".
  for (size_t i = 1; i < std::size(keys); ++i) EXPECT_LT(keys[i - 1], keys[i]);
  EXPECT_LT(keys[4], LETSER("B", 0, 2).text());
}

TEST(Letser, SeriesTestAndUpperBound) {
  EXPECT_EQ(LETSER("A", 0, 1), Value(1));
  EXPECT_EQ(LETSER("Z", 0, -1), Value(1));
  EXPECT_EQ(LETSER(" ", 0, 1), Value(1));
  EXPECT_EQ(LETSER("0", 0, 1), Value(1));
  EXPECT_EQ(LETSER("1", 0, 1), Value(0));
  EXPECT_EQ(LETSER("a", 0, 1), Value(0));
  EXPECT_EQ(LETSER("", 0, 1), Value(0));
  // The bound is the next character and seven blanks, above the keys that begin with A.
  EXPECT_EQ(LETSER("A", 0, 2), Value("B       "));
  EXPECT_EQ(LETSER("A", 0, -2), Value("B       "));
  EXPECT_EQ(LETSER("", 0, 2), Value(std::string("\x01       ")));
  EXPECT_TRUE(LETSER("A", 0, 3).is_none());
}

}  // namespace
}  // namespace dz
