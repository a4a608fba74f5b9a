/*
 * Checks the conversions read from an article's description: units per box, marked by an `x` or
 * `/` at character 29, and amounts written as a small sum after a keyword. `described` builds
 * descriptions with the mark at the right place for the first two tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/units_per_box.h"

namespace dz {
namespace {

// A description whose characters 1-28 end in `digits`, with `mark` at 29.
std::string described(const std::string& digits, char mark, const std::string& rest = "") {
  std::string text = "ACEITE OLIVA";
  // Cut or padded so that the digits end at character 28: "24" leaves 26 characters before it.
  // `digits` may hold at most 28 characters, or the unsigned difference would wrap.
  text.resize(28 - digits.size(), ' ');
  return text + digits + mark + rest;
}

// With `x` the quantity is divided, 48 / 24 = 2; with `/` it is multiplied, 10 * 6 = 60. Mode 2
// gives the number before the mark, and mode 0 converts as mode 1 does.
TEST(CajaUni, ReadsTheMarkAndConverts) {
  struct Case {
    std::string description;
    double quantity;
    int mode;
    double expected;
  } cases[] = {
      {described("24", 'x'), 10, 1, 10.0 / 24},
      {described("24", 'x'), 10, 2, 24},
      {described("24", 'x'), 48, 0, 2},
      {described("24", 'x', " botella"), 48, 1, 2},
      {described("6", '/'), 10, 1, 60},
      {described("6", '/'), 10, 2, 6},
      {described("24", 'X'), 10, 1, 0},             // upper case is no mark
      {described("24", 'x', " 1x2"), 10, 2, 0},     // a later x takes the mark away
      {described("24", '/', " 1/2"), 10, 1, 0},
      {described("", 'x'), 10, 1, 0},               // blank before the mark: n = 0
      {described("", 'x'), 10, 2, 0},
      {"SHORT 24x", 10, 1, 0},
      {"SHORT 24x", 10, 2, 0},
      {described("A24", 'x'), 12, 2, 24},
      {described("1234567890123456789012345678", 'x'), 1, 2, 1234567890123456789012345678.0},
      {described("24", '/', " 1/2"), 10, 3, 2},
      {described("24", 'x'), 10, 3, 1},
      {"", 10, 3, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CAJA_UNI(c.description, c.quantity, c.mode), Value(c.expected))
        << "'" << c.description << "' mode " << c.mode;
  EXPECT_EQ(CAJA_UNI(described("24", 'x'), 48), Value(2.0));
  // An unknown mode gives no value at all, not 0.
  EXPECT_TRUE(CAJA_UNI(described("24", 'x'), 48, 4).is_none());
}

// The last argument is the width. Decimals appear only when needed, 12 / 4 as 3 but 10 / 4 as
// 2,50, and a zero result is left blank.
TEST(CajaMil, FormatsTheConversion) {
  EXPECT_EQ(CAJA_MIL(described("4", 'x'), 12, 6), "     3");
  EXPECT_EQ(CAJA_MIL(described("4", 'x'), 10, 6), "  2,50");
  EXPECT_EQ(CAJA_MIL(described("4", 'x'), 0, 6), "      ");
  EXPECT_EQ(CAJA_MIL("no mark", 12, 4), "    ");
  EXPECT_EQ(CAJA_MIL(described("1", 'x'), 1234, 6), " 1.234");
}

// Comma and point both serve as decimal sign. Two minus signs do not cancel, so 5--3 is 2, and
// what follows a `*` is not counted. The keyword needs its leading point and capitals.
TEST(Kilos, SumsTheExpression) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {".KILOS=2,5+1,25-0,5", 3.25},
      {".LITROS=3", 3},
      {".METROS=1.5+1.5   ", 3},
      {".KILOS=", 0},
      {".KILOS=5--3", 2},
      {".KILOS=2*3", 2},
      {".KILOS=-4+1", -3},
      {".kilos=2", 0},
      {"KILOS=2", 0},
      {"", 0},
      {".KILOS=+-+", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(KILOS(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace dz
