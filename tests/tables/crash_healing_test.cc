// A workstation that dies in the middle of its writes: a real peer process
// numbers new records into a table with two index tags and kills itself
// right before one of its writes, for each write in turn; the workstation
// that had the table open all along, and the one that opens it next, must
// find every record there before, every record once in every order, and
// take a number above every stored one; so must the workstations that were
// numbering records beside it.
// A live workstation in the middle of a change is not taken for a dead one.
// A save that replaces records, cut short, is taken back or finished by the
// next save as far as its note says it went.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "platform/tables/save_note.h"
#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "platform/tables/write_mark.h"
#include "tests/tables/peer_process.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

namespace fs = std::filesystem;

const Schema kSchema = {{"KEY", 'N', 8, 0}, {"WHO", 'C', 4, 0}};
constexpr int kStored = 300;      // enough for several leaves per tag
constexpr int kNumbered = 30;     // enough for the last leaves to split
constexpr int kDeadlyWrites = 2000;  // well past the writes of one run
constexpr int kWalkedBefore = 5;     // the walk in progress stands in the first leaf

class CrashHealing : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    std::vector<std::vector<Value>> rows;
    for (int key = 1; key <= kStored; ++key) rows.push_back({double(key), "base"});
    make_table(path("T.DBF"), kSchema, rows);
    make_index(path("T.DBF"), path("T.CDX"), {{"KEY", "KEY"}, {"WHO", "WHO"}});
  }

  // A copy of the stored folder for one run.
  std::string fresh_copy(int run) {
    const fs::path copy = folder_ / ("run" + std::to_string(run));
    fs::create_directory(copy);
    for (const char* name : {"T.DBF", "T.CDX"}) fs::copy_file(folder_ / name, copy / name);
    return copy.string();
  }

  // A walk in key order that stood on key kWalkedBefore + 1 goes on to the
  // end over every record of a higher key once, in order.
  static void check_walk_goes_on(Area& area) {
    ASSERT_EQ(area.number("KEY"), kWalkedBefore + 1);
    std::set<uint32_t> seen;
    double previous = kWalkedBefore + 1;
    for (area.skip(); !area.eof(); area.skip()) {
      EXPECT_TRUE(seen.insert(area.recno()).second) << "record " << area.recno() << " twice";
      EXPECT_GE(area.number("KEY"), previous) << "out of order at " << area.recno();
      previous = area.number("KEY");
    }
    area.set_order(0);
    size_t higher = 0;
    for (area.go_top(); !area.eof(); area.skip()) higher += area.number("KEY") > kWalkedBefore + 1;
    area.set_order(1);
    EXPECT_EQ(seen.size(), higher) << "records the walk passed by";
  }

  // Every order holds every record once, in key order; every stored key is
  // found; no number is held by two records. Answers the highest number.
  static double check_sound(Area& area) {
    const uint32_t count = area.record_count();
    for (int order = 1; order <= area.order_count(); ++order) {
      area.set_order(order);
      const char* field = order == 1 ? "KEY" : "WHO";
      std::set<uint32_t> seen;
      std::pair<double, std::string> previous;
      for (area.go_top(); !area.eof(); area.skip()) {
        EXPECT_TRUE(seen.insert(area.recno()).second) << "record " << area.recno() << " twice in " << field;
        const auto key = order == 1 ? std::pair(area.number("KEY"), std::string()) : std::pair(0.0, area.text("WHO"));
        EXPECT_FALSE(seen.size() > 1 && key < previous) << "out of order in " << field << " at " << area.recno();
        previous = key;
      }
      EXPECT_EQ(seen.size(), count) << "records missing from " << field;
    }
    area.set_order(1);
    for (int key = 1; key <= kStored; ++key) EXPECT_TRUE(area.seek(Value(double(key)))) << "stored key " << key;
    area.set_order(0);
    std::set<double> numbers;
    double highest = 0;
    for (area.go_top(); !area.eof(); area.skip()) {
      const double key = area.number("KEY");
      if (key == 0) continue;  // appended, never filled in
      EXPECT_TRUE(numbers.insert(key).second) << "number " << key << " given twice";
      highest = std::max(highest, key);
    }
    return highest;
  }
};

