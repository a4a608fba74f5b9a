// Another workstation for the table-opening tests: holds files of a data
// folder open until its input ends, after saying "ready" ("refused" when it
// cannot have them).
//
//   opening_peer table <dbf> <cdx> shared|exclusive   the table with its index file
//   opening_peer file <path>                          one file alone, exclusively
#include <iostream>
#include <memory>
#include <string>

#include "platform/tables/file_locks.h"
#include "platform/tables/session.h"
#include "tests/common/peer_talk.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  dz::tables::Session session;
  std::shared_ptr<dz::tables::FileLocks> file;
  bool held = false;
  if (command == "table" && argc == 5) {
    dz::tables::Area* area = session.open_table(argv[2], "", std::string(argv[4]) == "shared");
    held = area && area->add_index_file(argv[3]);
  } else if (command == "file" && argc == 3) {
    file = dz::tables::FileLocks::of(dz::tables::OsFile::open(argv[2]));
    held = file->open(false);
  } else {
    std::cerr << "uso: opening_peer table DBF CDX shared|exclusive | file FICHERO\n";
    return 64;
  }
  dz::peer::say(held ? "ready" : "refused");
  dz::peer::wait_for_end();
  return 0;
}
