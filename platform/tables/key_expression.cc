// Key expressions: a recursive-descent parser building a typed tree, and its
// evaluator. Types are checked when compiling, so evaluation cannot fail.
#include "platform/tables/key_expression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/base/number_text.h"
#include "platform/base/text.h"
#include "platform/tables/field_codec.h"
#include "platform/tables/table_error.h"

namespace dz::tables {

using Type = KeyExpression::Type;

namespace {

// Add and Subtract serve numbers, texts and dates alike; arithmetic() picks the meaning from the
// node's result type.
enum class Op {
  Field, Literal,
  Add, Subtract, Multiply, Divide, Negate,
  Equal, ExactEqual, NotEqual, Less, LessEqual, Greater, GreaterEqual,
  And, Or, Not,
  Upper, Str, Dtos, Iif, Substr, Left, Right, Val, Rtrim, Ltrim, Alltrim,
};

// args are in source order, and their number and types were checked when the node was built, so
// the evaluator indexes and reads them unchecked.
struct Node {
  Op op;
  Type type;
  size_t field = 0;  // Field
  Value literal;     // Literal
  std::vector<Node> args;
};

// A fresh Token is the End token, which advance() relies on at the end of the text.
struct Token {
  enum Kind { End, Number, String, Name, Symbol } kind = End;
  std::string text;  // upper-cased for names and symbols
  double number = 0;
};

const char* type_name(Type t) {
  switch (t) {
    case Type::Character: return "texto";
    case Type::Numeric: return "num\xE9rico";
    case Type::Date: return "fecha";
    case Type::Logical: return "l\xF3gico";
  }
  return "";
}

struct Function {
  const char* name;
  Op op;
  int min_args, max_args;
};

constexpr Function kFunctions[] = {
    {"UPPER", Op::Upper, 1, 1},   {"STR", Op::Str, 1, 3},       {"DTOS", Op::Dtos, 1, 1},
    {"IIF", Op::Iif, 3, 3},
    {"SUBSTR", Op::Substr, 2, 3}, {"LEFT", Op::Left, 2, 2},     {"RIGHT", Op::Right, 2, 2},
    {"VAL", Op::Val, 1, 1},       {"TRIM", Op::Rtrim, 1, 1},    {"RTRIM", Op::Rtrim, 1, 1},
    {"LTRIM", Op::Ltrim, 1, 1},   {"ALLTRIM", Op::Alltrim, 1, 1},
};

// A function name may be shortened to its first four letters or more.
const Function* find_function(const std::string& name) {
  for (const Function& f : kFunctions) {
    std::string_view full = f.name;
    // SUBS finds SUBSTR, while SUB is too short and SUBSTRING too long; name must come
    // upper-cased.
    if (name == full || (name.size() >= 4 && full.size() > name.size() && full.substr(0, name.size()) == name))
      return &f;
  }
  return nullptr;
}

// Bounds that keep a hostile text from exhausting the stack, in the parser
// and in the tree it makes: far beyond what any index file has room for.
constexpr size_t kLongestExpression = 1024;
constexpr int kDeepestNesting = 100;

class Parser {
 public:
  Parser(std::string_view text, const Schema& schema, const std::string& file)
      : text_(text), schema_(schema), file_(file) {
    // Loads the first token, so even the constructor can throw on an invalid character.
    advance();
  }

  Node parse() {
    if (text_.size() > kLongestExpression)
      fail("tiene " + std::to_string(text_.size()) + " caracteres, y no caben m\xE1s de " +
           std::to_string(kLongestExpression));
    Node root = parse_or();
    if (token_.kind != Token::End) fail("sobra \"" + token_.text + "\"");
    return root;
  }

  // Being noreturn lets functions with a result end in fail() without a return.
  [[noreturn]] void fail(const std::string& why) const {
    throw TableError(file_, "expresi\xF3n de \xEDndice no v\xE1lida \"" + std::string(text_) + "\": " + why);
  }

 private:
  // Held by each level of the grammar that can nest (signs, .NOT.,
  // parentheses and arguments all pass through one of them).
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {
      if (++parser_.depth_ > kDeepestNesting) parser_.fail("anida demasiados niveles");
    }
    ~Nesting() { --parser_.depth_; }

   private:
    Parser& parser_;
  };

