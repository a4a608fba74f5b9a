/*
 * Fills the temporary folder with sample tables and turns script failures and run-time error exits
 * into something a test can check.
 */
#include "tests/common/program_fixture.h"

#include <fstream>
#include <iterator>

#include "common/settings.h"

namespace dz {

// folder() can be used here because the base class is built first; the kit, tables and printers
// are declared ahead of program.
TestProgram::TestProgram(const tools::DataFolderOptions& options)
    : program{kit, tables, printers, start_settings(Date::from_ymd(2013, 3, 5), folder())} {
  tools::make_data_folder(folder(), options);
  script.on_failure([](const std::string& message) { ADD_FAILURE() << message; });
  kit.errors().set_program_folder(folder());
  kit.errors().set_exit([this](int code) { exit_codes.push_back(code); });
  kit.set_shutdown_hook([this] { tables.close_all(); });
}

std::string TestProgram::error_log() const {
  std::ifstream in(file("ErrorLog.htm"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace dz
