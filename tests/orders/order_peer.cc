// Another workstation for the order-saving tests, taking its cue to go on (a
// line "go") or to end (end of its input) from the test, and reporting on
// its output.
//
//   order_peer lock <dbf> <recno>       keeps one record locked: "ready"
//   order_peer hold <dbf> <cdx>         keeps a table open exclusively: "ready"
//   order_peer save <folder> <series> <orders> <lines>
//       starts the program in the folder and says "ready"; after "go" saves
//       that many new orders of the series, each with that many lines,
//       through the order form, and says each order's number
//   order_peer resave <folder> <series> <number>
//       starts the program in the folder, loads the order and saves it
//       unchanged: says "found" once the save has found the order's lines,
//       before it locks them, and waits there for "go"; then says "saved",
//       or "refused" and the message's lines between " | "
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/program_start.h"
#include "common/program.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "platform/print/recording_backend.h"
#include "platform/tables/session.h"
#include "platform/window/scripted_backend.h"
#include "tests/common/peer_talk.h"

namespace {

using namespace dz;
using peer::say;
using peer::wait_for_end;
using peer::wait_for_go;

int keep_record_locked(const std::string& dbf, uint32_t record) {
  tables::Session session;
  tables::Area* area = session.open_table(dbf, "", true);
  if (!area) return 1;
  area->go_to(record);
  say(area->lock_record() ? "ready" : "refused");
  wait_for_end();
  return 0;
}

int keep_table_exclusive(const std::string& dbf, const std::string& cdx) {
  tables::Session session;
  tables::Area* area = session.open_table(dbf, "", false);
  say(area && area->add_index_file(cdx) ? "ready" : "refused");
  wait_for_end();
  return 0;
}

// The program on the scripted kit, started in the current folder.
struct Workstation {
  window::ScriptedBackend script;
  window::Kit kit{script};
  tables::Session tables;
  print::RecordingBackend printers;
  Program p{kit, tables, printers, {}};
  window::Form& form() { return order_form(p); }

  Workstation() { kit.dispatch([this] { MAIN(p); }); }
};

int save_orders(const std::string& folder, const std::string& series, int orders, int lines) {
  if (chdir(folder.c_str()) != 0) return 1;
  Workstation w;
  window::ScriptedBackend& script = w.script;
  window::Form& form = w.form();
  form.text("T_SVsl").set_value(series);
  say("ready");
  wait_for_go();
  for (int order = 0; order < orders; ++order) {
    script.click(form, "Bt_Nuevo");
    for (int line = 1; line <= lines; ++line) {
      script.click(form, "Bt_LineaNuevo");
      script.edit_cell(form.grid("GR_Vorsal"), line, 5, Value(line));
    }
    script.clear_boxes();
    script.click(form, "Bt_Guardar");
    const window::MessageBox& last = script.boxes().back();
    if (last.title != "Datos guardados") {
      say("failed " + last.text);
      return 2;
    }
    say(std::to_string(form.numeric("T_NVsl").value()));
  }
  return 0;
}

int resave_order(const std::string& folder, const std::string& series, long number) {
  if (chdir(folder.c_str()) != 0) return 1;
  Workstation w;
  window::Form& form = w.form();
  form.text("T_SVsl").set_value(series);
  show_number(form.numeric("T_NVsl"), number);
  w.script.focus(form, "T_NVsl");
  w.script.press_tab(form);  // loads the order
  w.script.click(form, "Bt_Modif");
  // The save lets the kit process pending messages as it shows its busy box,
  // then before locking each line it has found.
  w.script.on_pending([] {});
  w.script.on_pending([] {
    say("found");
    wait_for_go();
  });
  w.script.clear_boxes();
  w.script.click(form, "Bt_Guardar");
  const window::MessageBox& last = w.script.boxes().back();
  std::string text = last.text;
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " | ");
  say(last.title == "Datos guardados" ? "saved" : "refused " + text);
  wait_for_end();
  return 0;
}

int run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "lock" && argc == 4) return keep_record_locked(argv[2], uint32_t(std::atol(argv[3])));
  if (command == "hold" && argc == 4) return keep_table_exclusive(argv[2], argv[3]);
  if (command == "save" && argc == 6) return save_orders(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  if (command == "resave" && argc == 5) return resave_order(argv[2], argv[3], std::atol(argv[4]));
  std::cerr << "uso: order_peer lock DBF REGISTRO | hold DBF CDX | save CARPETA SERIE VORSALES LINEAS"
               " | resave CARPETA SERIE VORSAL\n";
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  return dz::peer::exit_code_of([&] { return run(argc, argv); });
}
