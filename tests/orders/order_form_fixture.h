// The program started on a sample data folder, as a test drives it.
//
// The folder is the current folder from the fixture's making to its end (the
// start takes the current folder as its data folder). Records a test needs
// are appended to the tables before start(), which runs MAIN the way the
// program starts and leaves the order form shown, in view mode, for the test
// to drive through the scripted kit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/value.h"
#include "platform/window/form.h"
#include "tests/common/program_fixture.h"

namespace dz {

using FieldValues = std::vector<std::pair<std::string, Value>>;

class OrderFormTest : public ProgramTest {
 protected:
  OrderFormTest();
  ~OrderFormTest() override;

  // Appends one record to a table of the data folder ("DAZAZUD", "CLIENTES",
  // "CODIGOS" ...), its keys in the index file too; fields not given stay
  // blank. A deleted record is marked so once written.
  void append(const std::string& table, const FieldValues& fields, bool deleted = false);
  // Appends one order line: series, number and line number, then the rest.
  void append_line(const std::string& series, long number, long line, const FieldValues& fields,
                   bool deleted = false);

  void start();
  window::Form& form() const;
  window::Grid& grid() const;

  // Puts series and number into their boxes, as the order browser does, and
  // leaves the number box: the order they name is loaded.
  void load(const std::string& series, long number);
  void click(const char* button);

  double amount(const char* box) const;  // a masked box's value
  std::string text(const char* box) const;
  long number(const char* box) const;  // a numeric box's value

 private:
  std::string previous_folder_;
};

}  // namespace dz
