// Navigation and seeks in index orders, key changes and appends.
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/tables/area.h"
#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"COD", 'N', 6, 0}, {"NAME", 'C', 20, 0}, {"DAY", 'D', 8, 0}};

Date day(int month, int d) { return Date::from_ymd(2013, month, d); }

// Opens a table with two index tags, COD and UPPER(NAME). Records 4 and 7 are deleted but have
// index entries, and 3 and 5 share the code 20, so the tests cover hidden keys and ties.
class AreaOrderTest : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    // The literal with F1 is split in two because the following e is a hexadecimal digit and would
    // be read as part of the escape.
    make_table(path("CLI.DBF"), kSchema,
               {{30.0, "Garcia", day(3, 5)},
                {10.0, "Perez", day(1, 10)},
                {20.0, "Garcias", day(2, 1)},
                {"*deleted*", 15.0, "Alonso", day(1, 1)},
                {20.0, "Nu\xF1" "ez", day(2, 1)},
                {40.0, "\xC1lvarez", day(4, 1)},
                {"*deleted*", 20.0, "Borrado", day(2, 1)}});
    make_index(path("CLI.DBF"), path("CLI.CDX"), {{"COD", "COD"}, {"NAME", "UPPER(NAME)"}});
    area_ = session_.open_table(path("CLI.DBF"), "", true);
    // The name is given without its extension; the .CDX is added on opening.
    ASSERT_TRUE(area_->add_index_file(path("CLI")));
  }

  std::vector<uint32_t> walk_forward() {
    std::vector<uint32_t> seen;
    for (area_->go_top(); !area_->eof(); area_->skip()) seen.push_back(area_->recno());
    return seen;
  }
  // Stops on the bof flag, as the record number does not change when skip(-1) fails at the first
  // record. The area is left on that record.
  std::vector<uint32_t> walk_backward() {
    std::vector<uint32_t> seen;
    for (area_->go_bottom(); !area_->bof(); area_->skip(-1)) seen.push_back(area_->recno());
    return seen;
  }

  Session session_;
  Area* area_ = nullptr;
};

TEST_F(AreaOrderTest, TheFirstTagOfAnAddedIndexFileBecomesCurrentAtTheTop) {
  EXPECT_EQ(area_->order(), 1);
  EXPECT_EQ(area_->order_count(), 2);
  EXPECT_EQ(area_->order_file(1), path("CLI.CDX"));
  EXPECT_EQ(area_->order_file(2), path("CLI.CDX"));
  EXPECT_EQ(area_->order_expression(2), "UPPER(NAME)");
  // Record 2 has the lowest code, 10, so adding the index moved the pointer away from record 1.
  EXPECT_EQ(area_->recno(), 2u);
}

TEST_F(AreaOrderTest, OrdersAreWalkedByKeyThenRecordNumberPassingOverDeleted) {
  // Equal keys follow the record number, so code 20 gives 3 before 5, and the backward walk is the
  // exact reverse.
  EXPECT_EQ(walk_forward(), (std::vector<uint32_t>{2, 3, 5, 1, 6}));
  EXPECT_EQ(walk_backward(), (std::vector<uint32_t>{6, 1, 5, 3, 2}));
  EXPECT_EQ(area_->recno(), 2u);
  area_->set_order(2);
  EXPECT_EQ(walk_forward(), (std::vector<uint32_t>{6, 1, 3, 5, 2}));
  session_.set_hide_deleted(false);
  // The accented A sorts with the plain letter and not by its byte value: ALONSO (4), then record
  // 6, then BORRADO (7).
  EXPECT_EQ(walk_forward(), (std::vector<uint32_t>{4, 6, 7, 1, 3, 5, 2}));
}

TEST_F(AreaOrderTest, NumbersAreSoughtByValue) {
  EXPECT_TRUE(area_->seek(Value(20)));
  EXPECT_TRUE(area_->found());
  EXPECT_EQ(area_->recno(), 3u);
  // The second record with code 20; a seek lands on the first of equal keys.
  area_->skip();
  EXPECT_EQ(area_->recno(), 5u);

  EXPECT_FALSE(area_->seek(Value(15)));  // only a deleted record has it
  EXPECT_FALSE(area_->found());
  EXPECT_TRUE(area_->eof());
  // A failed seek goes to the end, 7 + 1 = 8, where the fields read as blank.
  EXPECT_EQ(area_->recno(), 8u);
  EXPECT_EQ(area_->number("COD"), 0.0);
  EXPECT_EQ(area_->text("NAME"), std::string(20, ' '));
  EXPECT_TRUE(area_->date("DAY").empty());

  struct Soft {
    double key;
    bool eof;
    uint32_t recno;
  };
  // A soft seek still returns false without an exact match but stops at the next higher visible
  // key: 15 passes over its deleted record to 20, 25 goes to 30, 5 goes to 10, and 99 has nothing
  // after it.
  for (const Soft& s : {Soft{15, false, 3}, Soft{25, false, 1}, Soft{5, false, 2}, Soft{99, true, 8}}) {
    EXPECT_FALSE(area_->seek(Value(s.key), true)) << s.key;
    EXPECT_EQ(area_->eof(), s.eof) << s.key;
    EXPECT_EQ(area_->recno(), s.recno) << s.key;
  }
  EXPECT_TRUE(area_->seek(Value(40), true));
  EXPECT_EQ(area_->recno(), 6u);
}

