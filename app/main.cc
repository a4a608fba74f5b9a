// dazazud: the order form on the data folder the program is started in,
// drawn with Qt and printing through the system's printers.
#include "app/program_start.h"
#include "platform/print/qt/qt_backend.h"
#include "platform/tables/session.h"
#include "platform/window/qt/qt_backend.h"

int main() {
  dz::window::QtBackend windows;
  dz::window::Kit kit(windows);
  dz::tables::Session tables;
  dz::print::QtBackend printers;
  dz::Program program{kit, tables, printers, {}};
  dz::run_program(program, dz::this_program_path());
  return 0;
}
