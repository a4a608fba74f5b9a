// Opening and closing work areas, sharing modes, copies and erasing.
#include "platform/tables/session.h"

#include <gtest/gtest.h>

#include "platform/tables/table_error.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0}};

// The second of the four records is stored deleted, which the copy test uses to tell hidden
// records from copied ones.
class SessionTest : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    make_table(path("T.DBF"), kSchema,
               {{"uno", 1.0}, {"*deleted*", "dos", 2.0}, {"tres", 3.0}, {"cuatro", 4.0}});
  }
  Session session_;
};

TEST_F(SessionTest, WorkAreasAreFoundByAliasAndClosed) {
  // The name works without its extension, and aliases are kept in capitals but found in either
  // case.
  Area* a = session_.open_table(path("T"), "primera", true);
  Area* b = session_.open_table(path("T.DBF"), "Segunda", true);
  EXPECT_EQ(a->alias(), "PRIMERA");
  EXPECT_EQ(session_.area("segunda"), b);
  EXPECT_EQ(session_.current(), b);
  session_.select(a);
  EXPECT_EQ(session_.current(), a);
  // An alias already in use is an error that throws, unlike a sharing conflict.
  EXPECT_THROW(session_.open_table(path("T.DBF"), "PRIMERA", true), TableError);
  session_.close(a);
  EXPECT_EQ(session_.area("PRIMERA"), nullptr);
  // Closing the current area selects no other, although SEGUNDA is still open.
  EXPECT_EQ(session_.current(), nullptr);
  session_.close_all();
  EXPECT_EQ(session_.area("SEGUNDA"), nullptr);
}

TEST_F(SessionTest, SharingViolationsSetTheNetworkErrorFlag) {
  // A second session in the same process conflicts as another workstation would.
  Session other;
  ASSERT_NE(other.open_table(path("T.DBF"), "", false), nullptr);
  EXPECT_EQ(session_.open_table(path("T.DBF"), "", true), nullptr);
  EXPECT_TRUE(session_.net_error());
  EXPECT_EQ(session_.last_os_error(), kSharingViolation);
  // The refused open leaves no area under T, the alias that comes from the file name.
  EXPECT_EQ(session_.area("T"), nullptr);

  other.close_all();
  ASSERT_NE(session_.open_table(path("T.DBF"), "", true), nullptr);
  EXPECT_FALSE(session_.net_error());
  // Now the shared open of the first session stands in the way of an exclusive one, but not of
  // another shared one.
  EXPECT_EQ(other.open_table(path("T.DBF"), "", false), nullptr);
  EXPECT_NE(other.open_table(path("T.DBF"), "", true), nullptr);
}

TEST_F(SessionTest, OpenFailuresOtherThanSharingThrowAndHoldNothing) {
  try {
    session_.open_table(path("NADA.DBF"), "", true);
    FAIL() << "opened";
  } catch (const TableError& e) {
    EXPECT_EQ(e.os_code(), 2);
  }
  write_file(path("BAD.DBF"), "not a table");
  EXPECT_THROW(session_.open_table(path("BAD.DBF"), "", false), TableError);
  EXPECT_EQ(session_.area("BAD"), nullptr);
  make_table(path("BAD.DBF"), kSchema, {});
  // An exclusive open succeeds only if the failed attempt above let go of the file.
  EXPECT_NE(session_.open_table(path("BAD.DBF"), "", false), nullptr);
}

TEST_F(SessionTest, TheNumberingLockIsHeldByOneWorkAreaAtATime) {
  Area* a = session_.open_table(path("T.DBF"), "A", true);
  Area* b = session_.open_table(path("T.DBF"), "B", true);
  ASSERT_TRUE(a->lock_numbering());
  // Both areas belong to one session, so the lock is held per work area and not per session or
  // process.
  EXPECT_FALSE(b->lock_numbering());
  ASSERT_TRUE(b->append_blank());  // plain appends are not held up
  b->unlock();
  a->unlock_numbering();
  EXPECT_TRUE(b->lock_numbering());
}

TEST_F(SessionTest, CopyToWritesTheRecordsThatMeetTheCondition) {
  Area* from = session_.open_table(path("T.DBF"), "", true);
  // Three records have a QTY of 2 or more, but "dos" is deleted and hidden, so two are copied. The
  // target gets its DBF extension by itself.
  ASSERT_TRUE(session_.copy_to(*from, path("FIN"), [](const Area& a) { return a.number("QTY") >= 2; }));
  EXPECT_TRUE(from->eof());
  Area* copy = session_.open_table(path("FIN.DBF"), "", true);
  EXPECT_EQ(copy->schema().size(), 2u);
  EXPECT_EQ(copy->record_count(), 2u);
  // Text comes back padded to the field's ten characters.
  EXPECT_EQ(copy->text("NAME"), "tres      ");
  copy->skip();
  EXPECT_EQ(copy->number("QTY"), 4);

  // held open, the copy is neither replaced nor erased
  EXPECT_FALSE(session_.copy_to(*from, path("FIN.DBF"), [](const Area&) { return true; }));
  EXPECT_TRUE(session_.net_error());
  EXPECT_FALSE(session_.erase_file(path("FIN.DBF")));
  // Has to be closed before the next copy can replace the file.
  session_.close(copy);

  // With deleted records visible all four are copied, and record 2 must keep its mark in the copy.
  session_.set_hide_deleted(false);
  ASSERT_TRUE(session_.copy_to(*from, path("FIN.DBF"), [](const Area&) { return true; }));
  copy = session_.open_table(path("FIN.DBF"), "", true);
  EXPECT_EQ(copy->record_count(), 4u);
  copy->go_to(2);
  EXPECT_TRUE(copy->deleted());
  session_.close(copy);
  EXPECT_TRUE(session_.erase_file(path("FIN.DBF")));
  EXPECT_FALSE(file_exists(path("FIN.DBF")));
}

}  // namespace
}  // namespace dz::tables
