#include <gtest/gtest.h>

#include <functional>

#include "platform/tables/byte_order.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/table_error.h"
#include "tests/tables/index_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"N", 'N', 8, 0}, {"NAME", 'C', 12, 0}};

// A file of one tag on N over 2000 records: a directory, the tag header at
// 1536, leaves from 2560 on and the root interior node last.
class CdxCorrupt : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    std::vector<Row> rows;
    for (int i = 0; i < 2000; ++i) rows.push_back(Row({Value(i), Value("X")}));
    create_cdx_file(path("T.CDX"), kSchema, {{"NUM", "N"}}, rows_of(rows));
    good_ = read_file(path("T.CDX"));
    root_ = get32(reinterpret_cast<const unsigned char*>(good_.data()) + 1536);
  }

  static void put(std::string& bytes, size_t at, uint32_t value, bool big_endian = false) {
    unsigned char b[4];
    big_endian ? put32_be(b, value) : put32(b, value);
    bytes.replace(at, 4, reinterpret_cast<const char*>(b), 4);
  }

  // Opens the damaged file and reads all of it every way.
  void use(const std::string& bytes) {
    write_file(path("T.CDX"), bytes);
    auto orders = open_cdx_file(path("T.CDX"), kSchema);
    IndexOrder& order = *orders.at(0);
    all_entries(order);
    // The body is empty because only the walk matters: it follows the left links, so a loop
    // planted in them has to be noticed here.
    for (auto e = order.last(); e; e = order.previous(*e)) {
    }
    order.seek(order.encode_search(Value(1500)), false);
    // 5000 lies above the stored keys 0 to 1999, so an undamaged file ends up with 2001 entries.
    order.insert({order.encode_key(Value(5000)), 5000});
  }

  std::string good_;
  uint32_t root_ = 0;
};

TEST_F(CdxCorrupt, DamageGivesATableErrorNamingFileAndTag) {
  struct Case {
    const char* what;
    // False where the damage hits the file's start or the way to the tag header; then only the
    // file name is checked, not whether the message holds NUM.
    bool names_tag;
    std::function<void(std::string&)> damage;
  };
  // The first leaf is at 2560 and the second at 3072. An interior node has 12 bytes before its
  // entries, and an entry is an 8-byte key, a 4-byte record number and a big-endian child offset,
  // so root_ + 12 + 8 + 4 is the first child. The key count is stored low byte first: 400 becomes
  // 144 and 1, as 256 + 144 = 400.
  const Case cases[] = {
      {"empty file", false, [](std::string& b) { b.clear(); }},
      {"cut inside the header", false, [](std::string& b) { b.resize(700); }},
      {"cut before the tag header", false, [](std::string& b) { b.resize(1536); }},
      {"cut inside the tree", true, [](std::string& b) { b.resize(b.size() / 2); }},
      {"root outside the file", true, [](std::string& b) { put(b, 1536, 0x7FFFF000); }},
      {"root not on a node boundary", true, [&](std::string& b) { put(b, 1536, root_ + 3); }},
      {"root pointing at a header", true, [](std::string& b) { put(b, 1536, 0); }},
      {"leaf with too many keys", true, [](std::string& b) { b[2560 + 2] = static_cast<char>(400 & 255), b[2560 + 3] = 1; }},
      {"interior with too many keys", true, [&](std::string& b) { b[root_ + 2] = 100; }},
      {"impossible attributes", true, [](std::string& b) { b[2560] = 9; }},
      {"impossible widths", true, [](std::string& b) { b[2560 + 23] = 0; }},
      {"counts longer than the key", true, [](std::string& b) { b[2560 + 24 + 5] = static_cast<char>(0xFF); }},
      {"child outside the file", true, [&](std::string& b) { put(b, root_ + 12 + 8 + 4, 0x40000000, true); }},
      {"child loop to the root", true, [&](std::string& b) { put(b, root_ + 12 + 8 + 4, root_, true); }},
      {"leaf chain loop", true, [](std::string& b) { put(b, 3072 + 8, 2560); }},
      {"leaf chain loop backwards", true, [](std::string& b) { put(b, 2560 + 4, 3072); }},
      {"leaf chain into an interior node", true, [&](std::string& b) { put(b, 2560 + 8, root_); }},
      {"tag header outside the file", false, [](std::string& b) { b[1024 + 24] = 0, b[1024 + 25] = 0x7F; }},
      {"unknown field in the expression", true, [](std::string& b) { b.replace(1536 + 512, 2, "Q\0", 2); }},
      {"key length not that of a number", true, [](std::string& b) { b[1536 + 12] = 7; }},
      {"key length zero", true, [](std::string& b) { b[1536 + 12] = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good_;
    c.damage(bytes);
    try {
      use(bytes);
      ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
      EXPECT_EQ(e.file(), path("T.CDX"));
      if (c.names_tag) {
        EXPECT_NE(std::string(e.what()).find("NUM"), std::string::npos) << e.what();
      }
    }
  }
}

TEST_F(CdxCorrupt, ALeafOutOfOrderThatIsItsOwnSiblingIsAnErrorNotAnEndlessWalk) {
  const std::vector<Row> rows = {Row({Value(1), Value("AAAA")}), Row({Value(2), Value("MMMM")}),
                                 Row({Value(3), Value("ZZZZ")})};
  create_cdx_file(path("T.CDX"), kSchema, {{"ALFA", "NAME"}, {"ZETA", "N"}}, rows_of(rows));
  const std::string good = read_file(path("T.CDX"));
  // The last key of a leaf changed to sort first, and the leaf made its own
  // right sibling: a leaf of the tag ALFA, the directory's leaf.
  const std::pair<std::string, std::string> changes[] = {{"ZZZZ", "\x01ZZZ"}, {"ZETA", "\x01" "ETA"}};
  for (const auto& [from, to] : changes) {
    SCOPED_TRACE(from);
    std::string bytes = good;
    const size_t at = bytes.find(from), leaf = at / 512 * 512;
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), to);
    put(bytes, leaf + 8, uint32_t(leaf));
    write_file(path("T.CDX"), bytes);
    try {
      for (auto& order : open_cdx_file(path("T.CDX"), kSchema)) all_entries(*order);
      ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find("ciclo en la cadena de hojas"), std::string::npos) << e.what();
    }
  }
}

TEST_F(CdxCorrupt, AnUndamagedFileReadsWhole) {
  use(good_);
  auto orders = open_cdx_file(path("T.CDX"), kSchema);
  EXPECT_EQ(all_entries(*orders[0]).size(), 2001u);
}

TEST_F(CdxCorrupt, DirectoryNamesPaddedWithZerosOrBlanks) {
  std::string bytes = good_;
  // The directory's only key "NUM" is stored in full, padded with zeros.
  ASSERT_EQ(bytes.substr(1024 + 509, 3), "NUM");
  bytes[1024 + 24 + 2] = 0x00;  // trail count 0: all ten bytes stored
  bytes.replace(1024 + 502, 10, std::string("NUM\0\0\0\0\0\0\0", 10));
  // Seven is the ten bytes now stored less the three stored before. Key bytes are packed against
  // the end of the block, so the ten start at 512 - 10 = 502.
  bytes[1024 + 12] = static_cast<char>(bytes[1024 + 12] - 7);  // fewer free bytes
  write_file(path("T.CDX"), bytes);
  auto orders = open_cdx_file(path("T.CDX"), kSchema);
  EXPECT_EQ(orders[0]->tag_name(), "NUM");
}

}  // namespace
}  // namespace dz::tables
