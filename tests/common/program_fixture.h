// A whole program for tests, over a data folder of the sample tables.
//
// TestProgram makes a fresh temporary folder filled by mkdata's sample (the
// four family tables with their index files and K_IVA.MEM; removed with
// everything in it afterwards) and a Program on it: the scripted window kit,
// the recording print backend, and the run-long settings of a run started in
// that folder on 5 March 2013. Script failures fail the test. The run-time
// error handler writes ErrorLog.htm into the folder and, instead of ending
// the process, records its exit codes; the program's end closes every table.
//
// ProgramTest is the GoogleTest fixture holding one TestProgram.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"
#include "platform/print/recording_backend.h"
#include "platform/tables/session.h"
#include "platform/window/kit.h"
#include "platform/window/scripted_backend.h"
#include "tests/tools/temp_folder.h"
#include "tools/mkdata/make_data_folder.h"

namespace dz {

// A temporary folder, removed with everything in it.
class TestFolder : public tools::TempFolder {
 public:
  const std::string& folder() const { return folder_; }
  std::string file(std::string_view name) const { return folder_ + "/" + std::string(name); }

 private:
  std::string folder_ = root().string();
};

class TestProgram : public TestFolder {
 public:
  explicit TestProgram(const tools::DataFolderOptions& options = {.orders = 20});

  // ErrorLog.htm as the error handler left it; "" when there is none.
  std::string error_log() const;

  window::ScriptedBackend script;
  window::Kit kit{script};
  tables::Session tables;
  print::RecordingBackend printers;
  Program program;
  std::vector<int> exit_codes;  // of the run-time error handler
};

class ProgramTest : public ::testing::Test {
 protected:
  TestProgram test;
  Program& p = test.program;
};

}  // namespace dz
