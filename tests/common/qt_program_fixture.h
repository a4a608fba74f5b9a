// The real program on the Qt backend (offscreen), started as a user starts
// it: from a sample data folder, "datos", made the current folder inside a
// fresh temporary folder that also holds the program file (and, with the
// icons option, the Ico folder of button pictures beside the data folder).
// The program starts with no run-long settings, as the program file does;
// the run-time error handler records its exit codes instead of ending the
// process.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/program.h"
#include "platform/print/recording_backend.h"
#include "platform/tables/session.h"
#include "platform/window/kit.h"
#include "platform/window/qt/qt_backend.h"
#include "tests/common/program_fixture.h"

namespace dz {

// Runs `action` from the event loop once the window `name` is shown.
void when_shown(window::Kit& kit, std::string name, std::function<void(window::Form&)> action);

class QtProgramTest : public ::testing::Test {
 protected:
  explicit QtProgramTest(const tools::DataFolderOptions& options = {.orders = 20});
  // The current folder as it was, also for a test that never ran the program.
  ~QtProgramTest() override;

  // Starts the program, runs `on_start` from its message loop and returns
  // once the program has ended, the current folder as it was before.
  void run(std::function<void()> on_start);

  TestFolder root;
  window::QtBackend qt;
  window::Kit kit{qt};
  tables::Session tables;
  print::RecordingBackend printers;
  Program p{kit, tables, printers, {}};
  std::vector<int> exit_codes;  // of the run-time error handler

  // Under a locale asked for through LC_ALL (the Spanish runs of these
  // tests), the program must have started in it.
  void SetUp() override;

 private:
  std::filesystem::path previous_folder_ = std::filesystem::current_path();
};

}  // namespace dz
