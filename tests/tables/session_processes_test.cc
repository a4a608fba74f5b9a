// Two workstations on one data folder: this test and real peer processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "tests/tables/peer_process.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"KEY", 'N', 8, 0}, {"WHO", 'C', 4, 0}};

// Gives each test a table with keys 1 to 3, its index, and a session that plays the first
// workstation. Peers report "ready" once they hold what they were asked for, and that line has to
// be read before the test relies on it.
class SessionProcessesTest : public TempFolder {
 protected:
  void SetUp() override {
    // Must come first, since path() needs the folder it creates.
    TempFolder::SetUp();
    make_table(path("T.DBF"), kSchema, {{1.0, "base"}, {2.0, "base"}, {3.0, "base"}});
    make_index(path("T.DBF"), path("T.CDX"), {{"KEY", "KEY"}});
  }

  // Starts every peer, then lets them all go at once and waits for them.
  static void run_together(std::vector<std::unique_ptr<PeerProcess>>& peers) {
    // Three separate passes: no peer gets its "go" before all are ready, so their work overlaps. A
    // single loop would run them one after another and test no contention.
    for (auto& p : peers) ASSERT_EQ(p->read_line(), "ready");
    for (auto& p : peers) p->send("go");
    for (auto& p : peers) {
      EXPECT_EQ(p->read_line(), "done");
      EXPECT_EQ(p->finish(), 0);
    }
  }

  // Reads the keys through the index, not in record order, in a shared work area of its own, so it
  // works while the test has the table open under another alias.
  std::vector<double> keys_in_order() {
    Area* area = session_.open_table(path("T.DBF"), "CHECK", true);
    EXPECT_TRUE(area->add_index_file(path("T.CDX")));
    std::vector<double> keys;
    for (area->go_top(); !area->eof(); area->skip()) keys.push_back(area->number("KEY"));
    return keys;
  }
  Session session_;
};

TEST_F(SessionProcessesTest, ExclusiveAndSharedOpensExcludeEachOther) {
  {
    PeerProcess peer({"hold", path("T.DBF"), "exclusive"});
    ASSERT_EQ(peer.read_line(), "ready");
    // A sharing conflict is reported by a null area and the network error flag, not by an
    // exception.
    EXPECT_EQ(session_.open_table(path("T.DBF"), "", true), nullptr);
    EXPECT_TRUE(session_.net_error());
    EXPECT_EQ(session_.last_os_error(), kSharingViolation);
    EXPECT_EQ(peer.finish(), 0);
  }
  {
    PeerProcess peer({"hold", path("T.DBF"), "shared"});
    ASSERT_EQ(peer.read_line(), "ready");
    EXPECT_EQ(session_.open_table(path("T.DBF"), "", false), nullptr);
    EXPECT_EQ(session_.last_os_error(), kSharingViolation);
    Area* shared = session_.open_table(path("T.DBF"), "", true);
    ASSERT_NE(shared, nullptr);
    // A successful open clears the flag left by the refused one.
    EXPECT_FALSE(session_.net_error());
    EXPECT_EQ(peer.finish(), 0);
  }
  // The shared area opened above is still open in this session, so now the peer is the one
  // refused; 32 is the Windows sharing violation.
  PeerProcess refused({"hold", path("T.DBF"), "exclusive"});
  EXPECT_EQ(refused.read_line(), "refused 32");
}

TEST_F(SessionProcessesTest, ARecordLockedByAnotherProcessIsRefused) {
  PeerProcess peer({"lock", path("T.DBF"), "2"});
  ASSERT_EQ(peer.read_line(), "ready");
  Area* area = session_.open_table(path("T.DBF"), "", true);
  area->go_to(2);
  EXPECT_FALSE(area->lock_record());
  area->go_to(3);
  // The lock covers one record, so its neighbour stays free.
  EXPECT_TRUE(area->lock_record());
  // The peer's lock goes when the process ends, which is what makes record 2 available below.
  EXPECT_EQ(peer.finish(), 0);
  area->go_to(2);
  EXPECT_TRUE(area->lock_record());
}

TEST_F(SessionProcessesTest, TheIndexFileAloneCanBeHeldExclusively) {
  make_table(path("OTRA.DBF"), kSchema, {});
  // The peer holds a different table together with this index, so T.DBF itself opens and only the
  // index is refused.
  PeerProcess peer({"hold", path("OTRA.DBF"), "exclusive", path("T.CDX")});
  ASSERT_EQ(peer.read_line(), "ready");
  Area* area = session_.open_table(path("T.DBF"), "", true);
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->add_index_file(path("T.CDX")));
  EXPECT_TRUE(session_.net_error());
  EXPECT_EQ(session_.last_os_error(), kSharingViolation);
  // A refused index file leaves no order behind in the area.
  EXPECT_EQ(area->order_count(), 0);
}

TEST_F(SessionProcessesTest, TwoProcessesAppendingAtOnceLoseNoRecordOrKey) {
  std::vector<std::unique_ptr<PeerProcess>> peers;
  peers.push_back(std::make_unique<PeerProcess>(
      std::vector<std::string>{"append", path("T.DBF"), path("T.CDX"), "1000", "500", "uno"}));
  peers.push_back(std::make_unique<PeerProcess>(
      std::vector<std::string>{"append", path("T.DBF"), path("T.CDX"), "2000", "500", "dos"}));
  run_together(peers);

  Area* area = session_.open_table(path("T.DBF"), "", true);
  ASSERT_TRUE(area->add_index_file(path("T.CDX")));
  // 3 records from the start and 500 from each peer. The peers' keys run from 1000 to 1499 and
  // from 2000 to 2499, so none coincide.
  EXPECT_EQ(area->record_count(), 1003u);
  for (int first : {1000, 2000}) {
    for (int key = first; key < first + 500; ++key) {
      ASSERT_TRUE(area->seek(Value(key))) << key;
      EXPECT_EQ(area->number("KEY"), key);
    }
  }
  // Seeking finds missing keys; this walk also finds entries that are doubled or out of order.
  auto keys = keys_in_order();
  EXPECT_EQ(keys.size(), 1003u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(SessionProcessesTest, TheNumberingLockKeepsNewNumbersApart) {
  std::vector<std::unique_ptr<PeerProcess>> peers;
  for (const char* who : {"uno", "dos"})
    peers.push_back(std::make_unique<PeerProcess>(
        std::vector<std::string>{"number", path("T.DBF"), path("T.CDX"), "100", who}));
  run_together(peers);
  auto keys = keys_in_order();
  ASSERT_EQ(keys.size(), 203u);
  // Both peers number on from 3, so 200 new records must give exactly 4 to 203. A number taken
  // twice, or skipped, shifts the sequence and fails here.
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], double(i + 1));
}

}  // namespace
}  // namespace dz::tables
