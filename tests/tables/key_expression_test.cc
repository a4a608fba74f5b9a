#include <gtest/gtest.h>

#include <map>

#include "platform/tables/key_expression.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

const Schema kSchema = {
    {"SERVSL", 'C', 1, 0}, {"NVSL", 'N', 6, 0},      {"FVSL", 'D', 8, 0},
    {"CLIENTE", 'C', 30, 0}, {"PRECIO", 'N', 16, 4}, {"PAGADO", 'L', 1, 0},
};

// A record kept as a sparse map from field position to value; a position left out reads as an
// empty Value, which is how the blank record test gets its input.
class Record : public RecordSource {
 public:
  std::map<size_t, Value> values;
  Value field_value(size_t i) const override {
    auto it = values.find(i);
    return it == values.end() ? Value() : it->second;
  }
};

Record sample() {
  Record r;
  r.values[0] = Value("A");
  r.values[1] = Value(123);
  r.values[2] = Value(Date::from_ymd(2013, 3, 5));
  r.values[3] = Value("  Mu\xF1oz garc\xED" "a  ");  // short: padded to 30 on reading
  // Chosen for rounding: STR(PRECIO) has to give 13 and STR(PRECIO,8,2) has to give 12.76.
  r.values[4] = Value(12.755);
  r.values[5] = Value(true);
  return r;
}

// The width is what the compiled expression promises, not the length of this result; the two
// differ where a field is trimmed.
struct Case {
  const char* text;
  KeyExpression::Type type;
  int width;
  Value result;
};

TEST(KeyExpression, EvaluatesAndSizesTheFamilysExpressions) {
  using T = KeyExpression::Type;
  const std::string cliente = std::string("  Mu\xF1oz garc\xED" "a  ") + std::string(14, ' ');
  const Case cases[] = {
      {"SERVSL+IIF(NVSL<0,\"0\",\"1\")+STR(NVSL,6)", T::Character, 8, Value("A1   123")},
      {"servsl+str(nvsl,7)", T::Character, 8, Value("A    123")},
      {"UPPER(CLIENTE)", T::Character, 30, Value(std::string("  MU\xD1OZ GARC\xCD" "A  ") + std::string(14, ' '))},
      {"DTOS(FVSL)", T::Character, 8, Value("20130305")},
      {"FVSL", T::Date, 8, Value(Date::from_ymd(2013, 3, 5))},
      {"NVSL*1000+3", T::Numeric, 8, Value(123003.0)},
      {"PRECIO/0", T::Numeric, 8, Value(0.0)},
      {"STR(PRECIO)", T::Character, 10, Value("        13")},
      {"STR(PRECIO,8,2)", T::Character, 8, Value("   12.76")},
      {"STR(NVSL*10000,6)", T::Character, 6, Value("******")},
      {"STR(-5,6)", T::Character, 6, Value("    -5")},
      {"SUBSTR(CLIENTE,3,3)", T::Character, 3, Value("Mu\xF1")},
      {"SUBS(CLIENTE,3)", T::Character, 28, Value(cliente.substr(2))},
      {"LEFT(CLIENTE,4)+RIGHT(SERVSL,1)", T::Character, 5, Value("  MuA")},
      {"TRIM(CLIENTE)+SERVSL", T::Character, 1, Value("  Mu\xF1oz garc\xED" "a" "A")},
      {"ALLTRIM(CLIENTE)+SERVSL", T::Character, 1, Value("Mu\xF1oz garc\xED" "aA")},
      {"LTRIM(CLIENTE)+SERVSL", T::Character, 1, Value(cliente.substr(2) + "A")},
      {"CLIENTE-SERVSL", T::Character, 31, Value("  Mu\xF1oz garc\xED" "a" "A" + std::string(16, ' '))},
      {"VAL(\" 12.5xyz\")+1", T::Numeric, 8, Value(13.5)},
      {"FVSL+30", T::Date, 8, Value(Date::from_ymd(2013, 4, 4))},
      // Dates moved off the calendar are empty; a huge STR width is cut short.
      {"FVSL-999999999-999999999-999999999", T::Date, 8, Value(Date())},
      {"3000000+FVSL", T::Date, 8, Value(Date())},
      {"FVSL-734931", T::Date, 8, Value(Date::from_ymd(1, 1, 1))},
      {"FVSL-734932", T::Date, 8, Value(Date())},
      {"STR(NVSL,999999999)", T::Character, 255, Value(std::string(252, ' ') + "123")},
      {"NVSL>=100 .AND. .NOT. PAGADO .OR. SERVSL=\"A\"", T::Logical, 1, Value(true)},
      {"CLIENTE = '  Mu'", T::Logical, 1, Value(true)},
      {"SERVSL == 'AB' .OR. SERVSL # 'A' .OR. 'AB' <> 'A'", T::Logical, 1, Value(false)},
      {"[b] < 'C' .AND. 2 <= 2 .AND. -(NVSL) < 0 .AND. 3 > 2", T::Logical, 1, Value(true)},
      {"IIF(PAGADO, 'SI', 'NO')", T::Character, 2, Value("SI")},
  };
  Record record = sample();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    KeyExpression e = KeyExpression::compile(c.text, kSchema);
    EXPECT_EQ(e.type(), c.type);
    EXPECT_EQ(e.width(), c.width);
    EXPECT_EQ(e.evaluate(record), c.result);
  }
}

// A missing date still fills its eight places with blanks, and a missing number counts as 0, so
// keys keep their width: one blank for SERVSL, then "  0".
TEST(KeyExpression, BlankRecordValues) {
  Record blank;  // every field reads as no value
  EXPECT_EQ(KeyExpression::compile("DTOS(FVSL)", kSchema).evaluate(blank), Value("        "));
  EXPECT_EQ(KeyExpression::compile("SERVSL+STR(NVSL,3)", kSchema).evaluate(blank), Value("   0"));
}

TEST(KeyExpression, KnowsWhichFieldsItUses) {
  KeyExpression e = KeyExpression::compile("SERVSL+STR(NVSL,7)", kSchema);
  EXPECT_TRUE(e.uses_field(0));
  EXPECT_TRUE(e.uses_field(1));
  EXPECT_FALSE(e.uses_field(2));
  // A position past the end of the schema is answered with false, not with an error.
  EXPECT_FALSE(e.uses_field(99));
  KeyExpression copy = e;
  EXPECT_EQ(copy.text(), "SERVSL+STR(NVSL,7)");
}

TEST(KeyExpression, RejectsWhatItCannotCompileNamingFileAndExpression) {
  // Nested or long past what the stack takes (found by the fuzz harness).
  const std::string deep = std::string(101, '(') + "1" + std::string(101, ')');
  const std::string signs = std::string(101, '-') + "NVSL", nots = std::string(101, '!') + "PAGADO";
  std::string chain = "1";
  while (chain.size() <= 1024) chain += "+1";
  const std::string bad[] = {
      "", "NOEXISTE", "UPPER(NVSL)", "SERVSL+NVSL", "STR(NVSL", "FOO(1)", "IIF(PAGADO,1,'A')",
      "SERVSL)", "'abc", "ALLTRIM(CLIENTE)", "NVSL < 'A'", "DTOS(SERVSL)", "STR()", "NVSL @ 2", "PAGADO .AND. 1",
      deep, signs, nots, chain,
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    try {
      KeyExpression::compile(text, kSchema, "/datos/DAZAZUD.CDX");
      ADD_FAILURE() << "compiled";
    } catch (const TableError& e) {
      EXPECT_EQ(e.file(), "/datos/DAZAZUD.CDX");
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace dz::tables
