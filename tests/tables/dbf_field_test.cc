#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "platform/tables/field_codec.h"
#include "platform/tables/plain_number.h"

namespace dz::tables {
namespace {

TEST(DbfFieldTest, NumbersAreRightAlignedWithExactDecimals) {
  struct Case {
    double number;
    int width, decimals;
    const char* stored;
  };
  // Halves round away from zero, and 2.675 gives 2.68 although its binary value lies just below. A
  // result that rounds to zero loses its minus sign. Asterisks fill a field that is too narrow,
  // judged after rounding: 999999.995 becomes 1000000.00, ten characters for a width of nine.
  const Case cases[] = {
      {42, 5, 0, "   42"},       {3.14159, 6, 2, "  3.14"}, {2.675, 5, 2, " 2.68"},
      {-0.001, 5, 2, " 0.00"},   {-12.5, 5, 1, "-12.5"},    {-12.5, 4, 1, "****"},
      {123456, 5, 0, "*****"},   {0.5, 3, 0, "  1"},        {-0.5, 3, 0, " -1"},
      {1e6, 10, 2, "1000000.00"}, {0, 8, 3, "   0.000"},    {999999.995, 9, 2, "*********"},
      {-1e20, 25, 1, " -100000000000000000000.0"}, {1e20, 22, 1, "**********************"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_number(c.number, c.width, c.decimals), c.stored) << c.number;
  }
}

TEST(DbfFieldTest, NumbersReadInTheFormsWritersUse) {
  struct Case {
    const char* stored;
    double number;
  };
  const Case cases[] = {{"   42", 42},  {" -3.50", -3.5}, {"     ", 0},   {"00012", 12}, {"+7   ", 7},
                        {"*****", 0},   {"1.5E+3", 1500}, {"  .25", 0.25}, {"-", 0},
                        // runs of digits around eight long, and what follows them
                        {"        12345678", 12345678}, {"       123456789", 123456789},
                        {"123456789012.3456", 123456789012.3456}, {"   -87654321.0012", -87654321.0012},
                        {"12.5            ", 12.5}, {"      1234567.8*", 0}};
  for (const auto& c : cases) EXPECT_EQ(decode_number(c.stored), c.number) << c.stored;
}

// Every field width up to 20 with the digits at every place: blanks, a
// sign, whole digits, a point and decimals, then what ends the number (the
// field's end, a blank, a zero byte, or a byte that is no digit next to the
// digits' codes or above 0x7F), read as a plain reader reads the number
// alone (up to 15 digits, which both read exactly); anything after the
// number but blanks makes the field read 0.
TEST(DbfFieldTest, NumbersReadAtEveryPlaceOfEveryWidth) {
  const std::string ends[] = {"", " ", std::string(1, '\0'), "/", ":", "\x80", "\xB9", "\xFF"};
  const std::string digits = "9081726354";
  int checked = 0;
  for (size_t width = 1; width <= 20; ++width)
    for (size_t whole = 0; whole <= 13; ++whole)
      for (size_t decimals : {0, 1, 4})
        for (bool negative : {false, true})
          for (const std::string& end : ends) {
            std::string number = (negative ? "-" : "") + digits.substr(0, std::min<size_t>(whole, 10)) +
                                 std::string(whole > 10 ? whole - 10 : 0, '5');
            if (decimals) number += "." + digits.substr(3, decimals);
            if (number.size() + end.size() > width || whole + decimals == 0 || whole + decimals > 15) continue;
            const std::string stored = std::string(width - number.size() - end.size(), ' ') + number + end;
            const bool blank_after = end.empty() || end[0] == ' ' || end[0] == '\0';
            double expected = 0;
            if (blank_after) std::from_chars(number.data(), number.data() + number.size(), expected);
            EXPECT_EQ(decode_number(stored), expected) << "\"" << stored << "\"";
            ++checked;
          }
  EXPECT_GT(checked, 1000);
}

// The sixteen-byte reader and the byte by byte one give the same value to
// the bit (the sign of zero included) wherever the first takes a field:
// numbers of every width with, now and then, one byte of those that decide
// between the forms put anywhere.
TEST(DbfFieldTest, NumbersReadAlikeSixteenBytesAtOnceAndByteByByte) {
  const std::string odd_bytes = std::string("0123456789 .-+eE*/:\x80\xFF") + '\0';
  std::mt19937 random(2026);
  const auto below = [&](size_t n) { return size_t(random() % n); };
  int taken = 0;
  for (size_t width = 1; width <= 20; ++width)
    for (int i = 0; i < 20000; ++i) {
      std::string number = below(4) == 0 ? "-" : "";
      for (size_t digits = below(width + 1); digits > 0; --digits) number += char('0' + below(10));
      if (below(2)) number.insert(below(number.size() + 1), ".");
      number.resize(std::min(number.size(), width));
      std::string stored = std::string(width - number.size(), below(8) == 0 ? '\0' : ' ') + number;
      if (below(3) == 0) stored[below(width)] = odd_bytes[below(odd_bytes.size())];
      const double bytewise = decode_number_bytewise(stored);
      double at_once = 0;
      if (read_plain_number(stored, at_once)) {
        ++taken;
        EXPECT_EQ(std::bit_cast<uint64_t>(at_once), std::bit_cast<uint64_t>(bytewise)) << "\"" << stored << "\"";
      }
      EXPECT_EQ(std::bit_cast<uint64_t>(decode_number(stored)), std::bit_cast<uint64_t>(bytewise)) << stored;
    }
  EXPECT_GT(taken, 100000);
}

TEST(DbfFieldTest, EncodingFollowsTheFieldType) {
  char out[12];
  const FieldDef name{"NAME", 'C', 4, 0};
  ASSERT_TRUE(encode_field(name, Value("Widget"), out));
  EXPECT_EQ(std::string(out, 4), "Widg");
  ASSERT_TRUE(encode_field(name, Value("ab"), out));
  EXPECT_EQ(std::string(out, 4), "ab  ");
  EXPECT_FALSE(encode_field(name, Value(3.0), out));
  // The buffer still holds the earlier text, which shows that a refused value writes nothing.
  EXPECT_EQ(std::string(out, 4), "ab  ");

  const FieldDef day{"DIA", 'D', 8, 0};
  ASSERT_TRUE(encode_field(day, Value(Date::from_ymd(2013, 3, 5)), out));
  EXPECT_EQ(std::string(out, 8), "20130305");
  // A missing value is stored as blanks, and blanks read back as the empty date.
  ASSERT_TRUE(encode_field(day, Value(), out));
  EXPECT_EQ(std::string(out, 8), "        ");
  EXPECT_EQ(decode_field(day, "        "), Value(Date()));

  const FieldDef flag{"SI", 'L', 1, 0};
  ASSERT_TRUE(encode_field(flag, Value(true), out));
  EXPECT_EQ(out[0], 'T');
  EXPECT_EQ(decode_field(flag, "y"), Value(true));
  EXPECT_EQ(decode_field(flag, "?"), Value(false));

  const FieldDef memo{"NOTAS", 'M', 10, 0};
  EXPECT_FALSE(encode_field(memo, Value("x"), out));
  EXPECT_TRUE(decode_field(memo, "         7").is_none());
}

}  // namespace
}  // namespace dz::tables
