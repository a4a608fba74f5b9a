/*
 * Runs the program under Qt from a fresh data folder, which becomes the working directory until
 * run() ends.
 */
#include "tests/common/qt_program_fixture.h"

#include <QTimer>
#include <string>
#include <utility>

#include "app/program_start.h"
#include "platform/window/single_instance.h"

namespace dz {

QtProgramTest::QtProgramTest(const tools::DataFolderOptions& options) {
  const std::string data = root.file("datos");
  tools::make_data_folder(data, options);
  std::filesystem::current_path(data);
  kit.errors().set_exit([this](int code) { exit_codes.push_back(code); });
}

void QtProgramTest::run(std::function<void()> on_start) {
  // Queued before run_program, so on_start is called once the event loop is turning.
  QTimer::singleShot(0, std::move(on_start));
  const std::string program = root.file("dazazud");
  run_program(p, program);
  // Undoes the constructor's change of directory.
  std::filesystem::current_path(previous_folder_);
  std::filesystem::remove(window::SingleInstance::lock_path_for(program));
}

}  // namespace dz
