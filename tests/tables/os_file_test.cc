#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/tables/os_file.h"
#include "platform/tables/table_error.h"
#include "tests/tables/index_fixture.h"

namespace dz::tables {
namespace {

using OsFileTest = TempFolder;

TEST_F(OsFileTest, OneDescriptionPerFileInTheProcess) {
  auto a = OsFile::create(path("T.DBF"));
  auto b = OsFile::open(folder_.string() + "/./T.DBF");
  EXPECT_EQ(a.get(), b.get());
  // Locks through one holder never conflict with the other inside the process.
  a->lock(100, 1, OsFile::LockKind::Write);
  EXPECT_TRUE(b->try_lock(100, 1, OsFile::LockKind::Write));
  b->unlock(100, 1);
  a.reset();
  b.reset();
  auto c = OsFile::open(path("T.DBF"));
  c->write_at(10, "abc", 3);
  EXPECT_EQ(c->size(), 13u);
  char buffer[8] = {};
  EXPECT_EQ(c->read_at(9, buffer, 8), 4u);  // short at the end
  EXPECT_EQ(std::string(buffer, 4), std::string("\0abc", 4));
  // A view follows later writes and is shared by everyone asking for it.
  const unsigned char* view = c->view(10, 3).bytes;
  ASSERT_NE(view, nullptr);
  c->write_at(10, "xyz", 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view), 3), "xyz");
  EXPECT_EQ(c->view(10, 3).bytes, view);
  EXPECT_EQ(c->view(12, 4).bytes, nullptr);  // past the end
  c->truncate(11);
  EXPECT_EQ(c->size(), 11u);
}

TEST_F(OsFileTest, AViewLetGoLosesNothingAndFollowsTheFile) {
  auto file = OsFile::create(path("T.DBF"));
  const std::string filler(64 * 1024, '.');
  file->write_at(0, filler.data(), filler.size());
  unsigned char* view = file->view(100, 60000).bytes;
  ASSERT_NE(view, nullptr);
  std::memcpy(view + 30000, "stored", 6);  // through the view, not yet written back
  OsFile::let_go(view, 60000);
  char buffer[6];
  file->read_at(30100, buffer, 6);
  EXPECT_EQ(std::string(buffer, 6), "stored");
  file->write_at(50100, "later", 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view) + 50000, 5), "later");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view) + 30000, 6), "stored");
  EXPECT_EQ(view[10], '.');
}

// The other process answers each byte of the parent with the result of one
// attempt: 'y' granted (and released again), 'n' refused. 'w' asks for a
// write lock, 'r' for a read lock.
void answer_lock_attempts(const std::string& file, int in, int out) {
  auto mine = OsFile::open(file);
  char ask;
  while (read(in, &ask, 1) == 1) {
    auto kind = ask == 'w' ? OsFile::LockKind::Write : OsFile::LockKind::Read;
    char c = mine->try_lock(0x7FFFFFFE, 1, kind) ? 'y' : 'n';
    if (c == 'y') mine->unlock(0x7FFFFFFE, 1);
    (void)!write(out, &c, 1);
  }
}

TEST_F(OsFileTest, LocksConflictBetweenProcesses) {
  write_file(path("T.CDX"), "x");
  int ask[2], reply[2];
  ASSERT_EQ(pipe(ask), 0);
  ASSERT_EQ(pipe(reply), 0);
  pid_t child = fork();  // before this process opens the file: the other has its own description
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ask[1]);
    answer_lock_attempts(path("T.CDX"), ask[0], reply[1]);
    _exit(0);
  }
  close(ask[0]);
  auto attempt = [&](char kind) {
    char c = 0;
    EXPECT_EQ(write(ask[1], &kind, 1), 1);
    EXPECT_EQ(read(reply[0], &c, 1), 1);
    return c;
  };
  auto file = OsFile::open(path("T.CDX"));
  EXPECT_EQ(attempt('w'), 'y');
  file->lock(0x7FFFFFFE, 1, OsFile::LockKind::Write);
  EXPECT_EQ(attempt('w'), 'n');
  EXPECT_EQ(attempt('r'), 'n');
  file->unlock(0x7FFFFFFE, 1);
  file->lock(0x7FFFFFFE, 1, OsFile::LockKind::Read);
  EXPECT_EQ(attempt('r'), 'y');
  EXPECT_EQ(attempt('w'), 'n');
  file.reset();  // closing the last holder releases its locks
  EXPECT_EQ(attempt('w'), 'y');
  close(ask[1]);
  waitpid(child, nullptr, 0);
}

TEST_F(OsFileTest, ErrorsCarryWindowsCodes) {
  try {
    OsFile::open(path("MISSING.DBF"));
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.os_code(), 2);
    EXPECT_EQ(e.file(), path("MISSING.DBF"));
  }
  EXPECT_FALSE(file_exists(path("MISSING.DBF")));
  EXPECT_EQ(absolute_path(folder_.string() + "/./NEW.DBF"), absolute_path(folder_.string()) + "/NEW.DBF");
}

}  // namespace
}  // namespace dz::tables
