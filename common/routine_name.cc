#include "common/routine_name.h"

#include <cctype>

#include "platform/base/text.h"

namespace dz {
namespace {

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where the argument list of the routine opens: the first "(" that follows a
// name outside template brackets ("int (* f(int))(int)" opens after "f").
size_t argument_list(std::string_view s) {
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') ++depth;
    if (s[i] == '>' && depth > 0) --depth;
    if (s[i] == '(' && depth == 0 && i > 0 && is_name_char(s[i - 1])) return i;
  }
  return s.size();
}

}  // namespace

std::string routine_name(std::string_view function_name) {
  std::string_view head = function_name.substr(0, argument_list(function_name));
  // The qualified name is the last word outside template brackets; the
  // routine's own name is its last part.
  int depth = 0;
  size_t start = head.size();
  while (start > 0) {
    const char c = head[start - 1];
    if (c == '>') ++depth;
    if (c == '<' && depth > 0) --depth;
    if (depth == 0 && (c == ' ' || c == ':' || c == '*' || c == '&' || c == '(')) break;
    --start;
  }
  return upper(head.substr(start));
}

}  // namespace dz
