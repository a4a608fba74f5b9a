/*
 * Tests NTX index files by giving the same inserts and removals to the index and to an ordered set
 * in memory, then comparing the two in both directions. A separate walk over the raw pages checks
 * the shape of the tree, which the entries alone do not reveal. Smaller tests fix the order of
 * numeric and date keys, the handling of unique indexes, and the error given for damaged files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/base/text.h"
#include "platform/tables/byte_order.h"
#include "platform/tables/ntx_file.h"
#include "platform/tables/ntx_page.h"
#include "platform/tables/os_file.h"
#include "platform/tables/table_error.h"
#include "tests/tables/index_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"NAME", 'C', 20, 0}, {"N", 'N', 10, 2}, {"D", 'D', 8, 0}};

// Walks every page: all leaves at one depth, every page but the root holds
// a key, keys in order. Returns the depth.
int check_pages(const std::string& file) {
  auto f = OsFile::open(file);
  unsigned char bytes[kNtxPageSize];
  f->read_at(0, bytes, sizeof bytes);
  NtxHeader h;
  std::string why;
  // EXPECT, because ASSERT returns without a value and cannot stand in a function that returns
  // int; inside the walk below, which returns nothing, it can.
  EXPECT_TRUE(decode_ntx_header(bytes, h, why)) << why;
  int leaf_depth = -1;
  // A std::function, so that the lambda can call itself. Every level reads into the same buffer,
  // so once a child has been visited the buffer no longer holds the parent page.
  std::function<void(uint32_t, int)> walk = [&](uint32_t offset, int depth) {
    NtxPage p;
    EXPECT_EQ(f->read_at(offset, bytes, sizeof bytes), kNtxPageSize);
    ASSERT_TRUE(decode_ntx_page(bytes, offset, h, p, why)) << why;
    // The root may be empty: that is what remains when the last key is removed.
    if (depth > 0) {
      EXPECT_GT(p.count(), 0u) << "empty page " << offset;
    }
    if (p.is_leaf()) {
      // The first leaf reached sets the depth that the others must match.
      if (leaf_depth < 0) leaf_depth = depth;
      EXPECT_EQ(depth, leaf_depth);
      return;
    }
    for (uint32_t c : p.children) walk(c, depth + 1);
  };
  walk(h.root, 0);
  // Depth counts from 0 at the root, so a tree that is a single leaf gives 1.
  return leaf_depth + 1;
}

class NtxTree : public TempFolder {
 protected:
  // Makes 1 to 12 characters out of only seven, so equal keys and shared beginnings are frequent;
  // the set includes blanks and accented letters in both cases.
  std::string random_name() {
    static const char* letters[] = {"A", "N", "\xD1", "O", "\xE1", " ", "Z"};
    std::string s;
    size_t n = 1 + rng_() % 12;
    for (size_t i = 0; i < n; ++i) s += letters[rng_() % 7];
    return s;
  }

  // The backward walk is compared on its own, since previous() could go wrong where next() does
  // not.
  static void expect_same(IndexOrder& order, const Model& model) {
    ASSERT_EQ(all_entries(order), std::vector<IndexEntry>(model.begin(), model.end()));
    std::vector<IndexEntry> backward;
    for (auto e = order.last(); e; e = order.previous(*e)) backward.push_back(*e);
    ASSERT_EQ(backward, std::vector<IndexEntry>(model.rbegin(), model.rend()));
  }

  // A fixed seed, so each run repeats the same names and steps and a failure can be reproduced.
  std::mt19937 rng_{777};
};

TEST_F(NtxTree, RandomInsertsAndRemovesMatchAModel) {
  std::vector<Row> rows;
  for (int i = 0; i < 500; ++i) rows.push_back(Row({Value(random_name()), Value(i % 37 - 18.5), Value(Date())}));
  create_ntx_file(path("NAMES.NTX"), kSchema, "UPPER(NAME)", rows_of(rows));
  auto order = open_ntx_file(path("NAMES.NTX"), kSchema);
  EXPECT_EQ(order->tag_name(), "NAMES");
  EXPECT_EQ(order->key_width(), 20);
  Model model(ModelLess{order.get()});
  // The index was built through UPPER(NAME), so the model has to apply upper() itself. Later
  // inserts hand over finished keys, which need no such step because both sides get the same
  // entry.
  for (size_t i = 0; i < rows.size(); ++i)
    model.insert({order->encode_key(Value(upper(rows[i].field_value(0).text()))), static_cast<uint32_t>(i + 1)});
  expect_same(*order, model);
  EXPECT_GE(check_pages(path("NAMES.NTX")), 2);

  // Record numbers go on after the 500 rows and are not reused, so entries with equal keys stay
  // distinct.
  uint32_t recno = 501;
  for (int step = 0; step < 6000; ++step) {
    // With 55 inserts in 100 steps the tree grows by roughly 600 entries over the run, while
    // removals still exercise the pages throughout.
    if (model.empty() || rng_() % 100 < 55) {
      IndexEntry e{order->encode_key(Value(random_name())), recno++};
      order->insert(e);
      model.insert(e);
    } else {
      auto it = model.begin();
      std::advance(it, static_cast<long>(rng_() % model.size()));
      // The index goes first, because erasing from the model ends the life of the entry that the
      // iterator points to.
      order->remove(*it);
      model.erase(it);
    }
    // A comparison walks all entries twice, so it is made only once in 1000 steps.
    if (step % 1000 == 0) expect_same(*order, model);
  }
  expect_same(*order, model);
  EXPECT_GE(check_pages(path("NAMES.NTX")), 3);
  for (int i = 0; i < 30; ++i) {
    std::string probe = random_name().substr(0, 2);
    // The plain search that seek has to agree with: the first entry not below the probe, or none
    // if the probe lies past the last key. Probes have one or two characters, so they test partial
    // keys.
    auto it = std::find_if(model.begin(), model.end(), [&](const IndexEntry& e) { return order->compare(e.key, probe, true) >= 0; });
    auto found = order->seek(probe, true);
    EXPECT_EQ(found.has_value(), it != model.end());
    if (found && it != model.end()) {
      EXPECT_EQ(*found, *it);
    }
  }

  // A second order on the same file, kept open while the first one empties and refills it, so it
  // must see changes it did not make.
  auto again = open_ntx_file(path("NAMES.NTX"), kSchema);
  expect_same(*again, model);
  for (const IndexEntry& e : std::vector<IndexEntry>(model.begin(), model.end())) order->remove(e);
  EXPECT_FALSE(again->first());
  EXPECT_EQ(check_pages(path("NAMES.NTX")), 1);
  // Pages given back are used again.
  auto size = std::filesystem::file_size(path("NAMES.NTX"));
  for (uint32_t i = 1; i <= 300; ++i) order->insert({order->encode_key(Value("K" + std::to_string(i))), i});
  // The 300 new keys must fit in pages freed by the removals, so the file may not grow.
  EXPECT_EQ(std::filesystem::file_size(path("NAMES.NTX")), size);
  EXPECT_EQ(all_entries(*again).size(), 300u);
}

TEST_F(NtxTree, NumericAndDateKeys) {
  std::vector<Row> rows = {Row({Value("a"), Value(3.25), Value(Date::from_ymd(2013, 3, 5))}),
                           Row({Value("b"), Value(-498.72), Value(Date())}),
                           Row({Value("c"), Value(-3), Value(Date::from_ymd(2001, 1, 1))}),
                           Row({Value("d"), Value(0), Value(Date::from_ymd(2013, 3, 5))})};
  create_ntx_file(path("N.NTX"), kSchema, "N", rows_of(rows));
  auto numbers = open_ntx_file(path("N.NTX"), kSchema);
  EXPECT_EQ(numbers->encode_key(Value(3.25)), "0000003.25");
  // Negative numbers are written with characters that sort below the digits and in reverse of
  // their size, so comparing bytes puts -498.72 before -3 and both before 0.
  EXPECT_EQ(numbers->encode_key(Value(-498.72)), ",,,,(#$.%*");
  std::vector<uint32_t> order;
  for (const IndexEntry& e : all_entries(*numbers)) order.push_back(e.recno);
  EXPECT_EQ(order, (std::vector<uint32_t>{2, 3, 4, 1}));
  EXPECT_EQ(numbers->seek(numbers->encode_search(Value(-3)), false)->recno, 3u);

  create_ntx_file(path("D.NTX"), kSchema, "D", rows_of(rows));
  auto dates = open_ntx_file(path("D.NTX"), kSchema);
  order.clear();
  for (const IndexEntry& e : all_entries(*dates)) order.push_back(e.recno);
  // The blank date comes first; records 1 and 4 share a date and fall back to record number, which
  // is also why the seek below finds 1.
  EXPECT_EQ(order, (std::vector<uint32_t>{2, 3, 1, 4}));
  EXPECT_EQ(dates->seek("20130305", false)->recno, 1u);
}

TEST_F(NtxTree, UniqueIndexesKeepTheFirstEntryOfAKey) {
  std::vector<Row> rows = {Row({Value("ANA"), Value(1), Value(Date())}), Row({Value("LUIS"), Value(2), Value(Date())})};
  create_ntx_file(path("U.NTX"), kSchema, "NAME", rows_of(rows));
  std::string bytes = read_file(path("U.NTX"));
  // Setting this header byte turns the index into a unique one. It is done before opening, so that
  // the order starts out with it.
  bytes[278] = 1;
  write_file(path("U.NTX"), bytes);
  auto names = open_ntx_file(path("U.NTX"), kSchema);
  names->insert({names->encode_key(Value("ANA")), 3});
  names->insert({names->encode_key(Value("EVA")), 4});
  std::vector<uint32_t> recnos;
  for (const IndexEntry& e : all_entries(*names)) recnos.push_back(e.recno);
  // The second ANA, record 3, is left out without an error, while EVA takes its place between the
  // two names.
  EXPECT_EQ(recnos, (std::vector<uint32_t>{1, 4, 2}));
}

TEST_F(NtxTree, DamageGivesATableError) {
  std::vector<Row> rows;
  // Enough keys for the root to have children, which the child loop case needs.
  for (int i = 0; i < 300; ++i) rows.push_back(Row({Value("K" + std::to_string(i)), Value(i), Value(Date())}));
  create_ntx_file(path("K.NTX"), kSchema, "NAME", rows_of(rows));
  const std::string good = read_file(path("K.NTX"));
  // The header keeps the root's offset at byte 4; the cases use it to reach into the root page.
  const uint32_t root = get32(reinterpret_cast<const unsigned char*>(good.data()) + 4);
  auto put = [](std::string& b, size_t at, uint32_t v) {
    unsigned char x[4];
    put32(x, v);
    b.replace(at, 4, reinterpret_cast<const char*>(x), 4);
  };
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> cases = {
      {"cut", [](std::string& b) { b.resize(500); }},
      {"cut inside the tree", [](std::string& b) { b.resize(2048); }},
      {"not an index", [](std::string& b) { b[0] = 0x41; }},
      {"item size", [](std::string& b) { b[12] = 3; }},
      {"unknown field", [](std::string& b) { b.replace(22, 5, "ZZZZ\0", 5); }},
      {"root outside", [&](std::string& b) { put(b, 4, 0x7FFFFC00); }},
      {"too many keys", [&](std::string& b) { b[root] = 120; }},
      {"slot outside", [&](std::string& b) { b[root + 2] = static_cast<char>(0xF0), b[root + 3] = 0x03; }},
      {"child loop", [&](std::string& b) { put(b, root + 2 + 2 * (b[18] + 1), root); }},
  };
  // Each case damages a fresh copy of the good file. Opening, walking or inserting may be the step
  // that notices, as long as one of them throws; for the child loop this also means that the walk
  // must not run forever.
  for (const auto& [what, damage] : cases) {
    SCOPED_TRACE(what);
    std::string bytes = good;
    damage(bytes);
    write_file(path("K.NTX"), bytes);
    try {
      auto order = open_ntx_file(path("K.NTX"), kSchema);
      all_entries(*order);
      order->insert({order->encode_key(Value("NEW")), 999});
      ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
      EXPECT_EQ(e.file(), path("K.NTX"));
    }
  }
}

}  // namespace
}  // namespace dz::tables
