#include <gtest/gtest.h>

#include "platform/tables/field_codec.h"

namespace dz::tables {
namespace {

TEST(DbfFieldTest, NumbersAreRightAlignedWithExactDecimals) {
  struct Case {
    double number;
    int width, decimals;
    const char* stored;
  };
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

TEST(DbfFieldTest, EncodingFollowsTheFieldType) {
  char out[12];
  const FieldDef name{"NAME", 'C', 4, 0};
  ASSERT_TRUE(encode_field(name, Value("Widget"), out));
  EXPECT_EQ(std::string(out, 4), "Widg");
  ASSERT_TRUE(encode_field(name, Value("ab"), out));
  EXPECT_EQ(std::string(out, 4), "ab  ");
  EXPECT_FALSE(encode_field(name, Value(3.0), out));
  EXPECT_EQ(std::string(out, 4), "ab  ");

  const FieldDef day{"DIA", 'D', 8, 0};
  ASSERT_TRUE(encode_field(day, Value(Date::from_ymd(2013, 3, 5)), out));
  EXPECT_EQ(std::string(out, 8), "20130305");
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
