#include "tests/common/qt_program_fixture.h"

#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "app/program_start.h"
#include "platform/window/single_instance.h"
#include "tests/cannot_reach.h"

namespace dz {

void when_shown(window::Kit& kit, std::string name, std::function<void(window::Form&)> action) {
  QTimer::singleShot(10, [&kit, name, action] {
    if (kit.exists(name) && kit.form(name).shown())
      action(kit.form(name));
    else
      when_shown(kit, name, action);
  });
}

QtProgramTest::QtProgramTest(const tools::DataFolderOptions& options) {
  const std::string data = root.file("datos");
  tools::make_data_folder(data, options);
  std::filesystem::current_path(data);
  kit.errors().set_exit([this](int code) { exit_codes.push_back(code); });
}

QtProgramTest::~QtProgramTest() {
  std::error_code ignored;
  std::filesystem::current_path(previous_folder_, ignored);
}

void QtProgramTest::SetUp() {
  const char* wanted = std::getenv("LC_ALL");
  if (!wanted || !*wanted) return;
  const std::string in_force = std::setlocale(LC_CTYPE, nullptr);
  if (in_force != wanted)
    DZ_CANNOT_REACH("the program started in the locale " + in_force + ", not " + wanted +
                    " (scripts/setup.sh makes es_ES.UTF-8)");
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
