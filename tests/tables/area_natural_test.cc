// Record order navigation, values at the end of the table, and writes.
#include <gtest/gtest.h>

#include "platform/tables/area.h"
#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

// Each entry is name, type, width and decimals. With the leading deletion mark a record takes 1 +
// 10 + 7 + 8 + 1 = 27 bytes.
const Schema kSchema = {{"NAME", 'C', 10, 0}, {"QTY", 'N', 7, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}};

// Gives each test a fresh table of five records in which 2 and 5 are deleted: one gap in the
// middle, and one at the end that go_bottom has to step back over.
class AreaNaturalTest : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    const Date day = Date::from_ymd(2013, 3, 5);
    // A leading "*deleted*" marks the row as deleted and is not a field value, so the name follows
    // it.
    make_table(path("T.DBF"), kSchema,
               {{"uno", 1.0, day, true},
                {"*deleted*", "dos", 2.0, day, true},
                {"tres", 3.0, day, false},
                {"cuatro", 4.0, day, true},
                {"*deleted*", "cinco", 5.0, day, true}});
    area_ = session_.open_table(path("T.DBF"), "", true);
    // A fatal failure in SetUp keeps the test body from running with a null area_.
    ASSERT_NE(area_, nullptr);
  }

  // Leaves the area at the end of the table, which the tests that go on from there rely on.
  std::vector<uint32_t> walk_forward() {
    std::vector<uint32_t> seen;
    for (area_->go_top(); !area_->eof(); area_->skip()) seen.push_back(area_->recno());
    return seen;
  }

  Session session_;
  Area* area_ = nullptr;
};

TEST_F(AreaNaturalTest, OpensAtTheFirstRecordUnderTheTableName) {
  EXPECT_EQ(area_->alias(), "T");
  EXPECT_EQ(area_->full_file_name(), path("T.DBF"));
  EXPECT_EQ(session_.current(), area_);
  // The alias is found whatever its case, as is the field name below.
  EXPECT_EQ(session_.area("t"), area_);
  EXPECT_EQ(area_->recno(), 1u);
  EXPECT_EQ(area_->text("name"), "uno       ");
  EXPECT_EQ(area_->number("QTY"), 1.0);
  EXPECT_EQ(area_->date("DAY"), Date::from_ymd(2013, 3, 5));
  EXPECT_TRUE(area_->logical("OK"));
  // Order 0 is the table's own record order, which has no index file.
  EXPECT_EQ(area_->order(), 0);
  EXPECT_EQ(area_->order_file(0), "");
}

