/*
 * Pins the index format down to single bytes, using one small leaf and a minimal file around it as
 * the reference. The node tests encode the leaf, compare it with the reference and decode it
 * again, and check the width and number encodings it rests on. The file tests go both ways: the
 * reader opens the hand-built file, and the builder must produce the same nodes from the same
 * three records.
 */
#include <gtest/gtest.h>

#include "platform/tables/cdx_file.h"
#include "platform/tables/cdx_node.h"
#include "platform/tables/index_key.h"
#include "tests/tables/index_fixture.h"

namespace dz::tables {
namespace {

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // Going through unsigned char matters: a byte above 0x7F in a signed char would shift to a
  // negative index into digits.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The leaf of three character keys of length 10 from the format's worked example.
std::string example_leaf() {
  std::string node(512, '\0');
  const unsigned char head[] = {0x03, 0x00, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                0xD3, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0x0F, 0x0F, 0x10, 0x04, 0x04, 0x03,
                                0x07, 0x00, 0x50, 0x03, 0x00, 0x35, 0x0C, 0x00, 0x50};
  node.replace(0, sizeof head, reinterpret_cast<const char*>(head), sizeof head);
  // Key text fills the node from its end backwards, so the first key is last: ADAMS, then ON, then
  // BAKER. ADAMSON stores just ON because it shares five letters with the key before it, and
  // trailing blanks are dropped. That makes 5 + 2 + 5 = 12 bytes, starting at 512 - 12 = 500.
  node.replace(500, 12, "BAKERONADAMS");
  return node;
}

TEST(CdxNode, EncodesTheWorkedExampleLeaf) {
  CdxKeyFormat format{10, ' '};
  CdxNode leaf;
  leaf.attributes = CdxNode::kRoot | CdxNode::kLeaf;
  leaf.key_length = 10;
  leaf.widths = leaf_widths_for(10, 12);
  leaf.insert(0, "ADAMS     ", 7);
  leaf.insert(1, "ADAMSON   ", 3);
  leaf.insert(2, "BAKER     ", 12);
  ASSERT_TRUE(cdx_node_fits(leaf, format));
  std::string bytes(512, '\0');
  encode_cdx_node(leaf, format, reinterpret_cast<unsigned char*>(bytes.data()));
  EXPECT_EQ(hex(bytes), hex(example_leaf()));

  CdxNode back;
  std::string why;
  ASSERT_TRUE(decode_cdx_node(reinterpret_cast<const unsigned char*>(bytes.data()), 2560, format, back, why)) << why;
  EXPECT_EQ(back.keys, leaf.keys);
  EXPECT_EQ(back.recnos, leaf.recnos);
  EXPECT_EQ(back.widths, leaf.widths);
  EXPECT_TRUE(back.is_root() && back.is_leaf());
  EXPECT_EQ(back.left, kCdxNone);
}

TEST(CdxNode, WidthsGrowWithRecordNumbersAndKeyLength) {
  // The first three widths are bits for the record number and the two counts, and add up to the
  // fourth in bytes: 16 + 4 + 4 = 24 bits, or 3 bytes. 65535 is the last number that fits 16 bits,
  // so 65536 takes a whole byte more. A 30-byte key needs 5-bit counts, which leaves 14 bits for
  // the record number.
  EXPECT_EQ(leaf_widths_for(10, 65535), (LeafWidths{16, 4, 4, 3}));
  EXPECT_EQ(leaf_widths_for(10, 65536), (LeafWidths{24, 4, 4, 4}));
  EXPECT_EQ(leaf_widths_for(10, 0xFFFFFFFF), (LeafWidths{32, 4, 4, 5}));
  EXPECT_EQ(leaf_widths_for(8, 1000), (LeafWidths{16, 4, 4, 3}));
  EXPECT_EQ(leaf_widths_for(30, 1000), (LeafWidths{14, 5, 5, 3}));
  EXPECT_EQ(leaf_widths_for(240, 1000), (LeafWidths{16, 8, 8, 4}));
  // These equal (512 - 12) / (key length + 8) rounded down, for example 500 / 18 = 27.
  EXPECT_EQ(cdx_interior_capacity(10), 27u);
  EXPECT_EQ(cdx_interior_capacity(8), 31u);
  EXPECT_EQ(cdx_interior_capacity(240), 2u);
}

TEST(CdxNode, SortableDoublesMatchTheTable) {
  struct Case {
    double value;
    const char* bytes;
  } cases[] = {
      {0, "80 00 00 00 00 00 00 00"},       {-0.0, "80 00 00 00 00 00 00 00"},
      {1, "BF F0 00 00 00 00 00 00"},       {12.75, "C0 29 80 00 00 00 00 00"},
      {100, "C0 59 00 00 00 00 00 00"},     {-1, "40 0F FF FF FF FF FF FF"},
      {-2.5, "3F FB FF FF FF FF FF FF"},    {2451545, "C1 42 B4 2C 80 00 00 00"},
      {2460448, "C1 42 C5 90 00 00 00 00"},
  };
  // A positive number has its sign bit flipped and a negative one all its bits, so plain byte
  // order is numeric order: -1 starts with 40, 0 with 80 and 1 with BF. Negative zero must give
  // the key of zero, or the two would be different entries.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string key = sortable_double(c.value);
    EXPECT_EQ(hex(key), c.bytes);
    EXPECT_EQ(from_sortable_double(key), c.value);
  }
  EXPECT_LT(sortable_double(-2.5), sortable_double(-1));
  EXPECT_LT(sortable_double(-1), sortable_double(0));
  EXPECT_LT(sortable_double(12.75), sortable_double(100));
}

using CdxExampleFile = TempFolder;

// The complete minimal file around the example leaf, built byte by byte.
std::string example_file() {
  // Four parts make up the 3072 bytes: a header of 1024, the directory leaf of 512, the tag header
  // of 1024 and the tag's leaf of 512.
  std::string file(3072, '\0');
  auto put = [&](size_t at, std::initializer_list<unsigned> bytes) {
    for (unsigned b : bytes) file[at++] = static_cast<char>(b);
  };
  put(0, {0x00, 0x04, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0, 0xE0, 1});
  put(1024, {0x03, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE1, 0x01, 0xFF, 0xFF, 0x00, 0x00,
             0x0F, 0x0F, 0x10, 0x04, 0x04, 0x03, 0x00, 0x06, 0x60});
  file.replace(1024 + 508, 4, "CUST");
  put(1536, {0x00, 0x0A, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0, 0x60, 1});
  file.replace(1536 + 512, 8, "CUSTOMER");
  file.replace(2560, 512, example_leaf());
  return file;
}

const Schema kCustomers = {{"CUSTOMER", 'C', 10, 0}};

TEST_F(CdxExampleFile, ReadsTheHandBuiltFile) {
  write_file(path("C.CDX"), example_file());
  auto orders = open_cdx_file(path("C.CDX"), kCustomers);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]->tag_name(), "CUST");
  EXPECT_EQ(orders[0]->key_width(), 10);
  EXPECT_EQ(all_entries(*orders[0]), (std::vector<IndexEntry>{{"ADAMS     ", 7}, {"ADAMSON   ", 3}, {"BAKER     ", 12}}));
  // With true the search text is a beginning of a key. The blank after ADAMS sorts before O, so
  // record 7 is passed over and ADAMSON is found.
  EXPECT_EQ(orders[0]->seek("ADAMSO", true)->recno, 3u);
  EXPECT_EQ(orders[0]->seek("ADAMS", false)->recno, 7u);
}

