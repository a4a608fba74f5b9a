/*
 * Checks how a program path becomes a lock file name, and that a lock held by one process is seen
 * by another until the holder dies.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/window/single_instance.h"

namespace dz::window {
namespace {

TEST(SingleInstance, TheLockNameFollowsTheProgramPath) {
  EXPECT_EQ(SingleInstance::lock_path_for("/opt/kavrowin/dazazud"),
            "/tmp/_opt_kavrowin_dazazud.lock");
}

// A child process holds the lock; the kernel drops it when the child is
// killed, and the file stays.
TEST(SingleInstance, AnotherProcessHoldsTheLockUntilItDies) {
  // The pid is taken before the fork, so parent and child share a name that other test processes
  // do not.
  const std::string program = "/dz_window_test/instance_" + std::to_string(getpid());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The byte is sent after the lock attempt, so the parent's read waits until the child has
  // answered.
  if (child == 0) {
    SingleInstance mine(program);
    const char answer = mine.another_runs() ? 'n' : 'y';
    if (write(ready[1], &answer, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  {
    SingleInstance second(program);
    EXPECT_TRUE(second.another_runs());
  }
  kill(child, SIGKILL);
  // Waiting ensures the child is gone before the lock is tried again.
  waitpid(child, nullptr, 0);
  SingleInstance after(program);
  EXPECT_FALSE(after.another_runs());
  EXPECT_TRUE(access(after.lock_path().c_str(), F_OK) == 0);
  close(ready[0]);
  close(ready[1]);
  unlink(after.lock_path().c_str());
}

}  // namespace
}  // namespace dz::window
