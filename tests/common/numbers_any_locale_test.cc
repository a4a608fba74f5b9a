// Every conversion between numbers and text, in the base layer, the table
// engine, the window kit, the printouts and the family library, gives the
// same text and the same number whether the C library's locale is "C" or the
// Spanish one of the clerks' machines (which writes "," for decimals).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <string>

#include "common/number_format.h"
#include "platform/base/number_text.h"
#include "platform/print/print_text.h"
#include "platform/tables/field_codec.h"
#include "platform/tables/key_expression.h"
#include "platform/window/grid.h"
#include "platform/window/numeric_mask.h"
#include "tests/cannot_reach.h"

namespace dz {
namespace {

constexpr const char* kSpanish = "es_ES.UTF-8";

// An expression over no fields, evaluated.
Value evaluated(const char* expression) {
  struct NoFields : tables::RecordSource {
    Value field_value(size_t) const override { return Value(); }
  };
  return tables::KeyExpression::compile(expression, {}).evaluate(NoFields());
}

const window::GridColumn kNumberColumn{.kind = window::ColumnKind::Number};
const window::GridColumn kAmountColumn{.kind = window::ColumnKind::Masked, .mask = "9,999,999.99"};

struct Written {
  const char* what;
  std::function<std::string()> text;
  const char* expected;
};

const Written kWritten[] = {
    {"plain_text with decimals", [] { return plain_text(997.98, 2); }, "997.98"},
    {"plain_text as needed", [] { return plain_text(-0.125); }, "-0.125"},
    {"MIL", [] { return MIL(1028.85, 12, 2); }, "    1.028,85"},
    {"field of a table", [] { return tables::format_number(997.98, 10, 2); }, "    997.98"},
    {"field too long for the fast path", [] { return tables::format_number(-1.5e19, 25, 1); },
     "  -15000000000000000000.0"},
    {"STR of a key", [] { return evaluated("STR(1.5*2,6,2)").text(); }, "  3.00"},
    {"masked box", [] { return window::NumericMask("9,999.99").format(1234.5); }, "1.234,50"},
    {"grid number cell", [] { return kNumberColumn.text_of(Value(997.98)); }, "    997.98"},
    {"grid masked cell", [] { return kAmountColumn.text_of(Value(1028.85)); }, "    1.028,85"},
    {"printout", [] { return print::number_text(997.98, 8, 2); }, "  997.98"},
};

struct Read {
  const char* what;
  std::function<double()> number;
  double expected;
};

const Read kRead[] = {
    {"number_at_start", [] { return number_at_start(" 1.5"); }, 1.5},
    {"number_at_start with exponent", [] { return number_at_start("-2.5E+02", Exponent::Taken); }, -250},
    {"MILQUITAR", [] { return MILQUITAR("1.028,85"); }, 1028.85},
    {"field of a table", [] { return tables::decode_number("    997.98"); }, 997.98},
    {"field with exponent", [] { return tables::decode_number("  1.25E+03"); }, 1250},
    {"field of 19 digits", [] { return tables::decode_number("1234567890123456.789"); }, 1234567890123456.789},
    {"VAL of a key", [] { return evaluated("VAL('1.5')").number(); }, 1.5},
    {"numeric literal of a key", [] { return evaluated("0.25+1").number(); }, 1.25},
    {"masked box", [] { return window::NumericMask("9,999.99").parse("1.234,56"); }, 1234.56},
    {"grid number cell", [] { return kNumberColumn.value_of("997.98").number(); }, 997.98},
    {"grid masked cell", [] { return kAmountColumn.value_of("1.028,85").number(); }, 1028.85},
};

class NumbersAnyLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, GetParam()))
      DZ_CANNOT_REACH(std::string("the locale ") + GetParam() + " is not generated (scripts/setup.sh makes it)");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(NumbersAnyLocale, TheLocaleInForceIsTheOneAskedFor) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
  EXPECT_STREQ(buffer, std::string(GetParam()) == kSpanish ? "1,5" : "1.5")
      << "the C library's own formatting, which the program must not depend on";
}

TEST_P(NumbersAnyLocale, NumbersAreWrittenInOneForm) {
  for (const Written& c : kWritten) EXPECT_EQ(c.text(), c.expected) << c.what;
}

TEST_P(NumbersAnyLocale, TextsAreReadInOneForm) {
  for (const Read& c : kRead) EXPECT_DOUBLE_EQ(c.number(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersAnyLocale, ::testing::Values("C", kSpanish),
                         [](const auto& info) { return std::string(info.param) == "C" ? "C" : "Spanish"; });

}  // namespace
}  // namespace dz
