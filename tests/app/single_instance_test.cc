// One program file runs once at a time on a machine; a copy of it in another
// folder is a program of its own. Real processes of the program (over the
// scripted kit) on one sample data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/single_instance.h"
#include "tests/common/program_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz {
namespace {

using tables::PeerProcess;

// The process's input ended, its exit code and every line it wrote.
struct ProcessRun {
  std::vector<std::string> lines;
  int exit_code = -1;
};

ProcessRun run_to_end(PeerProcess& process) {
  ProcessRun run;
  run.exit_code = process.finish();
  for (std::string line; !(line = process.read_line()).empty();) run.lines.push_back(line);
  return run;
}

class SingleInstanceRule : public ::testing::Test {
 protected:
  TestProgram data;  // the sample folder
  const std::string program = INSTANCE_PEER;
};

TEST_F(SingleInstanceRule, ASecondStartOfTheSameFileStopsAndTheFirstGoesOn) {
  PeerProcess first(program, {data.folder(), "hold"});
  ASSERT_EQ(first.read_line(), "started");

  PeerProcess second(program, {data.folder(), "quit"});
  const ProcessRun refused = run_to_end(second);
  EXPECT_EQ(refused.lines, (std::vector<std::string>{"box Stop|EL programa ya est\xE1 ejecut\xE1ndose",
                                                     "exit 0"}));
  EXPECT_EQ(refused.exit_code, 0);

  const ProcessRun ended = run_to_end(first);
  EXPECT_EQ(ended.lines, std::vector<std::string>{"exit 0"});
  EXPECT_EQ(ended.exit_code, 0);
}

TEST_F(SingleInstanceRule, ACopyInAnotherFolderRunsAsAnInstanceOfItsOwn) {
  TestFolder elsewhere;
  const std::string copy = elsewhere.file("instance_peer");
  std::filesystem::copy_file(program, copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);

  PeerProcess first(program, {data.folder(), "hold"});
  ASSERT_EQ(first.read_line(), "started");
  PeerProcess other(copy, {data.folder(), "quit"});
  const ProcessRun run = run_to_end(other);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"started", "exit 0"}));
  EXPECT_EQ(run_to_end(first).exit_code, 0);
  std::filesystem::remove(window::SingleInstance::lock_path_for(copy));
}

}  // namespace
}  // namespace dz
