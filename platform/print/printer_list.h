// The printer list offered to the user: installed printers sorted by their
// upper-case names in the program's collation, the default printer's name and
// its 1-based position in the sorted list (0 when it is not there).
#pragma once

#include <string>
#include <vector>

namespace dz::print {

struct PrinterList {
  std::vector<std::string> names;
  std::string default_name;
  int default_position = 0;
};

PrinterList IMPRESORAS(std::vector<std::string> installed, std::string default_name);

}  // namespace dz::print
