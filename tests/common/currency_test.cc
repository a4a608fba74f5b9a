/*
 * Checks the conversions between pesetas and euros and the decimals each year works with. Years up
 * to 2001 count in pesetas without decimals, years from 2002 in euros with two.
 */
#include <gtest/gtest.h>

#include "common/currency.h"

namespace dz {
namespace {

Settings working_year(int year) {
  Settings s;
  s.EJERANY = year;
  return s;
}

TEST(Currency, DecimalsAndNamesOfAYear) {
  EXPECT_EQ(MDA_DEC(2008), 2);
  EXPECT_EQ(MDA_DEC(2002), 2);
  EXPECT_EQ(MDA_DEC(2001), 0);
  // The second argument adds to the decimals of the year: 2 + 2 = 4.
  EXPECT_EQ(MDA_DEC(2008, 2), 4);
  EXPECT_EQ(MDA_DEC(2001, 1), 1);
  EXPECT_EQ(MDA_SIDEC(1999), 0);
  EXPECT_EQ(MDA_SIDEC(2002), 1);
  EXPECT_EQ(MDA_NOM1(2002), "EURO");
  EXPECT_EQ(MDA_NOM1(2001), "PTAS");
  EXPECT_EQ(MDA_NOM2(2002), "EUROS  ");
  EXPECT_EQ(MDA_NOM2(2001), "PESETAS");
}

// The rate is 166.386 pesetas to the euro: 1000 / 166.386 = 6.0101, rounded to 6.01 with two
// decimals and to 6 with none; 10 euros are 1663.86, or 1664 in whole pesetas.
TEST(Currency, Conversions) {
  const Settings euro = working_year(2008);
  const Settings peseta = working_year(2001);
  struct Case {
    double got, expected;
  } cases[] = {
      {PTA_EURO(euro, 1000), 6.01},
      {PTA_EURO(euro, 1000, 2001), 6},
      {PTA_EURO(euro, 1000, 2008, 2), 6.0101},
      {PTA_EURO(peseta, 1000), 6},
      {PTA_EURO(peseta, 1000, std::nullopt, 2), 6.01},
      {EURO_PTA(6.01), 1000},
      {EURO_PTA(1), 166},
      {MDA_PTA(10, 2008), 1664},
      {MDA_PTA(10, 2008, 2), 1663.86},
      {MDA_PTA(10, 2001), 10},
      {MDA_PTA(0.123, 2001), 0.123},
      {MDA_EURO(euro, 1000, 2001), 6.01},
      {MDA_EURO(peseta, 1000, 2001), 6},
      {MDA_EURO(euro, 1000, 2008), 1000},
      {MDA_EURO(euro, 0.123, 2002), 0.123},
      {MDA_PASAR(euro, 1000, 2001), 6.01},
      {MDA_PASAR(euro, 1000, 2001, 2), 6.0101},
      {MDA_PASAR(euro, 6.01, 2008), 6.01},
      {MDA_PASAR(peseta, 10, 2008), 1664},
      {MDA_PASAR(peseta, 10, 2008, 2), 1663.86},
      {MDA_PASAR(peseta, 10, 1999), 10},
      {PTA_EURO(euro, 0), 0},
      {EURO_PTA(0), 0},
  };
  // The doubles are compared exactly, so a conversion must round to the double nearest the
  // decimal; the index names the failing row.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(Currency, Denominations) {
  const std::vector<double> first = MDA_ARRAY();
  ASSERT_EQ(first.size(), 15u);
  EXPECT_EQ(first.front(), 500);
  EXPECT_EQ(first[6], 5);
  EXPECT_EQ(first[7], 2);
  EXPECT_EQ(first.back(), 0.01);
}

}  // namespace
}  // namespace dz
