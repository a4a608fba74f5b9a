// Table and index files cut short by another program while this one has
// them open: the header counters this process reads and moves through shared
// mappings give a TableError, never a signal, and a file put back whole is
// read again as it now is; records cut off are not read as records.
#include <gtest/gtest.h>

#include <functional>

#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "tests/tables/peer_process.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"KEY", 'N', 8, 0}, {"NAME", 'C', 10, 0}};

// What another program does to a file: run as a real process.
void run(const std::string& program, const std::vector<std::string>& args) {
  PeerProcess other(program, args);
  ASSERT_EQ(other.finish(), 0) << program << " " << args.back();
}

class CutShort : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    make_table(path("T.DBF"), kSchema, {{1.0, "UNO"}, {2.0, "DOS"}, {3.0, "TRES"}});
    make_index(path("T.DBF"), path("T.CDX"), {{"NAME", "NAME"}});
    make_ntx(path("T.DBF"), path("T.NTX"), "KEY");
  }

  // The names in the area's active order, or its record count without one.
  static std::string read_all(Area& area) {
    std::string seen = std::to_string(area.record_count()) + ":";
    for (area.go_top(); !area.eof(); area.skip()) seen += area.text("NAME").substr(0, 1);
    return seen;
  }

  Session session_;
};

TEST_F(CutShort, AFileCutShortIsAnErrorAndAFilePutBackIsReadAgain) {
  struct Case {
    const char* file;
    std::function<bool(Area&)> open_index;  // makes the file's counters be read on each call
    const char* whole;                      // what read_all gives
  };
  const Case cases[] = {
      {"T.DBF", [](Area&) { return true; }, "3:UDT"},
      {"T.CDX", [&](Area& a) { return a.add_index_file(path("T.CDX")); }, "3:DTU"},
      {"T.NTX", [&](Area& a) { return a.add_ntx_file(path("T.NTX")); }, "3:UDT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = path(c.file), saved = path("saved");
    run("/usr/bin/cp", {file, saved});
    Area* area = session_.open_table(path("T.DBF"), "", true);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(c.open_index(*area));
    EXPECT_EQ(read_all(*area), c.whole);

    run("/usr/bin/truncate", {"-s", "0", file});
    try {
      read_all(*area);
      ADD_FAILURE() << "a file cut short was read as if whole";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
    if (std::string(c.file) == "T.DBF") {
      EXPECT_THROW(area->append_blank(), TableError);
    }

    run("/usr/bin/cp", {saved, file});  // a copy over it: read again
    EXPECT_EQ(read_all(*area), c.whole);
    session_.close_all();
  }
}

// Cut inside its second record, the table still counts three, and the bytes
// past its end (zeros in the page the records share) are no record.
TEST_F(CutShort, RecordsCutOffAreNotReadAsRecords) {
  Area* area = session_.open_table(path("T.DBF"), "", true);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(read_all(*area), "3:UDT");
  const uint64_t second = area->table().header_length() + area->table().record_length();
  run("/usr/bin/truncate", {"-s", std::to_string(second + 4), path("T.DBF")});
  EXPECT_EQ(read_all(*area), "3:U");
  area->go_to(3);
  EXPECT_TRUE(area->eof());

  // A copy by condition in an index order asks each record in the view
  // first: the records cut off are neither asked as records nor copied.
  ASSERT_TRUE(area->add_ntx_file(path("T.NTX")));  // by KEY: the records cut off come after the first
  std::string asked;
  ASSERT_TRUE(session_.copy_to(*area, path("FIN"), [&asked](const Area& a) {
    asked += a.text("NAME").substr(0, 1);
    return true;
  }));
  Area* copy = session_.open_table(path("FIN.DBF"), "", true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(read_all(*copy), "1:U");
  EXPECT_EQ(asked.find_first_not_of('U'), std::string::npos) << asked;
}

// A table large enough that a walk lets go of the pages of its view on the
// way: a second walk still reads every record, and one cut short after that
// still stops where the file ends.
TEST_F(CutShort, ALargeTableWalkedPastWhatItLetGoIsReadAsTheFileIs) {
  const Schema wide = {{"KEY", 'N', 8, 0}, {"NAME", 'C', 250, 0}};
  std::vector<std::vector<Value>> rows;
  for (int key = 1; key <= 40000; ++key) rows.push_back({double(key), key == 2 ? "DOS" : "OTRO"});
  make_table(path("W.DBF"), wide, rows);
  Area* area = session_.open_table(path("W.DBF"), "", true);
  ASSERT_NE(area, nullptr);
  const auto walk = [&] {
    std::string seen = std::to_string(area->record_count()) + ":";
    uint32_t read = 0;
    for (area->go_top(); !area->eof(); area->skip(), ++read) {
      if (area->recno() <= 3) seen += area->text("NAME").substr(0, 1);
    }
    return seen + ":" + std::to_string(read);
  };
  EXPECT_EQ(walk(), "40000:ODO:40000");
  EXPECT_EQ(walk(), "40000:ODO:40000");
  const uint64_t second = area->table().header_length() + area->table().record_length();
  run("/usr/bin/truncate", {"-s", std::to_string(second + 4), path("W.DBF")});
  EXPECT_EQ(walk(), "40000:O:1");
}

}  // namespace
}  // namespace dz::tables
