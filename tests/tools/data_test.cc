// The table descriptions: every index expression compiles against its
// table's fields with the key the program relies on.
#include <gtest/gtest.h>

#include "data/articulo.h"
#include "data/clientes.h"
#include "data/codigos.h"
#include "data/dazazud.h"
#include "data/family_tables.h"
#include "data/fin.h"
#include "platform/base/text.h"
#include "platform/tables/key_expression.h"

namespace dz::data {
namespace {

using tables::KeyExpression;

// A record held in memory for evaluating key expressions without a table file. A field that was
// not given a value answers as a blank one would: zero for N, an empty Date for D, and for other
// types spaces to the full field width, so that character keys keep their length. The schema is
// held by reference and must outlive the record.
class Values : public tables::RecordSource {
 public:
  Values(const tables::Schema& schema, std::initializer_list<std::pair<const char*, Value>> set)
      : schema_(schema), values_(schema.size()) {
    for (const auto& [name, value] : set)
      for (size_t i = 0; i < schema.size(); ++i)
        if (schema[i].name == name) values_[i] = value;
  }
  Value field_value(size_t i) const override {
    if (!values_[i].is_none()) return values_[i];
    switch (schema_[i].type) {
      case 'N': return 0.0;
      case 'D': return Date();
      default: return std::string(size_t(schema_[i].width), ' ');
    }
  }

 private:
  const tables::Schema& schema_;
  std::vector<Value> values_;
};

// Orders count from 1, as in Area::set_order, while tags counts from 0. An order of 0 or one past
// the last tag makes at() throw.
KeyExpression tag(const TableDef& table, size_t order) {
  return KeyExpression::compile(table.tags.at(order - 1).expression, table.schema, table.index_file);
}

TEST(TableDescriptions, IndexOrdersHaveTheKeysTheProgramSeeks) {
  struct Case {
    const TableDef& table;
    size_t order;
    KeyExpression::Type type;
    int width;
  };
  const Case cases[] = {
      {dazazud_table(), 1, KeyExpression::Type::Character, 8},
      {clientes_table(), 1, KeyExpression::Type::Numeric, 8},
      {clientes_table(), 2, KeyExpression::Type::Character, 30},
      {articulo_table(), 1, KeyExpression::Type::Character, 30},
      {articulo_table(), 2, KeyExpression::Type::Character, 40},
      {codigos_table(), 1, KeyExpression::Type::Numeric, 8},
      {codigos_table(), 2, KeyExpression::Type::Character, 30},
      {fin_table(), 1, KeyExpression::Type::Character, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.name + " order " + std::to_string(c.order));
    const KeyExpression e = tag(c.table, c.order);
    EXPECT_EQ(e.type(), c.type);
    EXPECT_EQ(e.width(), c.width);
  }
  for (const TableDef* t : family_tables()) {
    EXPECT_EQ(t->table_file, t->name + ".DBF");
    EXPECT_EQ(t->index_file, t->name + ".CDX");
  }
}

TEST(TableDescriptions, OrderKeyOfSeriesAndNumber) {
  const KeyExpression key = tag(dazazud_table(), 1);
  // The key is the series letter, a sign digit (1 from zero up, 0 below zero) and the number
  // right-aligned in six places, so 123 gives "A1   123" and -5 gives "A0    -5". The digit makes
  // negative numbers sort before the others of their series. A number of seven digits does not fit
  // and turns into six asterisks.
  const struct {
    int number;
    const char* key;
  } cases[] = {{123, "A1   123"}, {0, "A1     0"}, {-5, "A0    -5"}, {999999, "A1999999"},
               {-99999, "A0-99999"}, {1234567, "A1******"}};
  for (const auto& c : cases) {
    const Values record(dazazud_table().schema, {{"SERVSL", "A"}, {"NVSL", c.number}});
    EXPECT_EQ(key.evaluate(record).text(), c.key) << c.number;
  }
}

TEST(TableDescriptions, CodeKeyKeepsGroupsApart) {
  const KeyExpression key = tag(codigos_table(), 1);
  // Group 7 with code 3 gives 7003, so the group counts in thousands and code 3 of another group
  // gets another key.
  const Values carrier(codigos_table().schema, {{"GRUPO", 7}, {"COD", 3}});
  EXPECT_EQ(key.evaluate(carrier).number(), 7003);
  const KeyExpression name = tag(codigos_table(), 2);
  // The name is padded to its 30 places, as a stored field would be, and the key is that text in
  // capitals at the same width.
  const Values seller(codigos_table().schema, {{"NOMCOD", pad_right("Oficina", 30)}});
  EXPECT_EQ(name.evaluate(seller).text(), pad_right("OFICINA", 30));
}

}  // namespace
}  // namespace dz::data
