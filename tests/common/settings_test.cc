/*
 * Checks the settings a run starts with, given its date and data folder, and how two-digit years
 * are read under them.
 */
#include <gtest/gtest.h>

#include "common/dates.h"
#include "common/settings.h"

namespace dz {
namespace {

TEST(Settings, ValuesOfARunStartedIn2013) {
  const Settings s = start_settings(Date::from_ymd(2013, 12, 31), "E:\\Datos");
  EXPECT_EQ(s.EJERANY, 2013);
  EXPECT_EQ(s.NUMEMP, 1);
  EXPECT_EQ(s.DMA1, Date::from_ymd(2008, 1, 1));
  EXPECT_EQ(s.DMA2, Date::from_ymd(2008, 12, 31));
  EXPECT_EQ(s.RUTAEMPRESA, "E:\\Datos");
  EXPECT_EQ(s.RUTAPROGRAMA, "E:\\Datos");
  // Fifty years before the year of the run: 2013 - 50 = 1963.
  EXPECT_EQ(s.century_window_start, 1963);
  // Two-digit years read in the window: 62 is 2062, 63 is 1963.
  EXPECT_EQ(DIACAR(s, "1-ene-62"), Value(Date::from_ymd(2062, 1, 1)));
  EXPECT_EQ(DIACAR(s, "1-ene-63"), Value(Date::from_ymd(1963, 1, 1)));
}

}  // namespace
}  // namespace dz
