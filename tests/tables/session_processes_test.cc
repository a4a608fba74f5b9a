// Two workstations on one data folder: this test and real peer processes.
#include <gtest/gtest.h>

#include <set>

#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "tests/tables/peer_process.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"KEY", 'N', 8, 0}, {"WHO", 'C', 4, 0}};

class SessionProcessesTest : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    make_table(path("T.DBF"), kSchema, {{1.0, "base"}, {2.0, "base"}, {3.0, "base"}});
  }
  Session session_;
};

TEST_F(SessionProcessesTest, ExclusiveAndSharedOpensExcludeEachOther) {
  {
    PeerProcess peer({"hold", path("T.DBF"), "exclusive"});
    ASSERT_EQ(peer.read_line(), "ready");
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
    EXPECT_FALSE(session_.net_error());
    EXPECT_EQ(peer.finish(), 0);
  }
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
  EXPECT_TRUE(area->lock_record());
  EXPECT_EQ(peer.finish(), 0);
  area->go_to(2);
  EXPECT_TRUE(area->lock_record());
}

}  // namespace
}  // namespace dz::tables