TEST_F(CdxExampleFile, BuildsTheSameNodes) {
  std::vector<Row> kept = {Row({Value("ADAMS")}), Row({Value("ADAMSON")}), Row({Value("BAKER")})};
  const uint32_t numbers[] = {7, 3, 12};
  // The tag is given in lower case, yet the directory leaf must match one holding CUST, so names
  // are stored in upper case.
  create_cdx_file(path("C.CDX"), kCustomers, {{"cust", "CUSTOMER"}}, [&](const RecordVisitor& visit) {
    for (size_t i = 0; i < kept.size(); ++i) visit(numbers[i], kept[i]);
  });
  std::string built = read_file(path("C.CDX"));
  std::string expected = example_file();
  ASSERT_EQ(built.size(), expected.size());
  EXPECT_EQ(hex(built.substr(1024, 512)), hex(expected.substr(1024, 512)));  // directory leaf
  EXPECT_EQ(hex(built.substr(2560, 512)), hex(expected.substr(2560, 512)));  // the tag's leaf
  EXPECT_EQ(hex(built.substr(0, 16)), hex(expected.substr(0, 16)));
  EXPECT_EQ(hex(built.substr(1536, 16)), hex(expected.substr(1536, 16)));
  EXPECT_EQ(built.substr(1536 + 512, 9), std::string("CUSTOMER\0", 9));
}

}  // namespace
}  // namespace dz::tables
