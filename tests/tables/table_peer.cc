// A second workstation for the multi-process tests: opens tables in this
// folder, reports on stdout, and takes its cue to go on (a line "go") or to
// end (end of stdin) from the test.
//
//   table_peer hold <dbf> shared|exclusive [cdx]   open and keep open
//   table_peer lock <dbf> <recno>                  keep one record locked
//   table_peer append <dbf> <cdx> <first> <count> <who>
//   table_peer number <dbf> <cdx> <count> <who>    number new records
//   table_peer die <dbf> <cdx> <write> <count> <who>
//       numbers new records as "number" does, without waiting for "go", and
//       kills itself (SIGKILL) right before its write-th write to a file
//   table_peer note <dbf> <cdx> <record>
//       a save that is to delete that record: appends one, notes it and
//       stores it, says "ready" and holds on until its input ends, leaving
//       the save unfinished
//   table_peer pending <dbf> <cdx> <key> <who>
//       appends a record and keeps it, its keys not yet stored: "ready";
//       at the end of its input stores it with that KEY: "done"
//
// Appended records get KEY first, first + 1, ...; numbered records the
// highest KEY plus 1, read and appended under the numbering lock.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/tables/save_note.h"
#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "tests/common/peer_talk.h"

using dz::Value;
using dz::tables::Area;
using dz::tables::Session;

namespace {

void say(const std::string& line) { std::cout << line << std::endl; }

void wait_for_end() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
}

void wait_for_go() {
  std::string line;
  while (std::getline(std::cin, line) && line != "go") {
  }
}

Area* open(Session& session, const std::string& dbf, bool shared, const char* cdx) {
  Area* area = session.open_table(dbf, "", shared);
  if (!area || (cdx && !area->add_index_file(cdx))) {
    say("refused " + std::to_string(session.last_os_error()));
    return nullptr;
  }
  return area;
}

bool store(Area& area, double key, const std::string& who) {
  area.replace("KEY", Value(key));
  area.replace("WHO", Value(who));
  area.unlock();
  return true;
}

double next_number(Area& area) {
  area.go_bottom();
  return area.eof() ? 1 : area.number("KEY") + 1;
}

int number_records(Area& area, long count, const std::string& who) {
  for (long i = 0; i < count; ++i) {
    if (!area.lock_numbering()) return 3;
    const double next = next_number(area);
    if (!area.append_blank()) return 2;
    store(area, next, who);
    area.unlock_numbering();
  }
  return 0;
}


int run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  Session session;
  if (command == "hold" && argc >= 4) {
    if (!open(session, argv[2], std::string(argv[3]) == "shared", argc > 4 ? argv[4] : nullptr)) return 0;
    say("ready");
    wait_for_end();
    return 0;
  }
  if (command == "lock" && argc == 4) {
    Area* area = open(session, argv[2], true, nullptr);
    if (!area) return 1;
    area->go_to(uint32_t(std::atol(argv[3])));
    say(area->lock_record() ? "ready" : "refused");
    wait_for_end();
    return 0;
  }
  if (command == "append" && argc == 7) {
    Area* area = open(session, argv[2], true, argv[3]);
    if (!area) return 1;
    say("ready");
    wait_for_go();
    const long first = std::atol(argv[4]), count = std::atol(argv[5]);
    for (long key = first; key < first + count; ++key) {
      if (!area->append_blank()) return 2;
      store(*area, double(key), argv[6]);
    }
    say("done");
    return 0;
  }
  if (command == "number" && argc == 6) {
    Area* area = open(session, argv[2], true, argv[3]);
    if (!area) return 1;
    say("ready");
    wait_for_go();
    if (int failed = number_records(*area, std::atol(argv[4]), argv[5])) return failed;
    say("done");
    return 0;
  }
  if (command == "die" && argc == 7) {
    Area* area = open(session, argv[2], true, argv[3]);
    if (!area) return 1;
    dz::peer::die_before_write(std::atol(argv[4]));
    return number_records(*area, std::atol(argv[5]), argv[6]);
  }
  if (command == "note" && argc == 5) {
    Area* area = open(session, argv[2], true, argv[3]);
    if (!area) return 1;
    dz::tables::SaveNote note(*area, {uint32_t(std::atol(argv[4]))});
    if (!area->append_blank()) return 2;
    note.appended(area->recno());
    store(*area, 900, "note");
    say("ready");
    wait_for_end();
    return 0;
  }
  if (command == "pending" && argc == 6) {
    Area* area = open(session, argv[2], true, argv[3]);
    if (!area || !area->append_blank()) return 1;
    say("ready");
    wait_for_end();
    store(*area, std::atof(argv[4]), argv[5]);
    say("done");
    return 0;
  }
  std::cerr << "usage: table_peer hold|lock|append|number|die|note|pending ...\n";
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const dz::tables::TableError& e) {
    std::cerr << e.what() << "\n";
    return 70;
  }
}
