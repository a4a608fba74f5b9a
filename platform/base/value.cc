#include "platform/base/value.h"

namespace dz {

const char* Value::kind_code() const {
  switch (kind()) {
    case Kind::Text: return "C";
    case Kind::Number: return "N";
    case Kind::Date: return "D";
    case Kind::Logical: return "L";
    case Kind::None: break;
  }
  return "U";
}

const std::string& Value::text() const& {
  static const std::string empty;
  const auto* s = std::get_if<std::string>(&v_);
  return s ? *s : empty;
}

std::string Value::text() && {
  auto* s = std::get_if<std::string>(&v_);
  return s ? std::move(*s) : std::string();
}

double Value::number() const {
  const auto* d = std::get_if<double>(&v_);
  return d ? *d : 0.0;
}

Date Value::date() const {
  const auto* d = std::get_if<Date>(&v_);
  return d ? *d : Date();
}

bool Value::logical() const {
  const auto* b = std::get_if<bool>(&v_);
  return b ? *b : false;
}

}  // namespace dz
