// mkdata DIR [--orders N] [--icons]: makes a data folder with the family's
// tables filled with the sample (N orders; 300 when not given) and, with
// --icons, the Ico folder of button pictures beside it.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/base/text.h"
#include "tools/mkdata/make_data_folder.h"

namespace {

int usage() {
  std::fprintf(stderr, "uso: mkdata CARPETA [--orders N] [--icons]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  dz::tools::DataFolderOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--orders" && i + 1 < argc) {
      const std::string n = argv[++i];
      const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), options.orders);
      if (error != std::errc() || end != n.data() + n.size() || options.orders < 0) return usage();
    } else if (arg == "--icons") {
      options.icons = true;
    } else if (folder.empty() && !arg.starts_with("--")) {
      folder = arg;
    } else {
      return usage();
    }
  }
  if (folder.empty()) return usage();
  try {
    const auto counts = dz::tools::make_data_folder(folder, options);
    std::printf("%s: DAZAZUD %u lineas, CLIENTES %u, ARTICULO %u, CODIGOS %u\n", folder.c_str(),
                counts.order_lines, counts.customers, counts.articles, counts.codes);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdata: %s\n", dz::utf8_from_cp1252(e.what()).c_str());
    return 1;
  }
}
