// Another workstation for the customer card's tests, on the data folder
// given; it reports on stdout.
//
//   card_peer lock <folder> <code>     keeps that customer's record locked
//   card_peer append-lock <folder>     keeps appends to CLIENTES refused
//   card_peer number <folder> <ms>     numbers one new customer, "PEER", as
//                                      the card does, lingering <ms> between
//                                      reading the highest code and the append
//   card_peer create <folder> <count>  on a line "go", saves that many new
//                                      customers through its own card
//
// The first two say "ready" (or "refused") and hold on until their input
// ends; "number" says "ready" once it holds the numbering lock and "stored
// CODE" once it is done; "create" says "ready", then "saved N" once it is
// done.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "common/program.h"
#include "lookups/customer_card.h"
#include "platform/print/recording_backend.h"
#include "platform/tables/file_locks.h"
#include "platform/tables/session.h"
#include "platform/window/scripted_backend.h"
#include "tests/common/peer_talk.h"

namespace dz {
namespace {

using peer::say;
using peer::wait_for_end;
using peer::wait_for_go;

int hold_record(const std::string& folder, long code) {
  tables::Session session;
  tables::Area* customers = session.open_table(folder + "/CLIENTES.DBF", "", true);
  if (!customers || !customers->add_index_file(folder + "/CLIENTES.CDX")) return 1;
  say(customers->seek(Value(code)) && customers->lock_record() ? "ready" : "refused");
  wait_for_end();
  return 0;
}

int hold_appends(const std::string& folder) {
  auto locks = tables::FileLocks::of(tables::OsFile::open(folder + "/CLIENTES.DBF"));
  const bool held = locks->open(true) && locks->try_lock(tables::kHeaderLockOffset, &locks);
  say(held ? "ready" : "refused");
  wait_for_end();
  return 0;
}

int number_slowly(const std::string& folder, int linger_ms) {
  tables::Session session;
  tables::Area* customers = session.open_table(folder + "/CLIENTES.DBF", "", true);
  if (!customers || !customers->add_index_file(folder + "/CLIENTES.CDX") || !customers->lock_numbering())
    return 1;
  customers->go_bottom();
  const double code = customers->eof() ? 1 : customers->number("COD") + 1;
  say("ready");
  std::this_thread::sleep_for(std::chrono::milliseconds(linger_ms));
  if (!customers->append_blank()) return 2;
  customers->replace("COD", Value(code));
  customers->replace("CLIENTE", Value("PEER"));
  customers->unlock();
  customers->unlock_numbering();
  say("stored " + std::to_string(long(code)));
  wait_for_end();
  return 0;
}

int create_customers(const std::string& folder, int count) {
  window::ScriptedBackend screen;
  screen.on_failure([](const std::string& message) {
    std::cerr << message << "\n";
    std::exit(2);
  });
  window::Kit kit(screen);
  kit.errors().set_program_folder(folder);
  kit.errors().set_exit([&screen](int code) {  // a run-time error: say which
    if (!screen.boxes().empty()) std::cerr << screen.boxes().back().text << "\n";
    std::exit(code);
  });
  tables::Session tables;
  print::RecordingBackend printers;
  Program p{kit, tables, printers, start_settings(Date::today(), folder)};

  say("ready");
  wait_for_go();
  CLIDAT(p, 0);
  window::Form& card = kit.form("WinCliDat");
  for (int i = 0; i < count; ++i) {
    screen.click(card, "Bt_Nuevo");
    screen.type_text(card, "T_Nombre", "PEER " + std::to_string(i));
    screen.click(card, "Bt_Guardar");
  }
  int saved = 0;
  for (const window::MessageBox& box : screen.boxes()) saved += box.title == "Datos guardados";
  say("saved " + std::to_string(saved));
  return 0;
}

int run(int argc, char** argv) {
  const std::string command = argc > 2 ? argv[1] : "";
  if (command == "lock" && argc == 4) return hold_record(argv[2], std::atol(argv[3]));
  if (command == "append-lock" && argc == 3) return hold_appends(argv[2]);
  if (command == "number" && argc == 4) return number_slowly(argv[2], std::atoi(argv[3]));
  if (command == "create" && argc == 4) return create_customers(argv[2], std::atoi(argv[3]));
  std::cerr << "uso: card_peer lock CARPETA CODIGO | append-lock CARPETA | number CARPETA MS | create CARPETA N\n";
  return 64;
}

}  // namespace
}  // namespace dz

int main(int argc, char** argv) {
  return dz::peer::exit_code_of([&] { return dz::run(argc, argv); });
}