TEST_F(AreaNaturalTest, SkipTopAndBottomPassOverDeletedRecords) {
  EXPECT_EQ(walk_forward(), (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_TRUE(area_->eof());
  EXPECT_FALSE(area_->bof());
  // The end stands one past the last physical record, deleted ones included: 5 + 1 = 6.
  EXPECT_EQ(area_->recno(), 6u);

  area_->skip(-1);
  EXPECT_EQ(area_->recno(), 4u);
  area_->go_bottom();
  EXPECT_EQ(area_->recno(), 4u);
  // Two visible records back from 4: first 3, then 1, passing over 2.
  area_->skip(-2);
  EXPECT_EQ(area_->recno(), 1u);
  EXPECT_FALSE(area_->bof());
  // Moving back from the first visible record raises bof but leaves the pointer on that record,
  // unlike the end, which has a position of its own.
  area_->skip(-1);
  EXPECT_TRUE(area_->bof());
  EXPECT_FALSE(area_->eof());
  EXPECT_EQ(area_->recno(), 1u);

  area_->skip(2);
  EXPECT_EQ(area_->recno(), 4u);
  area_->skip(5);
  EXPECT_TRUE(area_->eof());
  EXPECT_EQ(area_->record_count(), 5u);
}

TEST_F(AreaNaturalTest, GoToReachesDeletedRecordsAndShownDeletedAreWalked) {
  // go_to takes the physical record number and ignores the hiding of deleted records, which skip
  // then applies again.
  area_->go_to(2);
  EXPECT_EQ(area_->recno(), 2u);
  EXPECT_TRUE(area_->deleted());
  EXPECT_EQ(area_->text("NAME"), "dos       ");
  area_->skip();
  EXPECT_EQ(area_->recno(), 3u);
  area_->go_to(9);
  EXPECT_TRUE(area_->eof());

  // The setting belongs to the session and takes effect on an area that is already open.
  session_.set_hide_deleted(false);
  EXPECT_EQ(walk_forward(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
}

TEST_F(AreaNaturalTest, AtTheEndEveryFieldIsBlank) {
  area_->go_bottom();
  area_->skip();
  ASSERT_TRUE(area_->eof());
  EXPECT_EQ(area_->recno(), area_->record_count() + 1);
  EXPECT_EQ(area_->text("NAME"), std::string(10, ' '));
  EXPECT_EQ(area_->number("QTY"), 0.0);
  EXPECT_TRUE(area_->date("DAY").empty());
  EXPECT_FALSE(area_->logical("OK"));
  EXPECT_FALSE(area_->deleted());
  // At the end there is no record to hold: locking is refused with false, while writing throws.
  EXPECT_FALSE(area_->lock_record());
  EXPECT_THROW(area_->replace("NAME", Value("x")), TableError);
}

TEST_F(AreaNaturalTest, TablesWithoutVisibleRecordsStandAtBothEnds) {
  make_table(path("E.DBF"), kSchema, {});
  make_table(path("D.DBF"), kSchema, {{"*deleted*", "x"}, {"*deleted*", "y"}});
  // E has no records and D has two deleted ones, so their ends are at 1 and 3; both flags are set
  // at once.
  for (const char* name : {"E", "D"}) {
    Area* a = session_.open_table(path(name), "", true);
    a->go_top();
    EXPECT_TRUE(a->eof() && a->bof()) << name;
    a->go_bottom();
    EXPECT_TRUE(a->eof() && a->bof()) << name;
    EXPECT_EQ(a->recno(), a->record_count() + 1) << name;
  }
  EXPECT_EQ(session_.area("D")->record_count(), 2u);
}

TEST_F(AreaNaturalTest, ChangesNeedTheRecordLockAndReachTheFileOnCommit) {
  EXPECT_THROW(area_->replace("NAME", Value("x")), TableError);
  ASSERT_TRUE(area_->lock_record());
  // Text is cut to the field's ten characters, and the number below is rounded to two decimals,
  // 12.345 to 12.35.
  area_->replace("NAME", Value("un nombre largo"));
  area_->replace("QTY", Value(12.345));
  EXPECT_THROW(area_->replace("QTY", Value("doce")), TableError);
  EXPECT_THROW(area_->replace("NOPE", Value(1)), TableError);
  EXPECT_EQ(area_->text("NAME"), "un nombre ");

  Session other;
  Area* reader = other.open_table(path("T.DBF"), "", true);
  // The change is still pending in the first session, so a second one reads the old value from the
  // file.
  EXPECT_EQ(reader->text("NAME"), "uno       ");
  area_->skip();  // moving commits
  reader->go_top();
  EXPECT_EQ(reader->text("NAME"), "un nombre ");
  EXPECT_EQ(reader->number("QTY"), 12.35);
  // Twelve bytes cover the blank deletion mark, the ten of NAME and the first of QTY, a space
  // because the number is right-aligned.
  EXPECT_EQ(read_file(path("T.DBF")).substr(reader->table().header_length(), 12), " un nombre  ");
}

TEST_F(AreaNaturalTest, AppendBlankLeavesTheNewRecordCurrentAndLocked) {
  ASSERT_TRUE(area_->append_blank());
  EXPECT_EQ(area_->recno(), 6u);
  EXPECT_EQ(area_->record_count(), 6u);
  // No lock_record call is needed, since append_blank already holds the lock on the new record.
  area_->replace("NAME", Value("seis"));
  area_->unlock();
  std::string bytes = read_file(path("T.DBF"));
  const auto& t = area_->table();
  // The extra byte is the 1A end-of-file mark, which has to move behind the new record.
  EXPECT_EQ(bytes.size(), t.header_length() + 6 * t.record_length() + 1);
  EXPECT_EQ(bytes.substr(t.header_length() + 5 * t.record_length(), 5), " seis");
  EXPECT_EQ(bytes.back(), '\x1A');
  // Byte 4 is the low byte of the record count in the DBF header.
  EXPECT_EQ(bytes[4], 6);

  area_->go_to(4);
  ASSERT_TRUE(area_->lock_record());
  area_->mark_deleted();
  area_->unlock();
  EXPECT_EQ(walk_forward(), (std::vector<uint32_t>{1, 3, 6}));
}

TEST_F(AreaNaturalTest, ARefusedHeaderLockFailsTheAppend) {
  // A short wait keeps the refused append from slowing the test.
  session_.set_append_lock_wait(std::chrono::milliseconds(20));
  auto locks = FileLocks::of(OsFile::open(path("T.DBF")));
  // Its address is what try_lock and unlock receive, so both calls must pass the same variable.
  const int other_holder = 0;
  ASSERT_TRUE(locks->try_lock(kHeaderLockOffset, &other_holder));
  EXPECT_FALSE(area_->append_blank());
  EXPECT_TRUE(session_.net_error());
  EXPECT_EQ(session_.last_os_error(), 33);
  // A refused append adds nothing; once the lock is free the next one succeeds and clears the
  // error flag.
  EXPECT_EQ(area_->record_count(), 5u);
  locks->unlock(kHeaderLockOffset, &other_holder);
  EXPECT_TRUE(area_->append_blank());
  EXPECT_FALSE(session_.net_error());
  EXPECT_EQ(area_->record_count(), 6u);
}

TEST_F(AreaNaturalTest, ARecordLockedElsewhereIsRefusedAndReadFreshOnceLocked) {
  Session other;
  Area* writer = other.open_table(path("T.DBF"), "", true);
  ASSERT_TRUE(writer->lock_record());
  EXPECT_FALSE(area_->lock_record());
  area_->skip();
  EXPECT_TRUE(area_->lock_record());  // another record
  area_->go_top();

  writer->replace("NAME", Value("cambiado"));
  writer->commit();
  EXPECT_EQ(area_->text("NAME"), "uno       ");  // what was read before
  writer->unlock();
  // Taking the lock rereads the record, so an edit starts from current data and not from the copy
  // read earlier.
  ASSERT_TRUE(area_->lock_record());
  EXPECT_EQ(area_->text("NAME"), "cambiado  ");
}

TEST_F(AreaNaturalTest, OtherSessionsAppendsAreSeen) {
  Session other;
  Area* writer = other.open_table(path("T.DBF"), "", true);
  ASSERT_TRUE(writer->append_blank());
  writer->replace("NAME", Value("nuevo"));
  writer->unlock();
  area_->go_bottom();
  EXPECT_EQ(area_->recno(), 6u);
  EXPECT_EQ(area_->text("NAME"), "nuevo     ");
  area_->go_to(4);
  ASSERT_TRUE(writer->append_blank());
  writer->unlock();
  // From record 4 this passes over the deleted 5 and counts 6 and 7, though 7 was added after the
  // area was positioned.
  area_->skip(2);
  EXPECT_EQ(area_->recno(), 7u);
}

}  // namespace
}  // namespace dz::tables
