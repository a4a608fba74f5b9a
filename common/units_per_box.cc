#include "common/units_per_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/number_format.h"
#include "platform/base/text.h"

namespace dz {
namespace {

constexpr size_t kMarkIndex = 28;  // character 29

struct BoxMark {
  char kind = 0;  // 'x', '/' or 0 for no mark
  double units = 0;
};

BoxMark box_mark(std::string_view description) {
  BoxMark mark;
  if (description.rfind('x') == kMarkIndex)
    mark.kind = 'x';
  else if (description.rfind('/') == kMarkIndex)
    mark.kind = '/';
  else
    return mark;
  size_t first = kMarkIndex;
  while (first > 0 && description[first - 1] >= '0' && description[first - 1] <= '9') --first;
  if (first < kMarkIndex) {
    const std::string digits(description.substr(first, kMarkIndex - first));
    mark.units = number_at_start(digits);
  }
  return mark;
}

}  // namespace

Value CAJA_UNI(std::string_view description, double quantity, int mode) {
  // Looks at the character itself, so a second "/" further on doesn't matter here, unlike in
  // box_mark.
  if (mode == 3)
    return description.size() > kMarkIndex && description[kMarkIndex] == '/' ? 2.0 : 1.0;
  if (mode > 3) return Value();
  const BoxMark mark = box_mark(description);
  if (mode == 2) return mark.units;
  // A mark without digits, or with n = 0, gives 0 instead of a division by zero. For quantity 24
  // and n = 12, "x" gives 2 and "/" gives 288.
  if (mark.kind == 'x') return mark.units == 0 ? 0.0 : quantity / mark.units;
  if (mark.kind == '/') return quantity * mark.units;
  return 0.0;
}

std::string CAJA_MIL(std::string_view description, double quantity, int width) {
  const double boxes = CAJA_UNI(description, quantity).number();
  if (boxes == 0) return std::string(width > 0 ? width : 0, ' ');
  return MIL(boxes, width, std::trunc(boxes) == boxes ? 0 : 2);
}

double KILOS(std::string_view text) {
  const std::string trimmed = rtrim(text);
  std::string expression;
  if (starts_with(trimmed, ".KILOS="))
    expression = trimmed.substr(7);
  else if (starts_with(trimmed, ".METROS=") || starts_with(trimmed, ".LITROS="))
    expression = trimmed.substr(8);
  else
    return 0;
  for (char& c : expression)
    if (c == ',') c = '.';

  double sum = 0;
  std::string_view rest = expression;
  // Each pass takes one optional sign and the text up to the next sign: "2.5-1" adds 2.5, then
  // subtracts 1, leaving 1.5.
  while (!rest.empty()) {
    const bool minus = rest[0] == '-';
    if (rest[0] == '+' || rest[0] == '-') rest.remove_prefix(1);
    const size_t end = std::min(rest.find_first_of("+-"), rest.size());
    const double term = number_at_start(rest.substr(0, end));
    sum += minus ? -term : term;
    rest.remove_prefix(end);
  }
  return sum;
}

}  // namespace dz
