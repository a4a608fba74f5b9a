// tablecheck DIR: checks every table of the folder against its index file;
// exit status 0 only when everything is sound.
// tablecheck --repair DIR: first rebuilds every index file of the folder from
// its table (refused while another program has the folder's tables open),
// then checks.
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/tablecheck/index_check.h"
#include "tools/tablecheck/index_repair.h"

int main(int argc, char** argv) {
  const bool repair = argc == 3 && std::string(argv[1]) == "--repair";
  if (argc != 2 && !repair) {
    std::fprintf(stderr, "uso: tablecheck [--repair] CARPETA\n");
    return 2;
  }
  const char* folder = argv[argc - 1];
  if (repair && !dz::tools::repair_folder(folder, std::cout)) return 1;
  return dz::tools::check_folder(folder, std::cout) ? 0 : 1;
}
