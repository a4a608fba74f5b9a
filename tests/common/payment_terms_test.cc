/*
 * Pins the payment code arithmetic with tables of cases. The leading digits of a code are method,
 * number of instalments, days to the first due date and days between instalments, the last two in
 * units of 15 days. VENCI turns a code into a text, a due date or an amount according to its
 * second argument, VENCI_NC fits the text to a width, and MESDIA moves a date to a payment day.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/payment_terms.h"
#include "platform/base/text.h"

namespace dz {
namespace {

Date ymd(int y, int m, int d) { return Date::from_ymd(y, m, d); }

// The amounts depend on this year: 2008 splits to cents, 2001 to whole units.
Settings working_year(int year) {
  Settings s;
  s.EJERANY = year;
  return s;
}

TEST(Venci, TextOfACode) {
  const Settings s = working_year(2008);
  struct Case {
    double code;
    const char* text;
  } cases[] = {
      {0, "CONTADO"},
      {3, "GIRO"},
      {9, "ERROR"},
      {31, "GIRO 0 DIAS"},
      {222, "TRANSFERENCIA 30,30 DIAS"},
      {1300, "REPOSICION 0,0,0 DIAS"},
      {3222, "GIRO 30,60 DIAS"},
      {4121, "TALON 30 DIAS"},
      {2342, "TRANSFERENCIA 60,90,120 DIAS"},
      {7000, "CONTADO LEASING"},
      {9120, "ERROR 30 DIAS"},
      {3666, "GIRO 90,180,270,360,450,540 DIAS"},
      {32225, "GIRO 30,60 DIAS"},
      {-3222, "CONTADO"},
      {-1, "CONTADO"},
      {0.5, "CONTADO"},
  };
  // 2342 reads as method 2, three instalments, first after 4 x 15 = 60 days, then every 2 x 15 =
  // 30. Missing digits count 0, a fifth digit is ignored, and negative codes are cash.
  for (const Case& c : cases) EXPECT_EQ(VENCI(s, 1, c.code), Value(c.text)) << c.code;
  EXPECT_TRUE(VENCI(s, 4, 3222).is_none());
  EXPECT_TRUE(VENCI(s, 0, 3222).is_none());
}

TEST(Venci, DueDates) {
  // The two rows from 31 January differ only in the payment day. Without one, 30 plain days lead
  // to 2 March; with day 30 the first instalment stays in February, on the 28th, the month's last
  // day.
  const Settings s = working_year(2008);
  struct Case {
    double code;
    Date document;
    int day1, day2;
    Date due[3];
  } cases[] = {
      {3222, ymd(2008, 1, 10), 5, 20, {ymd(2008, 2, 20), ymd(2008, 3, 20), Date()}},
      {3222, ymd(2008, 1, 10), 0, 0, {ymd(2008, 2, 9), ymd(2008, 3, 10), Date()}},
      {3322, ymd(2009, 1, 31), 30, 0, {ymd(2009, 2, 28), ymd(2009, 3, 30), ymd(2009, 4, 30)}},
      {3322, ymd(2009, 1, 31), 0, 0, {ymd(2009, 3, 2), ymd(2009, 4, 1), ymd(2009, 5, 1)}},
      {3344, ymd(2009, 3, 15), 10, 25, {ymd(2009, 5, 25), ymd(2009, 7, 25), ymd(2009, 9, 25)}},
  };
  for (const Case& c : cases)
    for (int k = 1; k <= 3; ++k) {
      // An empty date in the table marks an instalment the case does not check.
      if (c.due[k - 1].empty()) continue;
      EXPECT_EQ(VENCI(s, 2, c.code, c.document, 0, c.day1, c.day2, k), Value(c.due[k - 1]))
          << c.code << " " << c.document.dd_mm_yyyy() << " instalment " << k;
    }
  EXPECT_EQ(VENCI(s, 2, 3222, Date()), Value(Date()));
  // Instalment 1000000 counted from the year 9999 has to give the empty date, as a missing
  // document date does.
  EXPECT_EQ(VENCI(s, 2, 3999, ymd(9999, 1, 1), 0, 0, 0, 1000000), Value(Date()));
}

TEST(Venci, InstalmentAmounts) {
  const Settings euro = working_year(2008);
  const Settings peseta = working_year(2001);
  EXPECT_EQ(VENCI(euro, 3, 3322, Date(), 100, 0, 0, 1), Value(33.33));
  EXPECT_EQ(VENCI(euro, 3, 3322, Date(), 100, 0, 0, 2), Value(33.33));
  // The last instalment takes what rounding left over, 100 - 66.66 = 33.34. The expectation
  // repeats the subtraction because the literal 33.34 could differ from it in the last bits.
  EXPECT_EQ(VENCI(euro, 3, 3322, Date(), 100, 0, 0, 3).number(), 100 - 33.33 * 2);
  // An instalment past the third gets 0, and so does a code with no instalments.
  EXPECT_EQ(VENCI(euro, 3, 3322, Date(), 100, 0, 0, 4), Value(0.0));
  EXPECT_EQ(VENCI(euro, 3, 3000, Date(), 100, 0, 0, 1), Value(0.0));
  EXPECT_EQ(VENCI(euro, 3, 4121, Date(), 99.99, 0, 0, 1), Value(99.99));
  EXPECT_EQ(VENCI(peseta, 3, 3322, Date(), 100, 0, 0, 1), Value(33.0));
  EXPECT_EQ(VENCI(peseta, 3, 3322, Date(), 100, 0, 0, 3), Value(34.0));
}

TEST(VenciNc, ShortenedToWidth) {
  struct Case {
    double code;
    const char* width25;
    const char* width12;
  } cases[] = {
      {3222, "GIRO 30,60 DIAS", "GIRO 30,60"},
      {2322, "TRANSFERENCIA 30,60,90", "TRAN 30,60,+"},
      {2342, "TRANSFERENCIA 60,90,120", "TRAN 60,90,+"},
      {3666, "GIRO 90,180,270,360,450,+", "GIRO 90,180+"},
      {5641, "PAGA 60,75,90,105,120,135", "PAGA 60,75,+"},
      {2699, "TRAN 135,270,405,540,675+", "TRAN 135,27+"},
      {7645, "CONT LEASING 60,135,210,+", "CONT LEASIN+"},
      {7000, "CONTADO LEASING", "CONT LEASING"},
  };
  // " DIAS" goes first, then the first word shrinks to four letters, and last the text is cut and
  // ends in "+". For 2322, "TRANSFERENCIA 30,60,90" has 22 characters and fits 25; for 12, "TRAN
  // 30,60,90" is one too long and becomes "TRAN 30,60,+".
  for (const Case& c : cases) {
    EXPECT_EQ(VENCI_NC(c.code, 25), pad_right(c.width25, 25)) << c.code;
    EXPECT_EQ(VENCI_NC(c.code, 12), pad_right(c.width12, 12)) << c.code;
  }
}

TEST(VenciNc, TextsAndDefaultWidth) {
  EXPECT_EQ(VENCI_NC(3222), pad_right("GIRO 30,60 DIAS", 900));
  // A text instead of a code is fitted as it stands, and short results are padded to the exact
  // width.
  EXPECT_EQ(VENCI_NC("ABC", 5), "ABC  ");
  EXPECT_EQ(VENCI_NC("ABCDEFGHIJ", 4), "ABCD");
  EXPECT_EQ(VENCI_NC("VTO.30,60,90 DIAS", 10), "VTO.30,60+");
  EXPECT_EQ(VENCI_NC(3222, 0), "");
}

TEST(Mesdia, NextPaymentDay) {
  struct Case {
    Date from;
    int day1, day2;
    Date expected;
  } cases[] = {
      {ymd(2009, 4, 10), 5, 20, ymd(2009, 4, 20)},
      {ymd(2009, 4, 10), 31, 0, ymd(2009, 4, 30)},
      {ymd(2009, 2, 3), 30, 0, ymd(2009, 2, 28)},
      {ymd(2009, 4, 10), 10, 0, ymd(2009, 4, 10)},
      {ymd(2009, 4, 10), 0, 0, ymd(2009, 4, 10)},
      {ymd(2009, 4, 25), 5, 20, ymd(2009, 5, 5)},
      {ymd(2009, 12, 25), 5, 0, ymd(2010, 1, 5)},
      {ymd(2009, 4, 10), 40, -2, ymd(2009, 4, 10)},
  };
  // The date moves to the nearest payment day on or after it, cut to the month's length: day 31 in
  // April is the 30th. Past both days it goes to the next month, or the next year from December.
  // Days 40 and -2 count as none.
  for (const Case& c : cases)
    EXPECT_EQ(MESDIA(c.from, c.day1, c.day2), c.expected) << c.from.dd_mm_yyyy();
}

TEST(PaymentCodeDigits, ReadFromTheLeft) {
  const PaymentCodeDigits d = payment_code_digits(3246);
  EXPECT_EQ(d.method, 3);
  EXPECT_EQ(d.instalments, 2);
  EXPECT_EQ(d.first_due_units, 4);
  EXPECT_EQ(d.step_units, 6);
  EXPECT_EQ(payment_code_digits(22).first_due_units, 0);
  // The minus sign takes the method's place, so the 3 is read as the instalments.
  EXPECT_EQ(payment_code_digits(-32).method, 0);
  EXPECT_EQ(payment_code_digits(-32).instalments, 3);
}

}  // namespace
}  // namespace dz
