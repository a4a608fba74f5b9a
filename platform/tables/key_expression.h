// Index key expressions: compiled once against a table's schema, evaluated
// against one record.
//
// The language covers what index files of the family use: field names,
// string and numeric literals, + and - on texts (concatenation; "-" moves
// trailing blanks of the left operand to the end), arithmetic on numbers,
// comparisons, and the functions UPPER, STR(n[,len[,dec]]), DTOS, IIF,
// SUBSTR, LEFT, RIGHT, VAL, TRIM, RTRIM, ALLTRIM, LTRIM. Names ignore case.
// An expression that cannot be compiled throws TableError naming it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/tables/field_def.h"

namespace dz::tables {

class KeyExpression {
 public:
  enum class Type { Character, Numeric, Date, Logical };

  // Throws TableError(file, ...) when the text is not a valid expression over
  // the schema; file names the index file for the message.
  static KeyExpression compile(std::string_view text, const Schema& schema,
                               const std::string& file = "");

  const std::string& text() const;
  Type type() const;
  // Width of a character result in bytes (fixed by the schema); 8 for
  // numeric and date results, 1 for logical.
  int width() const;
  bool uses_field(size_t field_index) const;

  Value evaluate(const RecordSource& record) const;

  KeyExpression(const KeyExpression&);
  KeyExpression& operator=(const KeyExpression&);
  KeyExpression(KeyExpression&&) noexcept;
  KeyExpression& operator=(KeyExpression&&) noexcept;
  ~KeyExpression();

 private:
  struct Impl;
  explicit KeyExpression(std::shared_ptr<const Impl> impl);
  std::shared_ptr<const Impl> impl_;
};

}  // namespace dz::tables
