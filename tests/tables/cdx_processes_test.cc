#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/text.h"
#include "platform/tables/cdx_file.h"
#include "tests/tables/index_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"NAME", 'C', 10, 0}};

std::string key(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "K%05d", i);
  return pad_right(text, 10);
}

// Another process with its own opening of the file: for each command byte
// it changes the index and answers once done. 'i' inserts the next odd
// key, 'r' removes the odd key it inserted last, 'b' inserts keys in bulk.
void serve_updates(const std::string& file, int in, int out) {
  auto orders = open_cdx_file(file, kSchema);
  IndexOrder& order = *orders[0];
  int next_odd = 1;
  char command;
  while (read(in, &command, 1) == 1) {
    if (command == 'i') {
      order.insert({key(next_odd), static_cast<uint32_t>(next_odd)});
      next_odd += 2;
    } else if (command == 'r') {
      next_odd -= 2;
      order.remove({key(next_odd), static_cast<uint32_t>(next_odd)});
    } else if (command == 'b') {
      for (int i = 100001; i < 104000; i += 2) order.insert({key(i % 100000 + 50000), static_cast<uint32_t>(i)});
    }
    (void)!write(out, &command, 1);
  }
}

using CdxProcesses = TempFolder;

TEST_F(CdxProcesses, AReaderSeesAnotherProcesssUpdatesAtOnce) {
  std::vector<Row> rows;
  for (int i = 0; i < 1000; i += 2) rows.push_back(Row({Value(key(i))}));
  // The even keys, as records 2000 on.
  create_cdx_file(path("T.CDX"), kSchema, {{"NAME", "NAME"}}, [&](const RecordVisitor& visit) {
    for (int i = 0; i < 1000; i += 2) visit(static_cast<uint32_t>(i + 2000), rows[static_cast<size_t>(i / 2)]);
  });
  int ask[2], done[2];
  ASSERT_EQ(pipe(ask), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ask[1]);
    serve_updates(path("T.CDX"), ask[0], done[1]);
    _exit(0);
  }
  close(ask[0]);
  auto command = [&](char c) {
    char reply = 0;
    ASSERT_EQ(write(ask[1], &c, 1), 1);
    ASSERT_EQ(read(done[0], &reply, 1), 1);
  };

  auto orders = open_cdx_file(path("T.CDX"), kSchema);
  IndexOrder& order = *orders[0];
  EXPECT_EQ(all_entries(order).size(), 500u);
  auto at = order.first();  // K00000, with the leaf cached
  ASSERT_TRUE(at);
  command('i');  // K00001 goes in right after it
  auto next = order.next(*at);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->key, key(1));
  command('r');
  next = order.next(*at);
  EXPECT_EQ(next->key, key(2));
  EXPECT_EQ(order.previous(*next)->key, key(0));

  command('b');  // enough to split leaves and grow the tree under the reader
  std::vector<IndexEntry> seen = all_entries(order);
  EXPECT_EQ(seen.size(), 500u + 2000u);
  EXPECT_EQ(order.seek(key(50001), false)->recno, 100001u);
  close(ask[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace dz::tables