  // --- tokens ---
  void advance() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    token_ = Token{};
    if (pos_ >= text_.size()) return;
    char c = text_[pos_];
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
      size_t start = pos_;
      while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
      token_.kind = Token::Number;
      token_.text = std::string(text_.substr(start, pos_ - start));
      token_.number = number_at_start(token_.text);
      return;
    }
    if (c == '"' || c == '\'' || c == '[') {
      char close = c == '[' ? ']' : c;
      size_t end = text_.find(close, pos_ + 1);
      if (end == std::string_view::npos) fail("falta el cierre de un texto");
      token_.kind = Token::String;
      token_.text = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
      return;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = pos_;
      while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
      token_.kind = Token::Name;
      token_.text = upper(text_.substr(start, pos_ - start));
      return;
    }
    if (c == '.') {  // .AND. .OR. .NOT. .T. .F.
      size_t end = text_.find('.', pos_ + 1);
      if (end != std::string_view::npos) {
        std::string word = upper(text_.substr(pos_, end - pos_ + 1));
        if (word == ".AND." || word == ".OR." || word == ".NOT." || word == ".T." || word == ".F." ||
            word == ".Y." || word == ".N.") {
          token_.kind = Token::Symbol;
          token_.text = word;
          pos_ = end + 1;
          return;
        }
      }
    }
    static constexpr const char* kTwoChar[] = {"==", "<>", "!=", "<=", ">=", "->"};
    for (const char* s : kTwoChar) {
      if (text_.substr(pos_, 2) == s) {
        token_.kind = Token::Symbol;
        token_.text = s;
        pos_ += 2;
        return;
      }
    }
    if (std::string_view("+-*/=<>#!(),").find(c) != std::string_view::npos) {
      token_.kind = Token::Symbol;
      token_.text = std::string(1, c);
      ++pos_;
      return;
    }
    fail(std::string("car\xE1" "cter no v\xE1lido '") + c + "'");
  }

  // Consumes the token when it matches and leaves it untouched otherwise, so callers can try one
  // symbol after another.
  bool accept(const char* symbol) {
    if (token_.kind == Token::Symbol && token_.text == symbol) {
      advance();
      return true;
    }
    return false;
  }

  void expect(const char* symbol) {
    if (!accept(symbol)) fail(std::string("se esperaba \"") + symbol + "\"");
  }

  // --- typed tree ---
  Node make(Op op, Type type, std::vector<Node> args) {
    Node n{op, type, 0, Value(), std::move(args)};
    return n;
  }

  void require(const Node& n, Type t, const char* what) {
    if (n.type != t) fail(std::string(what) + " debe ser de tipo " + type_name(t) + ", no " + type_name(n.type));
  }

  Node parse_or() { return parse_logical(".OR.", Op::Or, &Parser::parse_and); }
  Node parse_and() { return parse_logical(".AND.", Op::And, &Parser::parse_not); }

  // operand { symbol operand }, both sides logical.
  Node parse_logical(const char* symbol, Op op, Node (Parser::*operand)()) {
    Node left = (this->*operand)();
    // The loop groups from the left: A .OR. B .OR. C becomes (A .OR. B) .OR. C.
    while (accept(symbol)) {
      Node right = (this->*operand)();
      // Checked once the symbol is seen: a lone operand of another type must pass through, since
      // text and numeric keys also come by way of parse_or.
      require(left, Type::Logical, symbol);
      require(right, Type::Logical, symbol);
      left = make(op, Type::Logical, {std::move(left), std::move(right)});
    }
    return left;
  }

  Node parse_not() {
    Nesting nesting(*this);
    if (accept(".NOT.") || accept("!")) {
      Node operand = parse_not();
      require(operand, Type::Logical, ".NOT.");
      return make(Op::Not, Type::Logical, {std::move(operand)});
    }
    return parse_comparison();
  }

  Node parse_comparison() {
    Node left = parse_sum();
    static constexpr std::pair<const char*, Op> kRelations[] = {
        {"==", Op::ExactEqual}, {"=", Op::Equal},      {"<>", Op::NotEqual},   {"!=", Op::NotEqual},
        {"#", Op::NotEqual},    {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}, {"<", Op::Less},
        {">", Op::Greater},
    };
    for (const auto& [symbol, op] : kRelations) {
      if (accept(symbol)) {
        Node right = parse_sum();
        // Equal types are needed because the evaluator takes the type of the comparison from the
        // first operand alone.
        if (left.type != right.type) fail(std::string("no se pueden comparar ") + type_name(left.type) + " y " + type_name(right.type));
        // Relations do not chain: in A = B = C the second = is left over and the expression is
        // refused.
        return make(op, Type::Logical, {std::move(left), std::move(right)});
      }
    }
    return left;
  }

  Node parse_sum() {
    Node left = parse_product();
    for (;;) {
      bool plus = accept("+");
      if (!plus && !accept("-")) return left;
      Node right = parse_product();
      Type t = sum_type(left.type, right.type, plus);
      // left grows with each turn, so 10 - 3 - 2 is (10 - 3) - 2 = 5.
      left = make(plus ? Op::Add : Op::Subtract, t, {std::move(left), std::move(right)});
    }
  }

  // A date plus or minus a number is a date, and for plus the number may also come first; one date
  // minus another is a number. Adding two dates or taking a date from a number is refused.
  Type sum_type(Type a, Type b, bool plus) {
    if (a == Type::Character && b == Type::Character) return Type::Character;
    if (a == Type::Numeric && b == Type::Numeric) return Type::Numeric;
    if (a == Type::Date && b == Type::Numeric) return Type::Date;
    if (plus && a == Type::Numeric && b == Type::Date) return Type::Date;
    if (!plus && a == Type::Date && b == Type::Date) return Type::Numeric;
    fail(std::string("no se puede ") + (plus ? "sumar " : "restar ") + type_name(a) + " y " + type_name(b));
  }

  Node parse_product() {
    Node left = parse_unary();
    for (;;) {
      bool times = accept("*");
      if (!times && !accept("/")) return left;
      Node right = parse_unary();
      require(left, Type::Numeric, times ? "*" : "/");
      require(right, Type::Numeric, times ? "*" : "/");
      // Groups from the left as sums do: 12 / 3 * 2 is (12 / 3) * 2 = 8.
      left = make(times ? Op::Multiply : Op::Divide, Type::Numeric, {std::move(left), std::move(right)});
    }
  }

  Node parse_unary() {
    Nesting nesting(*this);
    if (accept("-")) {
      Node operand = parse_unary();
      require(operand, Type::Numeric, "el signo -");
      return make(Op::Negate, Type::Numeric, {std::move(operand)});
    }
    if (accept("+")) {
      Node operand = parse_unary();
      require(operand, Type::Numeric, "el signo +");
      return operand;
    }
    return parse_primary();
  }

  // The caller has built v from the current token before advance() replaces that token.
  Node literal(Value v, Type t) {
    Node n = make(Op::Literal, t, {});
    n.literal = std::move(v);
    advance();
    return n;
  }

  Node parse_primary() {
    switch (token_.kind) {
      case Token::Number: return literal(Value(token_.number), Type::Numeric);
      case Token::String: return literal(Value(token_.text), Type::Character);
      case Token::Symbol:
        if (token_.text == ".T." || token_.text == ".Y.") return literal(Value(true), Type::Logical);
        if (token_.text == ".F." || token_.text == ".N.") return literal(Value(false), Type::Logical);
        // Parentheses start again at the loosest level, so a whole logical expression can stand
        // inside them.
        if (accept("(")) {
          Node inner = parse_or();
          expect(")");
          return inner;
        }
        fail("falta un operando antes de \"" + token_.text + "\"");
      case Token::Name: return parse_name();
      case Token::End: break;
    }
    fail("la expresi\xF3n termina antes de tiempo");
  }

  Node parse_name() {
    std::string name = token_.text;
    advance();
    // A name before a parenthesis is taken as a function even when a field has the same name.
    if (accept("(")) return parse_call(name);
    if (accept("->")) {  // alias->FIELD: the alias is the table's own
      if (token_.kind != Token::Name) fail("falta el campo tras \"->\"");
      // The alias is dropped without a check, so CLI->CODE and CODE give the same node.
      name = token_.text;
      advance();
    }
    for (size_t i = 0; i < schema_.size(); ++i) {
      if (upper(schema_[i].name) != name) continue;
      Node n = make(Op::Field, field_type(schema_[i]), {});
      // The node keeps the position in the schema, so evaluation needs no search by name.
      n.field = i;
      return n;
    }
    fail("el campo " + name + " no existe");
  }

  Type field_type(const FieldDef& f) {
    switch (f.type) {
      case 'C': return Type::Character;
      case 'N':
      case 'F': return Type::Numeric;
      case 'D': return Type::Date;
      case 'L': return Type::Logical;
      // Memo fields end up here: they read as no value and cannot form a key.
      default: fail("el campo " + f.name + " no sirve para un \xEDndice");
    }
  }

  Node parse_call(const std::string& name) {
    const Function* f = find_function(name);
    if (!f) fail("la funci\xF3n " + name + " no existe");
    std::vector<Node> args;
    // parse_name has already consumed the opening parenthesis. Empty parentheses give no arguments
    // and are refused by the count below, not as a missing operand.
    if (!accept(")")) {
      do args.push_back(parse_or());
      while (accept(","));
      expect(")");
    }
    int n = static_cast<int>(args.size());
    // The count must be checked before call_type, which reads args[1] and args[2] of IIF without
    // looking at the size.
    if (n < f->min_args || n > f->max_args) fail(std::string("n\xFAmero de argumentos incorrecto en ") + f->name);
    Type type = call_type(*f, args);
    return make(f->op, type, std::move(args));
  }

  Type call_type(const Function& f, const std::vector<Node>& args) {
    auto need = [&](size_t i, Type t) { require(args[i], t, (std::string("el argumento ") + std::to_string(i + 1) + " de " + f.name).c_str()); };
    switch (f.op) {
      case Op::Upper:
      case Op::Rtrim:
      case Op::Ltrim:
      case Op::Alltrim: need(0, Type::Character); return Type::Character;
      case Op::Str:
        need(0, Type::Numeric);
        for (size_t i = 1; i < args.size(); ++i) need(i, Type::Numeric);
        return Type::Character;
      case Op::Dtos: need(0, Type::Date); return Type::Character;
      case Op::Iif:
        need(0, Type::Logical);
        // A node's type is fixed when compiling, while the branch is chosen for each record, so
        // both results must share one type.
        if (args[1].type != args[2].type) fail("IIF con resultados de tipos distintos");
        return args[1].type;
      case Op::Substr:
      case Op::Left:
      case Op::Right:
        need(0, Type::Character);
        for (size_t i = 1; i < args.size(); ++i) need(i, Type::Numeric);
        return Type::Character;
      case Op::Val: need(0, Type::Character); return Type::Numeric;
      default: return Type::Character;
    }
  }

  std::string_view text_;
  const Schema& schema_;
  const std::string& file_;
  size_t pos_ = 0;
  int depth_ = 0;  // levels of Nesting held
  Token token_;
};