TEST_F(CrashHealing, AWriterKilledBeforeAnyOfItsWritesLeavesTheNextWorkstationASoundTable) {
  int run = 1;
  for (;; ++run) {
    ASSERT_LT(run, kDeadlyWrites);
    const std::string folder = fresh_copy(run);
    Session reading;  // a workstation that has the table open all along, in the middle of a walk
    Area* reader = reading.open_table(folder + "/T.DBF", "", true);
    ASSERT_TRUE(reader->add_index_file(folder + "/T.CDX"));
    reader->go_top();
    reader->skip(kWalkedBefore);
    PeerProcess dying({"die", folder + "/T.DBF", folder + "/T.CDX", std::to_string(run), std::to_string(kNumbered), "dead"});
    const int exit = dying.finish();
    if (exit == 0) {  // all its writes done: every point was tried
      EXPECT_GT(fs::file_size(folder + "/T.CDX"), fs::file_size(path("T.CDX"))) << "no node split";
      break;
    }
    ASSERT_EQ(exit, -1) << "the peer failed instead of dying before write " << run;

    SCOPED_TRACE("killed before write " + std::to_string(run));
    ASSERT_NO_THROW(check_walk_goes_on(*reader)) << "the walk in progress";
    ASSERT_NO_THROW(check_sound(*reader)) << "as the workstation that had it open sees it";
    reading.close_all();
    Session session;
    Area* area = session.open_table(folder + "/T.DBF", "", true);
    ASSERT_NE(area, nullptr);
    ASSERT_NO_THROW(area->add_index_file(folder + "/T.CDX"));
    ASSERT_NO_THROW({
      const double highest = check_sound(*area);
      // The next workstation numbers a record of its own.
      area->set_order(1);
      ASSERT_TRUE(area->lock_numbering());
      area->go_bottom();
      const double next = area->number("KEY") + 1;
      EXPECT_GT(next, highest);
      ASSERT_TRUE(area->append_blank());
      area->replace("KEY", Value(next));
      area->replace("WHO", Value("next"));
      area->unlock();
      area->unlock_numbering();
      check_sound(*area);
    });
    if (HasFailure()) return;
    session.close_all();
    fs::remove_all(folder);
  }
  EXPECT_GT(run, kNumbered * 4) << "fewer writes than a numbered record takes";
}

TEST_F(CrashHealing, AWriterKilledAmongOthersLeavesThemAndTheNextASoundTable) {
  constexpr int kOthers = 3, kEach = 150;
  for (int deadly : {4, 17, 45, 90, 140}) {
    SCOPED_TRACE("killed before write " + std::to_string(deadly));
    const std::string folder = fresh_copy(deadly);
    std::vector<std::unique_ptr<PeerProcess>> others;
    for (int i = 0; i < kOthers; ++i) {
      others.push_back(std::make_unique<PeerProcess>(std::vector<std::string>{
          "number", folder + "/T.DBF", folder + "/T.CDX", std::to_string(kEach), "p" + std::to_string(i)}));
      ASSERT_EQ(others.back()->read_line(), "ready");
    }
    PeerProcess dying({"die", folder + "/T.DBF", folder + "/T.CDX", std::to_string(deadly), std::to_string(kNumbered), "dead"});
    for (auto& other : others) other->send("go");
    EXPECT_EQ(dying.finish(), -1);
    for (auto& other : others) {
      EXPECT_EQ(other->read_line(), "done");
      EXPECT_EQ(other->finish(), 0);
    }
    Session session;
    Area* area = session.open_table(folder + "/T.DBF", "", true);
    ASSERT_TRUE(area->add_index_file(folder + "/T.CDX"));
    ASSERT_NO_THROW(check_sound(*area));
    int stored_by_others = 0;
    for (area->go_top(); !area->eof(); area->skip()) stored_by_others += area->text("WHO")[0] == 'p';
    EXPECT_EQ(stored_by_others, kOthers * kEach);
  }
}

