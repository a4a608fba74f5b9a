// The program's start and its end.
//
// The start sets the run-long values and rules, refuses a second instance
// of the same program file, builds the order form, puts it in view mode,
// loads order "A" 0 (normally not stored, so the form is cleared) and hands
// over to the window kit's message loop. Releasing the order form, by
// "Salir" or its close box, closes every table and ends the process with
// exit code 0.
#pragma once

#include <string>

#include "common/program.h"

namespace dz {

// What runs once the program's kit, tables and printers exist: the kit
// notes whether another instance of the program file `program_path` runs,
// then MAIN runs through the kit's error handling. Returns when the order
// form's message loop returns (the scripted kit returns at once, leaving the
// form shown for the test to drive).
void run_program(Program& p, const std::string& program_path);

// The full path of the running program file.
std::string this_program_path();

// The program's entry: DAZAZUD.
void MAIN(Program& p);

// The main procedure: run-long values, the single-instance rule, the order
// form and its message loop.
void DAZAZUD(Program& p);

}  // namespace dz
