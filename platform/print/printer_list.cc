/*
 * Sorts the printer names without regard to case and reports the default's position counted from
 * 1, or 0 when it is not listed.
 */
#include "platform/print/printer_list.h"

#include <algorithm>

#include "platform/base/text.h"

namespace dz::print {

PrinterList IMPRESORAS(std::vector<std::string> installed, std::string default_name) {
  std::stable_sort(installed.begin(), installed.end(), [](const std::string& a, const std::string& b) {
    // Without upper(), names starting with 'A' would all precede those starting with 'a'.
    return collates_before(upper(a), upper(b));
  });
  int position = 0;
  auto it = std::find(installed.begin(), installed.end(), default_name);
  if (it != installed.end()) position = static_cast<int>(it - installed.begin()) + 1;
  return PrinterList{std::move(installed), std::move(default_name), position};
}

}  // namespace dz::print
