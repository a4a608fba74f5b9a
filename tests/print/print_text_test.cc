/*
 * Checks the text side of printing: how amounts, plain values and dates turn into the characters
 * printed, how halves are rounded, and how the list of printers is sorted with the default one
 * located in it.
 */
#include <gtest/gtest.h>

#include "platform/base/date.h"
#include "platform/base/rounding.h"
#include "platform/print/print_text.h"
#include "platform/print/printer_list.h"

namespace dz::print {
namespace {

// The picture is 12 characters wide, and a number that does not fit turns into asterisks.
// 9.999.999,99 fills it exactly, while the minus sign takes one place, so -1.000.000,00 would need
// 13. Rounding comes first: 9999999.995 becomes ten million and overflows.
TEST(AmountPicture, TwelveCharactersSpanishSeparatorsAndOverflow) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1234.5, "    1.234,50"},
      {0, "        0,00"},
      {0.005, "        0,01"},
      {0.004, "        0,00"},
      {-0.004, "        0,00"},  // rounds to zero: no sign
      {1.005, "        1,01"},  // a double a hair below the half
      {2.675, "        2,68"},
      {-1234.5, "   -1.234,50"},
      {-0.5, "       -0,50"},
      {999.995, "    1.000,00"},
      {9999999.99, "9.999.999,99"},
      {9999999.995, "*********,**"},
      {10000000, "*********,**"},
      {12000000, "*********,**"},
      {-999999.99, " -999.999,99"},
      {-1000000, "*********,**"},
      {-999999.995, "*********,**"},
      {1e300, "*********,**"},
  };
  for (const Case& c : cases) EXPECT_EQ(amount_picture(c.value), c.text) << c.value;
}

TEST(PrintText, ValuesAsTheyArePrinted) {
  EXPECT_EQ(print_text(Value("ACME SL   ")), "ACME SL   ");  // trailing blanks kept
  EXPECT_EQ(print_text(Value("A\xD1O")), "A\xD1O");         // Windows-1252 untouched
  EXPECT_EQ(print_text(Value(123.0), 6, 0), "   123");
  EXPECT_EQ(print_text(Value(12.345), 8, 2), "   12.35");
  EXPECT_EQ(print_text(Value(-2.5), 4, 0), "  -3");
  EXPECT_EQ(print_text(Value(-0.4), 3, 0), "  0");  // no "-0"
  EXPECT_EQ(print_text(Value(123456.0), 4, 0), "****");
  EXPECT_EQ(print_text(Value(7.0)), "7");  // no width: the digits alone
  EXPECT_EQ(print_text(Value(Date::from_ymd(2013, 6, 7))), "07-06-2013");
  EXPECT_EQ(print_text(Value(Date())), "  -  -    ");
  EXPECT_EQ(print_text(Value()), "");

  // A type declared only here, to show that any object with the members width and decimals can
  // give the format.
  struct NumericField {
    int width, decimals;
  } unidad{12, 2};
  EXPECT_EQ(print_text(Value(3.0), unidad), "        3.00");
}

TEST(Rounding, HalvesAwayFromZero) {
  EXPECT_EQ(rounded(2.5, 0), 3);
  EXPECT_EQ(rounded(-2.5, 0), -3);
  EXPECT_EQ(rounded(1.005, 2), 1.01);
  EXPECT_EQ(rounded(-1.005, 2), -1.01);
  // Negative decimals round to the left of the point: 123456 is 123.456 thousands, which gives
  // 123000.
  EXPECT_EQ(rounded(123456, -3), 123000);
  EXPECT_EQ(rounded(0.0, 2), 0);
}

// The position counts from 1 in the sorted list, and 0 means the default printer is not in it.
// Sorting ignores case but the search for the default does not, so "HP LASERJET" is not found.
TEST(Impresoras, SortedByUpperCaseWithDefaultPosition) {
  PrinterList list = IMPRESORAS({"hp LaserJet", "Brother", "Canon"}, "Canon");
  EXPECT_EQ(list.names, (std::vector<std::string>{"Brother", "Canon", "hp LaserJet"}));
  EXPECT_EQ(list.default_name, "Canon");
  EXPECT_EQ(list.default_position, 2);

  EXPECT_EQ(IMPRESORAS({"hp LaserJet", "Brother"}, "hp LaserJet").default_position, 2);
  EXPECT_EQ(IMPRESORAS({"hp LaserJet", "Brother"}, "PDF").default_position, 0);
  EXPECT_EQ(IMPRESORAS({"hp LaserJet", "Brother"}, "HP LASERJET").default_position, 0);  // exact

  // Spanish collation: \xD1 after N; equal upper forms keep their order.
  list = IMPRESORAS({"Oficina", "\xD1" "andu", "Nube", "nube"}, "nube");
  EXPECT_EQ(list.names, (std::vector<std::string>{"Nube", "nube", "\xD1" "andu", "Oficina"}));
  // "Nube" and "nube" sort as equals; the exact search passes over the first and stops at the
  // second.
  EXPECT_EQ(list.default_position, 2);

  list = IMPRESORAS({}, "");
  EXPECT_TRUE(list.names.empty());
  EXPECT_EQ(list.default_name, "");
  EXPECT_EQ(list.default_position, 0);
}

}  // namespace
}  // namespace dz::print
