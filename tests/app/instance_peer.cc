// The program started as a real process of its own over the scripted kit,
// for the single-instance tests.
//
//   instance_peer FOLDER hold   starts in FOLDER; once its order form shows
//                               it says "started" and keeps running until its
//                               input ends, then leaves by "Salir"
//   instance_peer FOLDER quit   the same, leaving at once
//
// Every message box is written as "box TITLE|TEXT", and the exit code as
// "exit N" before the process ends with it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/program_start.h"
#include "platform/print/recording_backend.h"
#include "platform/tables/session.h"
#include "platform/window/scripted_backend.h"
#include "tests/common/peer_talk.h"

int main(int argc, char** argv) {
  if (argc != 3 || chdir(argv[1]) != 0) {
    std::cerr << "uso: instance_peer CARPETA hold|quit\n";
    return 64;
  }
  const bool hold = std::string(argv[2]) == "hold";
  dz::window::ScriptedBackend script;
  script.on_box([](const dz::window::MessageBox& box) {
    dz::peer::say("box " + box.title + "|" + box.text);
  });
  script.on_failure([](const std::string& message) {
    dz::peer::say("failure " + message);
    std::_Exit(3);
  });
  dz::window::Kit kit(script);
  kit.errors().set_exit([](int code) {
    dz::peer::say("exit " + std::to_string(code));
    std::exit(code);
  });
  dz::tables::Session tables;
  dz::print::RecordingBackend printers;
  dz::Program program{kit, tables, printers, {}};
  script.on_modal("WinVslDat", [&](dz::window::Form& form) {
    dz::peer::say("started");
    if (hold) dz::peer::wait_for_end();
    script.click(form, "Bt_Salir");
  });
  dz::run_program(program, dz::this_program_path());
  return 0;
}
