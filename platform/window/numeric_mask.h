// A numeric display mask such as "9,999,999,999.99 €" or "999.99".
//
// In the mask "9" is a digit place, "," separates groups of thousands and
// "." comes before the decimals; every other character is shown as it
// stands. In European form the shown text swaps the two separators
// ("." between groups, "," before the decimals). A number is shown rounded
// half away from zero to the mask's decimals, right-aligned in the digit
// places, with blanks for unused places and the separators they would hold;
// a number that does not fit shows "*" in every digit place.
#pragma once

#include <string>
#include <string_view>

namespace dz::window {

class NumericMask {
 public:
  explicit NumericMask(std::string_view mask, bool european = true);

  const std::string& mask() const { return mask_; }
  int decimals() const { return decimals_; }
  bool european() const { return european_; }
  char decimal_separator() const { return european_ ? ',' : '.'; }
  char group_separator() const { return european_ ? '.' : ','; }

  std::string format(double number) const;
  // The number a shown (or typed) text stands for: digits, a "-" anywhere
  // before them and the decimal separator count; everything else is passed
  // over. The result is rounded to the mask's decimals.
  double parse(std::string_view text) const;
  // Whether a typed text can stand in the box: nothing but digits, one "-"
  // before them, one decimal separator (when the mask has decimals), group
  // separators, blanks and the mask's own characters, for a number whose
  // whole part fits the mask's places.
  bool fits(std::string_view typed) const;

 private:
  std::string mask_;
  bool european_;
  int decimals_ = 0;
};

}  // namespace dz::window
