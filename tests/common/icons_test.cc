#include "common/icons.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cannot_reach.h"
#include "tests/common/temp_tree.h"

namespace dz {
namespace {

using Candidates = std::vector<std::string>;

TEST(IconCandidates, FollowTheFolderLayoutsOfAWindowsInstallation) {
  struct Case {
    const char* program_folder;
    Candidates expected;
  };
  // For D:\KavroWin\Sales\Orders the parent folder gives the first path, the KavroWin folder above
  // it the second, and the root of the current drive the last. Where the parent is itself the
  // family folder, the same path stands twice and is not removed.
  const Case cases[] = {
      {"E:\\Apps\\KavroWin\\Orders",
       {"E:\\Apps\\KavroWin\\Ico\\buscar.ico", "E:\\Apps\\KavroWin\\Ico\\buscar.ico",
        "\\KavroWin\\Ico\\buscar.ico"}},
      {"D:\\KavroWin\\Sales\\Orders",
       {"D:\\KavroWin\\Sales\\Ico\\buscar.ico", "D:\\KavroWin\\Ico\\buscar.ico",
        "\\KavroWin\\Ico\\buscar.ico"}},
      {"e:\\kavrowin\\orders",  // the path's own letter case is kept
       {"e:\\kavrowin\\Ico\\buscar.ico", "e:\\kavrowin\\Ico\\buscar.ico",
        "\\KavroWin\\Ico\\buscar.ico"}},
      {"E:\\", {"E:\\Ico\\buscar.ico", "\\KavroWin\\Ico\\buscar.ico"}},
      {"C:\\Programas\\Pedidos",  // no family folder: no second candidate
       {"C:\\Programas\\Ico\\buscar.ico", "\\KavroWin\\Ico\\buscar.ico"}},
  };
  // The separator is passed explicitly, so backslash paths give the same lists on a platform that
  // uses slashes.
  for (const Case& c : cases)
    EXPECT_EQ(icon_candidates(c.program_folder, "buscar", '\\'), c.expected) << c.program_folder;
}

TEST(IconCandidates, UseTheSlashOnThisPlatform) {
  EXPECT_EQ(icon_candidates("/srv/KavroWin/Sales/Orders", "guardar"),
            (Candidates{"/srv/KavroWin/Sales/Ico/guardar.ico", "/srv/KavroWin/Ico/guardar.ico",
                        "/KavroWin/Ico/guardar.ico"}));
  EXPECT_EQ(icon_candidates("/", "salir"),
            (Candidates{"/Ico/salir.ico", "/KavroWin/Ico/salir.ico"}));
}

TEST(ICOBUS, TakesTheFirstCandidateThatExists) {
  if (std::filesystem::exists("/KavroWin")) DZ_CANNOT_REACH("a family folder at the root");
  TempTree tree;
  struct Case {
    const char* program_folder;  // relative to the tree
    std::vector<const char*> icons;
    const char* expected;  // relative to the tree; nullptr: not found
  };
  const Case cases[] = {
      {"a/KavroWin/Orders", {"a/KavroWin/Ico/buscar.ico"}, "a/KavroWin/Ico/buscar.ico"},
      // in both the parent and the family folder: the parent wins
      {"b/KAVROWIN/Sales/Orders", {"b/KAVROWIN/Sales/Ico/buscar.ico", "b/KAVROWIN/Ico/buscar.ico"},
       "b/KAVROWIN/Sales/Ico/buscar.ico"},
      {"c/kavrowin/Sales/Orders", {"c/kavrowin/Ico/buscar.ico"}, "c/kavrowin/Ico/buscar.ico"},
      // the family folder's icons are not looked for without the family folder
      {"d/Programas/Pedidos", {"d/KavroWin/Ico/buscar.ico"}, nullptr},
      {"e/KavroWin/Orders", {"e/KavroWin/Ico/guardar.ico"}, nullptr},
      // the icon folder and file are found whatever their letter case
      {"f/KavroWin/Orders", {"f/KavroWin/ICO/BUSCAR.ICO"}, "f/KavroWin/ICO/BUSCAR.ICO"},
      {"g/Programas/Pedidos", {"g/Programas/ico/Buscar.Ico"}, "g/Programas/ico/Buscar.Ico"},
      {"h/kavrowin/Sales/Orders", {"h/kavrowin/iCO/buscar.ICO"}, "h/kavrowin/iCO/buscar.ICO"},
  };
  for (const Case& c : cases) {
    tree.make_folder(c.program_folder);
    for (const char* icon : c.icons) tree.write(icon, "ico");
    Settings settings;
    settings.RUTAPROGRAMA = tree.path(c.program_folder);
    EXPECT_EQ(ICOBUS(settings, "buscar"), c.expected ? tree.path(c.expected) : "Zbuscar")
        << c.program_folder;
  }
}

}  // namespace
}  // namespace dz
