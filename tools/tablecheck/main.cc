// tablecheck DIR: checks every table of the folder against its index file;
// exit status 0 only when everything is sound.
#include <cstdio>
#include <iostream>

#include "tools/tablecheck/index_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: tablecheck CARPETA\n");
    return 2;
  }
  return dz::tools::check_folder(argv[1], std::cout) ? 0 : 1;
}
