// The icon files of the picture buttons: a picture name ("buscar",
// "guardar" ...) turned into the path of an icon file in one of the icon
// folders of the KavroWin family's installation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"

namespace dz {

// The paths where the icon `name` is looked for, in order, for a program
// folder written with `separator` between folders:
//   1. the parent of the program folder, then "Ico", then name ".ico";
//   2. when the folder's path holds "KAVROWIN" (case ignored): the path up to
//      and including that folder name, letter case kept, then "Ico" ...;
//   3. the family folder at the root: "KavroWin", "Ico" ...
std::vector<std::string> icon_candidates(std::string_view program_folder, std::string_view name,
                                         char separator = '/');

// The first candidate for the program folder RUTAPROGRAMA that exists, its
// icon folder and file name found whatever their letter case, or
// "Z" followed by the name when none does (a button then shows its caption
// alone). Never fails.
std::string ICOBUS(const Settings& settings, std::string_view name);

}  // namespace dz
