// The order table's files cut short by another program while the program
// runs: a run-time error of the kit (logged, shown, the program ends in
// order), never a signal.
#include <gtest/gtest.h>

#include "tests/orders/order_form_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz {
namespace {

class FilesCutShort : public OrderFormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FilesCutShort, AnOrderFileCutShortEndsTheProgramWithAProgramError) {
  const std::string file = GetParam();
  append_line("T", 5, 1, {{"CODART", "+"}, {"NOMART", "PORTES"}, {"UNIDAD", 1}});
  start();
  load("T", 5);
  ASSERT_TRUE(test.exit_codes.empty());
  tables::PeerProcess cut("/usr/bin/truncate", {"-s", "0", test.file(file)});
  ASSERT_EQ(cut.finish(), 0);
  load("T", 6);
  // The first error ends the program (the test's error handler records the
  // exit instead, and the program goes on to fail again on the file).
  ASSERT_FALSE(test.exit_codes.empty());
  EXPECT_EQ(test.exit_codes.front(), 1);
  ASSERT_FALSE(test.script.boxes().empty());
  const auto& box = test.script.boxes().front();
  EXPECT_EQ(box.title, "Program Error");
  EXPECT_NE(box.text.find(file + ": otro programa ha acortado"), std::string::npos) << box.text;
  EXPECT_NE(test.error_log().find("acortado"), std::string::npos) << test.error_log();
}

INSTANTIATE_TEST_SUITE_P(OrderFiles, FilesCutShort, ::testing::Values("DAZAZUD.CDX", "DAZAZUD.DBF"));

}  // namespace
}  // namespace dz
