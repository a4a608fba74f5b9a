/*
 * Checks the conversions between dates, Spanish date texts and day or month names. Two fixed dates
 * serve as common samples: one with a single-digit day and a short month name, one with long names
 * that fill the width, so that padding shows. Many cases pin down the fallback results, which
 * differ by function: blanks, an empty text, a kind code, 0, "ERROR" or the empty date.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/dates.h"

namespace dz {
namespace {

const Date kFriday = Date::from_ymd(2013, 6, 7);      // Friday 7 June 2013
const Date kWednesday = Date::from_ymd(2009, 9, 30);  // Wednesday 30 September 2009

Date ymd(int y, int m, int d) { return Date::from_ymd(y, m, d); }

// Apart from 61 and -1008, the size of the format number is the width of the result, and the sign
// picks another layout of that width: 10 gives "07-06-2013", -10 gives "vie,07-jun". Format 7 has
// no layout and gives 7 blanks.
TEST(Dia, EveryFormatForBothDatesAndTheEmptyDate) {
  struct Case {
    int format;
    std::string friday, wednesday;
  } cases[] = {
      {5, "07-06", "30-09"},
      {6, "07-jun", "30-sep"},
      {61, "jun-13", "sep-09"},
      {-10, "vie,07-jun", "mie,30-sep"},
      {8, "07-06-13", "30-09-09"},
      {9, "07-jun-13", "30-sep-09"},
      {10, "07-06-2013", "30-09-2009"},
      {11, "07-jun-2013", "30-sep-2009"},
      {12, "vie,07-06-13", "mie,30-09-09"},
      {13, "vie,07-jun-13", "mie,30-sep-09"},
      {18, "7-junio-2013      ", "30-septiembre-2009"},
      {24, "7 de junio de 2013      ", "30 de septiembre de 2009"},
      {35, "viernes, 7 de junio de 2013        ", "miercoles, 30 de septiembre de 2009"},
      {-6, "070613", "300909"},
      {-8, "07062013", "30092009"},
      {-1008, "20130607", "20090930"},
      {7, "       ", "       "},
      {0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DIA(kFriday, c.format), c.friday) << c.format;
    EXPECT_EQ(DIA(kWednesday, c.format), c.wednesday) << c.format;
    // An empty date gives as many blanks as the format's absolute value, even for -1008, whose
    // filled form has 8 characters.
    EXPECT_EQ(DIA(Date(), c.format), std::string(std::abs(c.format), ' ')) << c.format;
  }
  EXPECT_EQ(DIA(kFriday), "07-06-2013");
  EXPECT_EQ(DIA(Date()), std::string(10, ' '));
}

TEST(Dia, WrongKindsGiveTheKindCode) {
  // A value of another kind gives its kind letter padded to the format's width, 10 by default;
  // with a negative format it gives an empty text.
  EXPECT_EQ(DIA("07-06-2013", 10), "C         ");
  EXPECT_EQ(DIA("07-06-2013"), "C         ");
  EXPECT_EQ(DIA(20130607, 8), "N       ");
  EXPECT_EQ(DIA(true, 3), "L  ");
  EXPECT_EQ(DIA(Value()), "U         ");
  EXPECT_EQ(DIA("x", -6), "");
  EXPECT_EQ(DIA(kFriday, "10"), "");
}

TEST(DayAndMonthNames, PaddedCutAndOutOfRange) {
  const Date monday = ymd(2013, 6, 3);
  EXPECT_EQ(DIANOM(monday), "lunes    ");
  EXPECT_EQ(DIANOM(monday, 3), "lun");
  EXPECT_EQ(DIANOM(kWednesday), "miercoles");
  // Numbers count from Sunday as 1 here, whereas DIANUMNOM below counts from Monday as 1 and does
  // not pad.
  EXPECT_EQ(DIANOM(1), "domingo  ");
  EXPECT_EQ(DIANOM(8), std::string(9, ' '));
  EXPECT_EQ(DIANOM(Date()), std::string(9, ' '));
  EXPECT_EQ(DIANOM(monday, 0), "");
  EXPECT_EQ(DIANOM("lunes"), "");
  EXPECT_EQ(DIANOM("lunes", 4), "C   ");
  EXPECT_EQ(DIANOM(Value(), 2), "U ");
  EXPECT_EQ(DIANOM(monday, "9"), "");

  EXPECT_EQ(MESNOM(kWednesday), "septiembre");
  EXPECT_EQ(MESNOM(kWednesday, 3), "sep");
  EXPECT_EQ(MESNOM(kFriday), "junio     ");
  EXPECT_EQ(MESNOM(12, 4), "dici");
  EXPECT_EQ(MESNOM(13), std::string(10, ' '));
  EXPECT_EQ(MESNOM(true, 2), "L ");

  EXPECT_EQ(DIANUMNOM(1), "lunes");
  EXPECT_EQ(DIANUMNOM(7), "domingo");
  EXPECT_EQ(DIANUMNOM(8), "");
  EXPECT_EQ(DIANUMNOM(), "");
}

TEST(DayNumbers, MondayFirst) {
  const Date sunday = ymd(2013, 6, 9);
  const Date monday = ymd(2013, 6, 3);
  EXPECT_EQ(DIANUM(sunday), 7);
  EXPECT_EQ(DIANUM(monday), 1);
  EXPECT_EQ(DIANUM(kFriday), 5);
  // A plain number is taken as a Sunday-first weekday and turned to Monday-first: 1 becomes 7 and
  // 2 becomes 1, while 9 is no weekday and gives 0.
  EXPECT_EQ(DIANUM(1), 7);
  EXPECT_EQ(DIANUM(2), 1);
  EXPECT_EQ(DIANUM(9), 0);
  EXPECT_EQ(DIANUM(Date()), 0);
  EXPECT_EQ(DIANUM("x"), 0);
  EXPECT_EQ(DIASEM(sunday), 7);
  EXPECT_EQ(DIASEM(9), 0);
}

TEST(Mes, NamesListsAndErrors) {
  EXPECT_EQ(MES(1).text(), "Enero");
  // Months past 12 wrap round: 13 and 25 are January, 24 is December.
  EXPECT_EQ(MES(13).text(), "Enero");
  EXPECT_EQ(MES(24).text(), "Diciembre");
  EXPECT_EQ(MES(25).text(), "Enero");
  EXPECT_EQ(MES(0).text(), "ERROR");
  EXPECT_EQ(MES(-3).text(), "ERROR");
  EXPECT_EQ(MES(2.5).text(), "ERROR");
  EXPECT_EQ(MES(kWednesday).text(), "Septiembre");
  EXPECT_EQ(MES(Date()).text(), "ERROR");
  // The second argument chooses the form: 3 pads one name to ten characters, 1 lists full names, 2
  // lists short ones, and 4 yields nothing.
  EXPECT_EQ(MES(5, 3).text(), "Mayo      ");
  EXPECT_EQ(MES(0, 3).text(), "ERROR     ");
  ASSERT_EQ(MES(0, 1).list().size(), 12u);
  EXPECT_EQ(MES(0, 1).list()[8], "Septiembre");
  EXPECT_EQ(MES(0, 2).list()[8], "Sept.");
  EXPECT_EQ(MES(0, 2).list()[11], "Dicbre.");
  EXPECT_TRUE(MES(1, 4).is_none());
}

// The month must be in letters, so "07-06-2013" yields month 00 and no date; in "mar,05-nov-13"
// the leading "mar" is taken as March. A one-digit day is not padded, which leaves DTOS with seven
// characters.
TEST(Diacar, ReadsDayMonthInLettersAndYear) {
  Settings s;
  // Two-digit years fall in the hundred years from 1963: 62 means 2062 and 63 means 1963. A
  // missing year comes out as 2000, like 00.
  s.century_window_start = 1963;  // started in 2013
  struct Case {
    const char* text;
    const char* mode;
    Value expected;
  } cases[] = {
      {"7-jun-2013", "DIA", kFriday},
      {"7/Junio/13", "DIA", kFriday},
      {"7-jun-2013", "CAR", "7-06-2013"},
      {"7-jun-2013", "DTOS", "2013067"},
      {"07-jun-2013", "DTOS", "20130607"},
      {"07-06-2013", "DIA", Date()},
      {"07-06-2013", "CAR", "07-00-2013"},
      {"07-jun", "DIA", ymd(2000, 6, 7)},
      {"vie,07-jun-13", "DIA", kFriday},
      {"mar,05-nov-13", "DIA", ymd(2013, 3, 5)},
      {"jun-13", "DIA", Date()},
      {"5 de junio de 2013", "DIA", ymd(2013, 5, 6)},
      {"30-feb-2013", "DIA", Date()},
      {"29-feb-2012", "dia", ymd(2012, 2, 29)},
      {"7-jun-62", "", ymd(2062, 6, 7)},
      {"7-jun-63", "OTRO", ymd(1963, 6, 7)},
      {"", "DIA", Date()},
  };
  // Modes ignore case, and an unknown or empty one acts as DIA.
  for (const Case& c : cases) EXPECT_EQ(DIACAR(s, c.text, c.mode), c.expected) << c.text;
  EXPECT_EQ(DIACAR(s, "7-jun-2013"), Value(kFriday));
}

TEST(DateFromText, FieldsAndCenturyWindow) {
  EXPECT_EQ(date_from_text("05-03-2013", 1963), ymd(2013, 3, 5));
  EXPECT_EQ(date_from_text("5.3.13", 1963), ymd(2013, 3, 5));
  EXPECT_EQ(date_from_text("05-03-00", 1976), ymd(2000, 3, 5));
  EXPECT_EQ(date_from_text("05-03-99", 1976), ymd(1999, 3, 5));
  EXPECT_EQ(date_from_text("05-03-2013x7", 1963), ymd(2013, 3, 5));
  EXPECT_EQ(date_from_text("99999999999-03-2013", 1963), Date());
  EXPECT_EQ(date_from_text("05-03-10000", 1963), Date());
  EXPECT_EQ(date_from_text("05-13-2013", 1963), Date());
}

TEST(MonthArithmetic, FirstAndLastDayAndMonthsAhead) {
  EXPECT_EQ(DIAFINMES(ymd(2012, 2, 10)), ymd(2012, 2, 29));
  EXPECT_EQ(DIAFINMES(ymd(2013, 2, 10)), ymd(2013, 2, 28));
  EXPECT_EQ(DIAFINMES(Date()), Date());
  EXPECT_EQ(DIAINIMES(ymd(2013, 2, 10)), ymd(2013, 2, 1));
  // The day is cut to the length of the target month, counting from the starting day: 31 January
  // plus 1 is 28 February, but plus 2 is 31 March. Fractions are dropped, a negative count adds
  // nothing, and passing year 9999 gives the empty date.
  struct Case {
    Date from;
    double months;
    Date expected;
  } cases[] = {
      {ymd(2013, 1, 31), 1, ymd(2013, 2, 28)},   {ymd(2012, 1, 31), 1, ymd(2012, 2, 29)},
      {ymd(2013, 1, 31), 2, ymd(2013, 3, 31)},   {ymd(2013, 4, 30), 1, ymd(2013, 5, 30)},
      {ymd(2013, 12, 15), 1, ymd(2014, 1, 15)},  {ymd(2013, 8, 31), 13, ymd(2014, 9, 30)},
      {ymd(2013, 1, 31), 2.5, ymd(2013, 3, 31)}, {ymd(2013, 5, 5), 0, ymd(2013, 5, 5)},
      {ymd(2013, 5, 5), -3, ymd(2013, 5, 5)},    {ymd(9999, 12, 1), 1, Date()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DIAMESMAS(c.from, c.months), c.expected) << c.from.dd_mm_yyyy() << " + " << c.months;
  EXPECT_EQ(DIAMESMAS(ymd(2013, 1, 31)), ymd(2013, 2, 28));
}

TEST(Diacambiarfto, YearMonthDayToDayMonthYear) {
  EXPECT_EQ(DIACAMBIARFTO("20130607"), "07-06-2013");
  EXPECT_EQ(DIACAMBIARFTO("2013-06-07"), "07-06-2013");
  EXPECT_EQ(DIACAMBIARFTO("2013/06/07"), "07-06-2013");
  EXPECT_EQ(DIACAMBIARFTO("2013.06.07"), "07-06-2013");
  // The parts are rearranged as text, with no check for a real date: a year alone leaves day and
  // month empty before their dashes.
  EXPECT_EQ(DIACAMBIARFTO("2013"), "--2013");
  EXPECT_EQ(DIACAMBIARFTO(""), "--");
}

}  // namespace
}  // namespace dz