// --- evaluation ---

class BlankRecord : public RecordSource {
 public:
  // Gives each field the kind of value its Field node expects. compile() measures text keys with
  // it, so texts come at full width.
  explicit BlankRecord(const Schema& schema) : schema_(schema) {}
  Value field_value(size_t i) const override {
    switch (schema_[i].type) {
      case 'C': return Value(std::string(schema_[i].width, ' '));
      case 'D': return Value(Date());
      case 'L': return Value(false);
      default: return Value(0.0);
    }
  }

 private:
  const Schema& schema_;
};

int whole(double x) {
  // A negated range test, so that NaN fails it too: NaN and values out of range become 0 before
  // the cast, which is undefined for NaN and for values beyond int. 2.9 gives 2 and -2.9 gives -2.
  if (!(x > -1e9 && x < 1e9)) return 0;
  return static_cast<int>(std::trunc(x));
}

// The widest text STR makes: wider than any key or field, yet small, so that
// an expression asking for a huge width gives a key of the wrong width
// (which no index takes) instead of a huge allocation on every key.
constexpr int kWidestNumberText = 255;

// A date moved by a number of days; out of the calendar (years 1 to 9999)
// the empty date, as it is for an empty date moved.
Date moved(Date date, double days) {
  static const int64_t first = Date::from_ymd(1, 1, 1).jdn(), last = Date::from_ymd(9999, 12, 31).jdn();
  if (date.empty()) return date;
  const int64_t jdn = int64_t(date.jdn()) + whole(days);
  return jdn < first || jdn > last ? Date() : Date::from_jdn(int32_t(jdn));
}

