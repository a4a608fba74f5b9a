// A program whose look-up tables hold only the records a test gives, and a
// caller window for the look-ups to write into.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/table_def.h"
#include "platform/base/value.h"
#include "platform/window/form.h"
#include "tests/common/program_fixture.h"

namespace dz {

using Fields = std::vector<std::pair<std::string, Value>>;

class LookupTest : public ProgramTest {
 protected:
  LookupTest();

  // Writes the table anew in the data folder with these records, in this
  // record order (fields not given stay blank), and its index file.
  void fill(const data::TableDef& table, const std::vector<Fields>& records);

  // The window `WinCaller` with the numeric box T_Key (showing 77) and the
  // text box T_Name (holding "OLD").
  window::Form& caller;

  window::ScriptedBackend& script = test.script;
  const std::vector<window::MessageBox>& boxes() const { return test.script.boxes(); }
};

}  // namespace dz
