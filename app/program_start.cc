#include "app/program_start.h"

#include <filesystem>

#include "app/about_box.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "orders/order_loading.h"

namespace dz {

void run_program(Program& p, const std::string& program_path) {
  p.kit.claim_single_instance(program_path);
  p.kit.dispatch([&p] { MAIN(p); });
}

std::string this_program_path() {
  return std::filesystem::canonical("/proc/self/exe").string();
}

void MAIN(Program& p) { DAZAZUD(p); }

void DAZAZUD(Program& p) {
  p.kit.set_enter_moves_next(true);
  p.tables.set_hide_deleted(true);

  // One instance of a program file at a time: the other one goes on undisturbed.
  if (p.kit.another_instance_running()) {
    p.kit.msg_stop("EL programa ya est\xE1 ejecut\xE1ndose", "Stop");
    p.kit.errors().exit(0);
    return;
  }

  // The data folder and the program folder are both the folder the program
  // was started in.
  p.settings = start_settings(Date::today(), std::filesystem::current_path().string());
  p.kit.errors().set_program_folder(p.settings.RUTAPROGRAMA);
  p.kit.set_shutdown_hook([&p] { p.tables.close_all(); });

  window::Form& form = define_order_form(p, [&p] { VERDATOSPROG(p); });
  VSLDAT_MODIF(p, false);
  VSLDAT_ACTUALIZAR(p);
  form.end_definition();
  form.activate();
}

}  // namespace dz