// The value's bytes from 1-based position start, at most count of them.
std::string substring(const std::string& s, int start, int count) {
  // A start below 1 moves to 1 without shortening count: start -1 and count 2 on ABCDE give AB. A
  // start past the end gives an empty text, and substr stops at the end by itself.
  if (start < 1) start = 1;
  if (count <= 0 || static_cast<size_t>(start) > s.size()) return "";
  return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

// The number at the start of a text (after blanks), 0 when there is none.
double leading_number(const std::string& s) {
  return number_at_start(s);
}

// Both values must be of type t, which the parser has ensured for the operands of a relation.
// False sorts before true.
int compare_values(const Value& a, const Value& b, Type t) {
  switch (t) {
    case Type::Character: return collate(a.text(), b.text());
    case Type::Numeric: return a.number() < b.number() ? -1 : a.number() > b.number() ? 1 : 0;
    case Type::Date: return a.date() < b.date() ? -1 : a.date() > b.date() ? 1 : 0;
    case Type::Logical: return static_cast<int>(a.logical()) - static_cast<int>(b.logical());
  }
  return 0;
}

// The "=" of the family: texts match when the left one begins with the right.
bool values_equal(const Value& a, const Value& b, Type t) {
  // Not symmetric: ABC equals AB, but AB does not equal ABC.
  if (t == Type::Character) return text_equals_prefix(a.text(), b.text());
  return compare_values(a, b, t) == 0;
}

Value evaluate_node(const Node& n, const RecordSource& record, const Schema& schema);

Value text_sum(const std::string& a, const std::string& b, bool plus) {
  if (plus) return Value(a + b);
  // Minus moves the trailing blanks of a behind b: "AB  " - "C" gives "ABC  ". The length is 4 + 1
  // = 5, the same as with plus, so the key width does not depend on how full the field is.
  std::string head = rtrim(a);
  return Value(head + b + std::string(a.size() - head.size(), ' '));
}

Value arithmetic(Op op, const Value& a, const Value& b, Type result) {
  if (result == Type::Character) return text_sum(a.text(), b.text(), op == Op::Add);
  if (result == Type::Date) {
    if (a.is_date()) return Value(moved(a.date(), op == Op::Add ? b.number() : -b.number()));
    return Value(moved(b.date(), a.number()));
  }
  if (a.is_date()) return Value(static_cast<double>(a.date() - b.date()));
  switch (op) {
    case Op::Add: return Value(a.number() + b.number());
    case Op::Subtract: return Value(a.number() - b.number());
    case Op::Multiply: return Value(a.number() * b.number());
    default: return Value(b.number() == 0 ? 0.0 : a.number() / b.number());
  }
}

Value evaluate_node(const Node& n, const RecordSource& record, const Schema& schema) {
  auto arg = [&](size_t i) { return evaluate_node(n.args[i], record, schema); };
  switch (n.op) {
    case Op::Field: {
      Value v = record.field_value(n.field);
      const FieldDef& f = schema[n.field];
      switch (f.type) {
        case 'C': return Value(pad_right(v.text(), static_cast<size_t>(f.width)));
        case 'D': return Value(v.date());
        case 'L': return Value(v.logical());
        default: return Value(v.number());
      }
    }
    case Op::Literal: return n.literal;
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide: return arithmetic(n.op, arg(0), arg(1), n.type);
    case Op::Negate: return Value(-arg(0).number());
    case Op::Equal: return Value(values_equal(arg(0), arg(1), n.args[0].type));
    case Op::NotEqual: return Value(!values_equal(arg(0), arg(1), n.args[0].type));
    case Op::ExactEqual: return Value(compare_values(arg(0), arg(1), n.args[0].type) == 0);
    case Op::Less: return Value(compare_values(arg(0), arg(1), n.args[0].type) < 0);
    case Op::LessEqual: {
      Value a = arg(0), b = arg(1);
      return Value(compare_values(a, b, n.args[0].type) < 0 || values_equal(a, b, n.args[0].type));
    }
    case Op::Greater: return Value(compare_values(arg(0), arg(1), n.args[0].type) > 0);
    case Op::GreaterEqual: {
      Value a = arg(0), b = arg(1);
      return Value(compare_values(a, b, n.args[0].type) > 0 || values_equal(a, b, n.args[0].type));
    }
    case Op::And: return Value(arg(0).logical() && arg(1).logical());
    case Op::Or: return Value(arg(0).logical() || arg(1).logical());
    case Op::Not: return Value(!arg(0).logical());
    case Op::Upper: return Value(upper(arg(0).text()));
    case Op::Str: {
      int width = n.args.size() > 1 ? std::min(whole(arg(1).number()), kWidestNumberText) : 10;
      int decimals = n.args.size() > 2 ? whole(arg(2).number()) : 0;
      if (width <= 0) return Value(std::string());
      if (decimals < 0) decimals = 0;
      return Value(format_number(arg(0).number(), width, decimals));
    }
    case Op::Dtos: return Value(arg(0).date().dtos());
    case Op::Iif: return arg(0).logical() ? arg(1) : arg(2);
    case Op::Substr: {
      std::string s = arg(0).text();
      int count = n.args.size() > 2 ? whole(arg(2).number()) : static_cast<int>(s.size());
      return Value(substring(s, whole(arg(1).number()), count));
    }
    case Op::Left: return Value(substring(arg(0).text(), 1, whole(arg(1).number())));
    case Op::Right: {
      std::string s = arg(0).text();
      int count = whole(arg(1).number());
      if (count <= 0) return Value(std::string());
      if (static_cast<size_t>(count) >= s.size()) return Value(s);
      return Value(s.substr(s.size() - static_cast<size_t>(count)));
    }
    case Op::Val: return Value(leading_number(arg(0).text()));
    case Op::Rtrim: return Value(rtrim(arg(0).text()));
    case Op::Ltrim: return Value(ltrim(arg(0).text()));
    case Op::Alltrim: return Value(alltrim(arg(0).text()));
  }
  return Value();
}

// used must already have one entry per schema field. Both results of an IIF are marked, since
// either may be chosen for some record.
void collect_fields(const Node& n, std::vector<bool>& used) {
  if (n.op == Op::Field) used[n.field] = true;
  for (const Node& a : n.args) collect_fields(a, used);
}

}  // namespace

