/*
 * Makes the 8-character key of an order line, tests a series letter or gives an upper bound for a
 * series, as the mode picks.
 */
#include "common/order_key.h"

#include <string>

#include "common/number_format.h"
#include "platform/base/text.h"

namespace dz {

Value LETSER(std::string_view series, double number, int mode) {
  const std::string letter(series.substr(0, 1));
  const unsigned code = letter.empty() ? 0 : static_cast<unsigned char>(letter[0]);
  switch (mode) {
    case 0: {
      std::string digits = plain_text(number);
      if (digits.size() > 6) digits = "******";
      // Series A with 123 gives "A1   123".
      return letter + (number < 0 ? "0" : "1") + pad_left(digits, 6);
    }
    case 1:
    case -1:
      return (code >= 'A' && code <= 'Z') || code == ' ' || code == '0' ? 1 : 0;
    case 2:
    case -2:
      // For series A this is "B" and seven blanks.
      return std::string(1, static_cast<char>(code + 1)) + std::string(7, ' ');
  }
  return Value();
}

}  // namespace dz
