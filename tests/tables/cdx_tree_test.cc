/*
 * Runs long series of inserts, removes and seeks against index trees and compares the results with
 * a sorted in-memory model that uses the index's own comparison. expect_same checks both scan
 * directions and expect_seeks the searches, while check_tree goes past the index interface and
 * reads the nodes from disk. It needs a tag header offset, which tag_header_offset takes from the
 * directory. The later tests cover appends in key order, long runs of equal keys and tags that
 * refuse duplicates.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/tables/byte_order.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/cdx_node.h"
#include "platform/tables/os_file.h"
#include "tests/tables/index_fixture.h"

namespace dz::tables {
namespace {

// The 100-byte name keeps interior nodes small, (512 - 12) / (100 + 8) = 4 entries, so a modest
// number of keys already gives a tree of several levels.
const Schema kSchema = {{"NAME", 'C', 100, 0}, {"N", 'N', 10, 2}, {"D", 'D', 8, 0}};

// Reads every node of a tag and checks what other programs rely on: each
// interior entry holds the last entry of its child, the levels are chained
// left to right both ways, only the root is marked root, leaves are in order.
// Returns the number of levels.
int check_tree(const std::string& file, uint32_t header_offset, const CdxKeyFormat& format, const IndexOrder& order) {
  auto f = OsFile::open(file);
  unsigned char block[512];
  f->read_at(header_offset, block, 12);
  uint32_t root = get32(block);
  // A parent and its children pass through the same block, and the parent is still used after a
  // child is loaded, so a decoded node must not point into the block.
  auto load = [&](uint32_t offset) {
    CdxNode n;
    std::string why;
    EXPECT_EQ(f->read_at(offset, block, 512), 512u);
    EXPECT_TRUE(decode_cdx_node(block, offset, format, n, why)) << why;
    return n;
  };
  std::vector<uint32_t> level = {root};
  int levels = 0;
  for (;;) {
    ++levels;
    std::vector<uint32_t> below;
    // These start afresh for each level but carry over from node to node, so the links and the
    // order are also checked across node boundaries.
    uint32_t previous = kCdxNone;
    bool leaves = false;
    std::string last_key;
    uint32_t last_recno = 0;
    for (size_t i = 0; i < level.size(); ++i) {
      CdxNode n = load(level[i]);
      EXPECT_EQ(n.is_root(), levels == 1);
      EXPECT_EQ(n.left, previous);
      EXPECT_EQ(n.right, i + 1 < level.size() ? level[i + 1] : kCdxNone);
      previous = n.offset;
      leaves = n.is_leaf();
      for (size_t k = 0; k < n.count(); ++k) {
        std::string key(n.key(k), format.length);
        if (!last_key.empty()) {
          // Equal keys are allowed, but then the record numbers must rise: the full order is by
          // key and then by record number.
          int c = order.compare(last_key, key, false);
          EXPECT_TRUE(c < 0 || (c == 0 && last_recno < n.recnos[k])) << "out of order at node " << n.offset;
        }
        last_key = key;
        last_recno = n.recnos[k];
        if (n.is_leaf()) continue;
        CdxNode child = load(n.children[k]);
        EXPECT_GT(child.count(), 0u);
        EXPECT_EQ(std::string(child.key(child.count() - 1), format.length), key);
        EXPECT_EQ(child.recnos.back(), n.recnos[k]);
        // Children are collected from left to right, so the next round can expect each node's
        // right link to be the next offset in the list.
        below.push_back(n.children[k]);
      }
    }
    if (leaves) return levels;
    level = below;
  }
}

uint32_t tag_header_offset(const std::string& file, int tag) {
  // Tags are laid out in creation order after the directory.
  auto orders_file = OsFile::open(file);
  unsigned char dir[512];
  orders_file->read_at(1024, dir, 512);
  CdxNode n;
  std::string why;
  decode_cdx_node(dir, 1024, CdxKeyFormat{10, ' '}, n, why);
  // The directory is itself a leaf whose keys are tag names and whose record numbers are the
  // offsets of the tag headers. It is sorted by name, so FECHA comes before NAME and NUM although
  // it was created last; sorting the offsets brings back the creation order.
  std::vector<uint32_t> offsets(n.recnos.begin(), n.recnos.end());
  std::sort(offsets.begin(), offsets.end());
  return offsets[static_cast<size_t>(tag)];
}

class CdxTree : public TempFolder {
 protected:
  std::string random_name() {
    static const char* letters[] = {"A", "B", "N", "\xD1", "O", "\xC1", "E", "\xC9", " ", "Z"};
    std::string s;
    size_t n = 1 + rng_() % 60;
    // With ten letters to draw from, names often share beginnings, which exercises the shortening
    // of keys in the leaves.
    for (size_t i = 0; i < n; ++i) s += letters[rng_() % 10];
    return s;
  }

  static void expect_same(IndexOrder& order, const Model& model) {
    std::vector<IndexEntry> forward = all_entries(order);
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(forward, std::vector<IndexEntry>(model.begin(), model.end()));
    std::vector<IndexEntry> backward;
    for (auto e = order.last(); e; e = order.previous(*e)) backward.push_back(*e);
    ASSERT_EQ(backward, std::vector<IndexEntry>(model.rbegin(), model.rend()));
  }

  void expect_seeks(IndexOrder& order, const Model& model, const std::string& probe) {
    for (size_t len : {size_t{0}, size_t{1}, size_t{3}, probe.size()}) {
      std::string search = probe.substr(0, len);
      // The model is searched one by one because a partial comparison looks at the beginning of
      // the key only. A seek without a match must return the next greater entry, and nothing when
      // it is past the end. An empty search text matches the first entry.
      auto it = std::find_if(model.begin(), model.end(), [&](const IndexEntry& e) { return order.compare(e.key, search, true) >= 0; });
      auto found = order.seek(search, true);
      if (it == model.end())
        EXPECT_FALSE(found) << search;
      else
        EXPECT_EQ(found, std::optional<IndexEntry>(*it)) << search;
    }
    std::string full = order.encode_key(Value(probe));
    // Record number 0 sorts before the real ones, which start at 1, so this finds the first entry
    // among equal keys.
    auto it = model.lower_bound(IndexEntry{full, 0});
    auto found = order.seek(full, false);
    if (it == model.end())
      EXPECT_FALSE(found);
    else
      EXPECT_EQ(found, std::optional<IndexEntry>(*it));
  }

  std::mt19937 rng_{12345};
};

TEST_F(CdxTree, RandomInsertsAndRemovesMatchAModel) {
  std::vector<Row> rows;
  for (int i = 0; i < 300; ++i) rows.push_back(Row({Value(random_name()), Value((i * 7919 % 1000) - 500.25), Value(Date::from_ymd(2000 + i % 20, 1 + i % 12, 1))}));
  create_cdx_file(path("T.CDX"), kSchema, {{"NAME", "NAME"}, {"NUM", "N"}, {"FECHA", "D"}}, rows_of(rows));

  auto orders = open_cdx_file(path("T.CDX"), kSchema);
  ASSERT_EQ(orders.size(), 3u);
  IndexOrder& names = *orders[0];
  IndexOrder& numbers = *orders[1];
  EXPECT_EQ(names.tag_name(), "NAME");
  EXPECT_EQ(numbers.tag_name(), "NUM");
  EXPECT_EQ(orders[2]->tag_name(), "FECHA");
  EXPECT_EQ(names.key_width(), 100);
  EXPECT_EQ(numbers.key_width(), 8);

  // The models keep pointers to the orders for their comparison, so the orders must outlive them.
  Model name_model(ModelLess{&names}), number_model(ModelLess{&numbers});
  for (size_t i = 0; i < rows.size(); ++i) {
    name_model.insert({names.encode_key(rows[i].field_value(0)), static_cast<uint32_t>(i + 1)});
    number_model.insert({numbers.encode_key(rows[i].field_value(1)), static_cast<uint32_t>(i + 1)});
  }
  expect_same(names, name_model);
  expect_same(numbers, number_model);
  Model date_model(ModelLess{orders[2].get()});
  for (size_t i = 0; i < rows.size(); ++i)
    date_model.insert({orders[2]->encode_key(rows[i].field_value(2)), static_cast<uint32_t>(i + 1)});
  expect_same(*orders[2], date_model);

  uint32_t next_recno = 301;
  for (int step = 0; step < 4000; ++step) {
    bool grow = name_model.empty() || rng_() % 100 < 60;
    if (grow) {
      // Adding 70000 passes 65535, the limit of 16 bits, so leaves have to be re-encoded with
      // wider record numbers while in use. The number stays unique, since next_recno itself never
      // gets beyond 4301.
      uint32_t recno = rng_() % 3 == 0 ? 70000 + next_recno : next_recno;  // some need wider leaves
      ++next_recno;
      IndexEntry e{names.encode_key(Value(random_name())), recno};
      names.insert(e);
      name_model.insert(e);
      // The cast to int comes before the subtraction because the generator returns an unsigned
      // number, and 5 - 1000 would wrap round.
      IndexEntry n{numbers.encode_key(Value(static_cast<double>(static_cast<int>(rng_() % 2001) - 1000))), recno};
      numbers.insert(n);
      number_model.insert(n);
    } else {
      auto it = name_model.begin();
      std::advance(it, static_cast<long>(rng_() % name_model.size()));
      names.remove(*it);
      name_model.erase(it);
      auto nt = number_model.begin();
      std::advance(nt, static_cast<long>(rng_() % number_model.size()));
      numbers.remove(*nt);
      number_model.erase(nt);
    }
    if (step % 500 == 0) {
      expect_same(names, name_model);
      expect_seeks(names, name_model, random_name());
    }
  }
  names.remove(IndexEntry{names.encode_key(Value("NOT THERE")), 1});  // changes nothing
  expect_same(names, name_model);
  expect_same(numbers, number_model);
  for (int i = 0; i < 50; ++i) expect_seeks(names, name_model, random_name());
  EXPECT_EQ(numbers.seek(numbers.encode_search(Value(-1000.0)), false), std::optional<IndexEntry>(*number_model.begin()));

  uint32_t name_header = tag_header_offset(path("T.CDX"), 0);
  // The format's second value is the byte that fills up a key, a blank for text and zero for
  // numbers; it has to suit the tag, or decoding restores the wrong trailing bytes.
  EXPECT_GE(check_tree(path("T.CDX"), name_header, CdxKeyFormat{100, ' '}, names), 3);
  check_tree(path("T.CDX"), tag_header_offset(path("T.CDX"), 1), CdxKeyFormat{8, '\0'}, numbers);

  // Another opening of the file sees the same entries.
  auto again = open_cdx_file(path("T.CDX"), kSchema);
  expect_same(*again[0], name_model);
  expect_same(*again[1], number_model);

  // Emptying a tree leaves a valid empty root.
  for (const IndexEntry& e : std::vector<IndexEntry>(name_model.begin(), name_model.end())) names.remove(e);
  EXPECT_FALSE(names.first());
  EXPECT_FALSE(names.last());
  // This opening has already read the full tree, so it must notice that another one has emptied
  // it.
  EXPECT_FALSE(again[0]->first());
  EXPECT_EQ(check_tree(path("T.CDX"), name_header, CdxKeyFormat{100, ' '}, names), 1);
  names.insert({names.encode_key(Value("UNO")), 1});
  EXPECT_EQ(all_entries(*again[0]).size(), 1u);
}

TEST_F(CdxTree, AscendingAppendsFillLeaves) {
  create_cdx_file(path("A.CDX"), kSchema, {{"NUM", "N"}}, rows_of({}));
  auto orders = open_cdx_file(path("A.CDX"), kSchema);
  for (int i = 1; i <= 20000; ++i) orders[0]->insert({orders[0]->encode_key(Value(i)), static_cast<uint32_t>(i)});
  EXPECT_EQ(orders[0]->last()->recno, 20000u);
  EXPECT_EQ(orders[0]->seek(orders[0]->encode_search(Value(777)), false)->recno, 777u);
  // Entries of 3 bytes with 1 to 3 key bytes: about 100 a leaf when full.
  EXPECT_LT(std::filesystem::file_size(path("A.CDX")), 20000u / 80 * 512 + 8 * 512);
  check_tree(path("A.CDX"), tag_header_offset(path("A.CDX"), 0), CdxKeyFormat{8, '\0'}, *orders[0]);
}

TEST_F(CdxTree, EqualKeysKeepRecordOrderAndSeekFindsTheFirst) {
  std::vector<Row> rows;
  for (int i = 0; i < 2000; ++i) rows.push_back(Row({Value(i % 2 ? "PEREZ" : "GARCIA"), Value(1), Value(Date())}));
  create_cdx_file(path("E.CDX"), kSchema, {{"NAME", "UPPER(NAME)"}, {"FECHA", "D"}}, rows_of(rows));
  auto orders = open_cdx_file(path("E.CDX"), kSchema);
  auto e = orders[0]->seek("PEREZ", true);
  ASSERT_TRUE(e);
  // Odd i gives PEREZ and record i + 1, so PEREZ has the even records 2 to 2000 and GARCIA the odd
  // ones up to 1999. A thousand equal keys do not fit one leaf, so the seek must land on the first
  // leaf of the run, not just on one that holds the key.
  EXPECT_EQ(e->recno, 2u);
  EXPECT_EQ(orders[0]->next(*e)->recno, 4u);
  EXPECT_EQ(orders[0]->previous(*e)->recno, 1999u);
  EXPECT_FALSE(orders[0]->seek("PEREZA", true));
  EXPECT_EQ(orders[0]->seek("", true)->recno, 1u);
  // An empty date keys as day 0 and sorts first.
  EXPECT_EQ(orders[1]->encode_key(Value(Date())), std::string("\x80\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(orders[1]->first()->recno, 1u);
}

TEST_F(CdxTree, UniqueTagsKeepTheFirstEntryOfAKey) {
  std::vector<Row> rows = {Row({Value("ANA"), Value(1), Value(Date())}), Row({Value("LUIS"), Value(2), Value(Date())})};
  create_cdx_file(path("U.CDX"), kSchema, {{"NAME", "NAME"}}, rows_of(rows));
  std::string bytes = read_file(path("U.CDX"));
  // The bit is set in the file before it is opened, and with |= so that the other options stay.
  // The second ANA, record 3, is then dropped without an error, while EVA goes in between ANA and
  // LUIS.
  bytes[tag_header_offset(path("U.CDX"), 0) + 14] |= 0x01;  // the unique option
  write_file(path("U.CDX"), bytes);
  auto orders = open_cdx_file(path("U.CDX"), kSchema);
  IndexOrder& names = *orders[0];
  names.insert({names.encode_key(Value("ANA")), 3});
  names.insert({names.encode_key(Value("EVA")), 4});
  std::vector<uint32_t> recnos;
  for (const IndexEntry& e : all_entries(names)) recnos.push_back(e.recno);
  EXPECT_EQ(recnos, (std::vector<uint32_t>{1, 4, 2}));
}

}  // namespace
}  // namespace dz::tables