TEST_F(CrashHealing, ALiveWorkstationInTheMiddleOfAChangeIsNotTakenForADeadOne) {
  PeerProcess pending({"pending", path("T.DBF"), path("T.CDX"), "500", "live"});
  ASSERT_EQ(pending.read_line(), "ready");
  const auto index_size = fs::file_size(path("T.CDX"));
  {
    Session session;
    Area* area = session.open_table(path("T.DBF"), "", true);
    ASSERT_TRUE(area->add_index_file(path("T.CDX")));
    EXPECT_EQ(fs::file_size(path("T.CDX")), index_size) << "the index was rebuilt under a live writer";
    // Its own change goes on beside the other one.
    ASSERT_TRUE(area->append_blank());
    area->replace("KEY", Value(400.0));
    area->unlock();
  }
  pending.send("");
  EXPECT_EQ(pending.finish(), 0);
  Session session;
  Area* area = session.open_table(path("T.DBF"), "", true);
  ASSERT_TRUE(area->add_index_file(path("T.CDX")));
  check_sound(*area);
  area->set_order(1);
  EXPECT_TRUE(area->seek(Value(500.0)));
  EXPECT_TRUE(area->seek(Value(400.0)));
}

// How far a save got before its workstation went: its note is let go
// without being finished, as a dead writer's.
enum class SaveStage { NewRecordsAppended, NewRecordsAllIn, Finished };

struct LeftSave {
  SaveStage stage;
  bool old_live, new_live;  // after the next save settles it
};

class LeftSaves : public CrashHealing, public ::testing::WithParamInterface<LeftSave> {};

TEST_P(LeftSaves, TheNextSaveTakesBackOrFinishesWhatTheNoteSays) {
  Session session;
  Area* area = session.open_table(path("T.DBF"), "", true);
  ASSERT_TRUE(area->add_index_file(path("T.CDX")));
  std::vector<uint32_t> added;
  {
    SaveNote note(*area, {1, 2});
    for (double key : {601.0, 602.0}) {
      ASSERT_TRUE(area->append_blank());
      note.appended(area->recno());
      added.push_back(area->recno());
      area->replace("KEY", Value(key));
      area->unlock();
    }
    if (GetParam().stage != SaveStage::NewRecordsAppended) note.appends_done();
    if (GetParam().stage == SaveStage::Finished) note.finished();
  }
  EXPECT_EQ(SaveNote::settle_dead_saves(*area), 0);
  for (uint32_t record : {1u, 2u}) {
    area->go_to(record);
    EXPECT_EQ(area->deleted(), !GetParam().old_live) << "old record " << record;
  }
  for (uint32_t record : added) {
    area->go_to(record);
    EXPECT_EQ(area->deleted(), !GetParam().new_live) << "new record " << record;
  }
}

INSTANTIATE_TEST_SUITE_P(EachStage, LeftSaves,
                         ::testing::Values(LeftSave{SaveStage::NewRecordsAppended, true, false},
                                           LeftSave{SaveStage::NewRecordsAllIn, false, true},
                                           LeftSave{SaveStage::Finished, true, true}));

TEST_F(CrashHealing, TheSaveOfALiveWorkstationIsLeftAloneUntilItIsGone) {
  auto new_record_deleted = [&] {
    Session session;
    Area* area = session.open_table(path("T.DBF"), "", true);
    SaveNote::settle_dead_saves(*area);
    area->go_to(uint32_t(kStored + 1));
    return area->deleted();
  };
  PeerProcess saving({"note", path("T.DBF"), path("T.CDX"), "1"});
  ASSERT_EQ(saving.read_line(), "ready");
  EXPECT_FALSE(new_record_deleted()) << "a live save was taken back";
  EXPECT_EQ(saving.finish(), 0);
  EXPECT_TRUE(new_record_deleted()) << "the unfinished save of a workstation gone stayed";
}

}  // namespace
}  // namespace dz::tables
