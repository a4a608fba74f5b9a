// A workstation for the crash sweep: in the data folder given, starts the
// program and saves through its windows, as a clerk does: new orders of the
// series (three lines each), then the stored order of that series and
// number again with one line more, then a new customer. It reports each save
// on its output ("order N", "resaved", "customer C").
//
//   crash_peer save <folder> <series> <number> <orders> <write>
//       with <write> above 0, kills itself (SIGKILL) right before its
//       write-th write to a file of the folder, wherever the saves then are
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/program_start.h"
#include "common/program.h"
#include "lookups/customer_card.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "platform/print/recording_backend.h"
#include "platform/tables/session.h"
#include "platform/window/scripted_backend.h"
#include "tests/common/peer_talk.h"

namespace dz {
namespace {

using peer::say;

constexpr int kLinesPerOrder = 3;


bool saved(window::ScriptedBackend& screen, const std::string& what) {
  if (!screen.boxes().empty() && screen.boxes().back().title == "Datos guardados") return true;
  std::cerr << what << ": " << (screen.boxes().empty() ? "sin mensaje" : screen.boxes().back().text) << "\n";
  return false;
}

void add_line(window::ScriptedBackend& screen, window::Form& form, double units) {
  screen.click(form, "Bt_LineaNuevo");
  window::Grid& grid = form.grid("GR_Vorsal");
  screen.edit_cell(grid, grid.row_count(), 5, Value(units));
}

int save_everything(const std::string& folder, const std::string& series, long stored, int orders, long write) {
  if (chdir(folder.c_str()) != 0) return 1;
  window::ScriptedBackend screen;
  screen.on_failure([](const std::string& message) {
    std::cerr << message << "\n";
    std::exit(2);
  });
  window::Kit kit(screen);
  tables::Session tables;
  print::RecordingBackend printers;
  Program p{kit, tables, printers, {}};
  kit.dispatch([&p] { MAIN(p); });
  window::Form& form = order_form(p);
  if (write > 0) peer::die_before_write(write);

  form.text("T_SVsl").set_value(series);
  for (int order = 0; order < orders; ++order) {
    screen.click(form, "Bt_Nuevo");
    for (int line = 1; line <= kLinesPerOrder; ++line) add_line(screen, form, line);
    screen.clear_boxes();
    screen.click(form, "Bt_Guardar");
    if (!saved(screen, "vorsal nuevo")) return 3;
    say("order " + std::to_string(form.numeric("T_NVsl").value()));
  }

  form.text("T_SVsl").set_value(series);
  show_number(form.numeric("T_NVsl"), stored);
  screen.focus(form, "T_NVsl");
  screen.press_tab(form);
  screen.click(form, "Bt_Modif");
  add_line(screen, form, 7);
  screen.clear_boxes();
  screen.click(form, "Bt_Guardar");
  if (!saved(screen, "vorsal guardado otra vez")) return 4;
  say("resaved");

  CLIDAT(p, 0);
  window::Form& card = kit.form("WinCliDat");
  screen.click(card, "Bt_Nuevo");
  screen.type_text(card, "T_Nombre", "CLIENTE NUEVO");
  screen.clear_boxes();
  screen.click(card, "Bt_Guardar");
  if (!saved(screen, "cliente nuevo")) return 5;
  say("customer " + std::to_string(card.numeric("T_CodCli").value()));
  return 0;
}

int run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "save" && argc == 7)
    return save_everything(argv[2], argv[3], std::atol(argv[4]), std::atoi(argv[5]), std::atol(argv[6]));
  std::cerr << "uso: crash_peer save CARPETA SERIE NUMERO VORSALES ESCRITURA\n";
  return 64;
}

}  // namespace
}  // namespace dz

int main(int argc, char** argv) {
  return dz::peer::exit_code_of([&] { return dz::run(argc, argv); });
}