TEST_F(AreaOrderTest, TextsAreSoughtByPrefix) {
  area_->set_order(2);
  struct Case {
    std::string key;
    bool soft, found;
    uint32_t recno;
  };
  // A key matches when an entry begins with it, so the empty key finds the first visible record.
  // Padding to the full width of 20 asks for the whole value. BOR fits just the deleted record 7:
  // a plain seek fails, and a soft one goes on to GARCIA in record 1.
  const Case cases[] = {
      {"", false, true, 6},
      {"GARCIA", false, true, 1},
      {pad_right("GARCIA", 20), false, true, 1},
      {pad_right("GARCIAS", 20), false, true, 3},
      {"GARCIAZ", false, false, 8},
      {"BOR", false, false, 8},  // deleted
      {"BOR", true, false, 1},
      {"\xC1", false, true, 6},
      {"N\xD1", false, false, 8},
      {"NU\xD1", false, true, 5},
      {"ZZZ", true, false, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(area_->seek(Value(c.key), c.soft), c.found) << c.key;
    EXPECT_EQ(area_->recno(), c.recno) << c.key;
  }
  area_->seek(Value(pad_right("GARCIA", 20)));
  area_->skip();
  EXPECT_EQ(area_->recno(), 3u);
}

TEST_F(AreaOrderTest, ChangingAKeyFieldMovesTheEntry) {
  ASSERT_TRUE(area_->seek(Value(10)));
  ASSERT_TRUE(area_->lock_record());
  area_->replace("COD", Value(35));
  area_->replace("NAME", Value("Zapata"));
  area_->commit();
  area_->skip();
  // The code changed from 10 to 35, between 30 (record 1) and 40 (record 6), so the next record is
  // 6; from there two steps back pass 2 and reach 1.
  EXPECT_EQ(area_->recno(), 6u);  // from its new place
  area_->skip(-2);
  EXPECT_EQ(area_->recno(), 1u);
  area_->unlock();

  // A separate session reads the index from the file, which shows that the old keys were removed
  // from both tags as well as the new ones added.
  Session other;
  Area* reader = other.open_table(path("CLI.DBF"), "", true);
  ASSERT_TRUE(reader->add_index_file(path("CLI.CDX")));
  EXPECT_FALSE(reader->seek(Value(10)));
  EXPECT_TRUE(reader->seek(Value(35)));
  EXPECT_EQ(reader->recno(), 2u);
  reader->set_order(2);
  reader->go_bottom();
  EXPECT_EQ(reader->recno(), 2u);
  EXPECT_FALSE(reader->seek(Value("PEREZ")));
}

TEST_F(AreaOrderTest, AppendedRecordsGetKeysInEveryOrder) {
  ASSERT_TRUE(area_->append_blank());
  EXPECT_EQ(area_->recno(), 8u);
  area_->replace("COD", Value(5));
  area_->replace("NAME", Value("Mu\xF1oz"));
  area_->unlock();
  area_->skip();
  // Code 5 is now the lowest, so the record after it is the one with code 10.
  EXPECT_EQ(area_->recno(), 2u);  // from its place in the order
  area_->go_top();
  EXPECT_EQ(area_->recno(), 8u);
  area_->set_order(2);
  EXPECT_TRUE(area_->seek(Value("MU\xD1OZ")));
  EXPECT_EQ(area_->recno(), 8u);
  area_->skip();
  // MU sorts before NU, so the next entry is record 5.
  EXPECT_EQ(area_->recno(), 5u);
  area_->go_top();
  EXPECT_EQ(area_->recno(), 6u);  // no blank key left behind
}

TEST_F(AreaOrderTest, AnAppendedRecordJoinsTheOrdersAtItsFirstCommitEvenUnchanged) {
  Session other;
  Area* reader = other.open_table(path("CLI.DBF"), "", true);
  ASSERT_TRUE(reader->add_index_file(path("CLI")));
  ASSERT_TRUE(area_->append_blank());
  reader->go_top();
  // The new record stays out of the index until its first commit, which unlock() brings about
  // below.
  EXPECT_EQ(reader->recno(), 2u);  // no half-made record in the orders
  area_->unlock();
  reader->go_top();
  // A blank COD counts as 0, ahead of 10, and a blank name sorts before the letters.
  EXPECT_EQ(reader->recno(), 8u);  // the blank key comes first
  reader->set_order(2);
  reader->go_top();
  EXPECT_EQ(reader->recno(), 8u);
}

TEST_F(AreaOrderTest, SetOrderKeepsTheRecordPointer) {
  ASSERT_TRUE(area_->seek(Value(30)));
  // Changing the order does not move the pointer; it changes what the next skip leads to: 3 by
  // name, then 5 in record order, passing over the deleted 4.
  area_->set_order(2);
  EXPECT_EQ(area_->recno(), 1u);
  area_->skip();
  EXPECT_EQ(area_->recno(), 3u);
  area_->set_order(0);
  area_->skip();
  EXPECT_EQ(area_->recno(), 5u);
  // Order 0 has no keys to seek in, and 3 is beyond the two tags of this index file.
  EXPECT_THROW(area_->seek(Value(1)), TableError);
  EXPECT_THROW(area_->set_order(3), TableError);
}

TEST_F(AreaOrderTest, IndexOnBuildsTheCurrentOrderAndCopyToFollowsIt) {
  // DTOS turns a date into YYYYMMDD text, which sorts by date and lets a year and month serve as a
  // prefix in the seek below.
  ASSERT_TRUE(area_->index_on("DTOS(DAY)", path("DIAS"), "DIAS"));
  EXPECT_EQ(area_->order(), 3);
  EXPECT_EQ(area_->order_file(3), path("DIAS.CDX"));
  EXPECT_EQ(walk_forward(), (std::vector<uint32_t>{2, 3, 5, 1, 6}));
  ASSERT_TRUE(area_->seek(Value("201302")));
  EXPECT_EQ(area_->recno(), 3u);

  // Records are copied in the source's current order, here by day, and the filter drops January
  // 10. The new table therefore holds them by date in its own record order.
  ASSERT_TRUE(session_.copy_to(*area_, path("FIN"), [](const Area& a) { return a.date("DAY") >= day(2, 1); }));
  Area* fin = session_.open_table(path("FIN"), "", true);
  std::vector<std::string> names;
  for (; !fin->eof(); fin->skip()) names.push_back(rtrim(fin->text("NAME")));
  EXPECT_EQ(names, (std::vector<std::string>{"Garcias", "Nu\xF1" "ez", "Garcia", "\xC1lvarez"}));
}

// A year's lines share a few dates: the new order still goes by key (in the
// collation for texts), then by record number.
TEST_F(AreaOrderTest, IndexOnOverFewSharedKeysGoesByKeyThenRecordNumber) {
  const std::vector<std::string> names = {"Perez", "\xC1lvarez", "Garcias", "Nu\xF1" "ez", "Garcia"};
  const std::vector<Date> days = {day(3, 1), day(1, 2), day(2, 28)};
  std::vector<std::vector<Value>> rows;
  for (int i = 0; i < 60; ++i)
    rows.push_back({double(i), names[size_t(i * 7 % 5)], days[size_t(i * 5 % 3)]});
  make_table(path("MANY.DBF"), kSchema, rows);
  struct Case {
    std::string expression;
    std::vector<Value> keys_in_order;  // of the field the expression reads
    size_t field;
  } cases[] = {
      {"UPPER(NAME)", {"\xC1lvarez", "Garcia", "Garcias", "Nu\xF1" "ez", "Perez"}, 1},
      {"DTOS(DAY)", {day(1, 2), day(2, 28), day(3, 1)}, 2},
  };
  for (const Case& c : cases) {
    Session session;
    Area* area = session.open_table(path("MANY.DBF"), "", false);
    ASSERT_TRUE(area->index_on(c.expression, path("MANY"), "K"));
    std::vector<uint32_t> expected;
    for (const Value& key : c.keys_in_order)
      for (uint32_t recno = 1; recno <= rows.size(); ++recno)
        if (rows[recno - 1][c.field] == key) expected.push_back(recno);
    std::vector<uint32_t> walked;
    for (area->go_top(); !area->eof(); area->skip()) walked.push_back(area->recno());
    EXPECT_EQ(walked, expected) << c.expression;
  }
}

TEST_F(AreaOrderTest, SingleKeyIndexFilesAreOrdersToo) {
  make_ntx(path("CLI.DBF"), path("CLI1.NTX"), "COD");
  make_ntx(path("CLI.DBF"), path("CLI2.NTX"), "UPPER(NAME)");
  Session other;
  Area* area = other.open_table(path("CLI.DBF"), "", true);
  // An NTX file holds a single key, so each file added becomes one more order, numbered as added;
  // the first stays current when the second joins.
  ASSERT_TRUE(area->add_ntx_file(path("CLI1")));
  ASSERT_TRUE(area->add_ntx_file(path("CLI2.NTX")));
  EXPECT_EQ(area->order(), 1);
  EXPECT_EQ(area->order_count(), 2);
  EXPECT_EQ(area->order_file(2), path("CLI2.NTX"));
  EXPECT_EQ(area->recno(), 2u);
  ASSERT_TRUE(area->append_blank());
  area->replace("COD", Value(25));
  area->replace("NAME", Value("Moreno"));
  area->unlock();
  // The append and both replacements reached the two NTX files on unlock, so the record is found
  // by code here and by name below.
  EXPECT_TRUE(area->seek(Value(25)));
  EXPECT_EQ(area->recno(), 8u);
  area->set_order(2);
  EXPECT_TRUE(area->seek(Value("MOR")));
  EXPECT_EQ(area->recno(), 8u);
  area->skip();
  EXPECT_EQ(area->recno(), 5u);
}

}  // namespace
}  // namespace dz::tables