// Copies of an expression share it, and it stays unchanged after compile(). It keeps its own copy
// of the schema because the tree's field positions refer to it at each evaluation.
struct KeyExpression::Impl {
  std::string text;
  Schema schema;
  Node root;
  int width = 0;
  std::vector<bool> used;
};

KeyExpression KeyExpression::compile(std::string_view text, const Schema& schema, const std::string& file) {
  auto impl = std::make_shared<Impl>();
  impl->text = std::string(text);
  impl->schema = schema;
  Parser parser(text, schema, file);
  // The parser is built before this check so that its fail() can word the error; on a blank text
  // its constructor just reaches End.
  if (alltrim(text).empty()) parser.fail("est\xE1 vac\xED" "a");
  impl->root = parser.parse();
  impl->used.assign(schema.size(), false);
  collect_fields(impl->root, impl->used);
  switch (impl->root.type) {
    case Type::Character: {
      // Every function but the trims gives a fixed width; a blank record
      // gives the width of the ones that depend on the data.
      BlankRecord blank(impl->schema);
      // A text field of 20 bytes plus STR(N,5) measures 20 + 5 = 25.
      impl->width = static_cast<int>(evaluate_node(impl->root, blank, impl->schema).text().size());
      // A key needs at least one byte: ALLTRIM of a single field shrinks to nothing on the blank
      // record and is refused.
      if (impl->width == 0) parser.fail("da un texto vac\xEDo");
      break;
    }
    case Type::Logical: impl->width = 1; break;
    // Numbers and dates take 8 bytes whatever the widths of their fields.
    default: impl->width = 8; break;
  }
  return KeyExpression(std::move(impl));
}

KeyExpression::KeyExpression(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
KeyExpression::KeyExpression(const KeyExpression&) = default;
KeyExpression& KeyExpression::operator=(const KeyExpression&) = default;
// A moved-from expression has no Impl and its accessors would dereference null; it can still be
// assigned to or destroyed.
KeyExpression::KeyExpression(KeyExpression&&) noexcept = default;
KeyExpression& KeyExpression::operator=(KeyExpression&&) noexcept = default;
KeyExpression::~KeyExpression() = default;

const std::string& KeyExpression::text() const { return impl_->text; }
KeyExpression::Type KeyExpression::type() const { return impl_->root.type; }
int KeyExpression::width() const { return impl_->width; }
// A position past the end of the schema answers false.
bool KeyExpression::uses_field(size_t field_index) const {
  return field_index < impl_->used.size() && impl_->used[field_index];
}

// record must number its fields as the schema given to compile() does, because the tree holds
// positions.
Value KeyExpression::evaluate(const RecordSource& record) const {
  return evaluate_node(impl_->root, record, impl_->schema);
}

}  // namespace dz::tables
