/*
 * Checks table files byte by byte against one small hand-made table, and changes single bytes of
 * it to get files that must be refused. The fixture opens tables by name in a temporary folder and
 * builds raw records, which the append tests pass on as plain bytes. Several tests open a file
 * twice or read it directly, so that what is on disk is checked and not just what a table object
 * remembers.
 */
#include "platform/tables/dbf_table.h"

#include <gtest/gtest.h>

#include "platform/tables/field_codec.h"
#include "platform/tables/table_error.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

// NAME C(10), QTY N(5,0), one record "Widget", 42, last update 2024-05-17.
std::string example_table() {
  const unsigned char bytes[] = {
      0x03, 0x7C, 0x05, 0x11, 0x01, 0x00, 0x00, 0x00, 0x61, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00,
      0x4E, 0x41, 0x4D, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x43, 0x01, 0x00, 0x00, 0x00,
      0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x51, 0x54, 0x59, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x0B, 0x00, 0x00, 0x00,
      0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x0D, 0x20, 0x57, 0x69, 0x64, 0x67, 0x65, 0x74, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x34,
      0x32, 0x1A};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

const Schema kExampleSchema = {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0}};

class DbfTableTest : public TempFolder {
 protected:
  std::unique_ptr<DbfTable> open(const std::string& name) { return DbfTable::open(OsFile::open(path(name))); }

  std::string record(const DbfTable& t, const std::string& name, double qty) {
    // The blank record has the full length and brings the leading mark, so only the fields need
    // filling in at their offsets.
    std::string r = t.blank_record();
    encode_field(t.schema()[0], Value(name), r.data() + t.field_offset(0));
    encode_field(t.schema()[1], Value(qty), r.data() + t.field_offset(1));
    return r;
  }
};

TEST_F(DbfTableTest, ReadsTheHandMadeExample) {
  write_file(path("EX.DBF"), example_table());
  auto t = open("EX.DBF");
  // The header is 32 bytes, two field entries of 32 and one end byte, 97 in all. A record is its
  // mark plus the widths, 1 + 10 + 5 = 16.
  EXPECT_EQ(t->header_length(), 97u);
  EXPECT_EQ(t->record_length(), 16u);
  EXPECT_EQ(t->record_count(), 1u);
  ASSERT_EQ(t->schema().size(), 2u);
  EXPECT_EQ(t->schema()[0].name, "NAME");
  EXPECT_EQ(t->schema()[1].type, 'N');
  // Field names are found whatever their case.
  EXPECT_EQ(t->field_index("qty"), 1u);
  std::string r(16, '\0');
  ASSERT_EQ(t->read_records(1, 1, r.data()), 1u);
  EXPECT_EQ(r[0], kActiveMark);
  EXPECT_EQ(decode_field(t->schema()[0], std::string_view(r).substr(1, 10)), Value("Widget    "));
  EXPECT_EQ(decode_number(std::string_view(r).substr(11, 5)), 42);
}

TEST_F(DbfTableTest, CreateAndAppendWriteTheExampleBytes) {
  DbfTable::create(path("NEW.DBF"), kExampleSchema);
  auto t = open("NEW.DBF");
  EXPECT_EQ(read_file(path("NEW.DBF")).size(), 98u);  // header and end-of-file mark
  EXPECT_EQ(t->append_records(record(*t, "Widget", 42).data(), 1), 1u);

  std::string bytes = read_file(path("NEW.DBF"));
  std::string expected = example_table();
  // The header carries the date of the last update, with the year counted from 1900, so the fixed
  // date of the example gives way to today's.
  Date today = Date::today();
  expected[1] = char(today.year() - 1900);
  expected[2] = char(today.month());
  expected[3] = char(today.day());
  EXPECT_EQ(bytes, expected);
}

TEST_F(DbfTableTest, AppendPlacesRecordsAfterTheCountReadFromTheFile) {
  DbfTable::create(path("T.DBF"), kExampleSchema);
  auto first = open("T.DBF");
  auto second = open("T.DBF");  // a reader whose count is stale
  first->append_records((record(*first, "a", 1) + record(*first, "b", 2)).data(), 2);
  EXPECT_EQ(second->record_count(), 0u);
  // The append must take the count from the file, where it is 2, and not the remembered 0, or it
  // would write over the first record. It returns the number of the first record added. The old
  // end mark is overwritten, so the size is 97 + 3 * 16 + 1 = 146.
  EXPECT_EQ(second->append_records(record(*second, "c", 3).data(), 1), 3u);

  std::string bytes = read_file(path("T.DBF"));
  ASSERT_EQ(bytes.size(), 97u + 3 * 16 + 1);
  EXPECT_EQ(bytes.substr(97 + 2 * 16, 11), " c         ");
  EXPECT_EQ(bytes.back(), '\x1A');
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(first->reread_record_count(), 3u);
}

TEST_F(DbfTableTest, CreateLikeCopiesVersionCodePageAndFieldsWithoutStructuralFlag) {
  std::string model = example_table();
  model[0] = char(0xF5);
  // The copy must clear the lowest bit, which belongs to an index the new file does not have, and
  // keep the other: 3 becomes 2.
  model[28] = 0x03;
  model[29] = 0x02;
  write_file(path("M.DBF"), model);
  DbfTable::create_like(path("C.DBF"), *open("M.DBF"));
  std::string copy = read_file(path("C.DBF"));
  ASSERT_EQ(copy.size(), 98u);
  EXPECT_EQ(uint8_t(copy[0]), 0xF5);
  EXPECT_EQ(copy[28], 0x02);
  EXPECT_EQ(copy[29], 0x02);
  EXPECT_EQ(copy[4], 0);
  EXPECT_EQ(copy.substr(32, 65), model.substr(32, 65));
}

TEST_F(DbfTableTest, RefusesFilesItCannotUse) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message_part;
  };
  // Each variant changes one byte. The second field entry starts at 64, with its type 11 bytes in.
  // A count of 3 needs 97 + 3 * 16 = 145 bytes where the file has 114, and a header length of 0xF0
  // = 240 is also past its end. A record length of 17 disagrees with the 16 that the fields add up
  // to, and a date of width 5 is not the required 8.
  std::string bad_type = example_table();
  bad_type[64 + 11] = 'X';
  std::string header_beyond = example_table();
  header_beyond[8] = char(0xF0);
  std::string truncated = example_table();
  truncated[4] = 3;
  std::string no_terminator = example_table();
  no_terminator[96] = 'Z';
  std::string wrong_length = example_table();
  wrong_length[10] = 17;
  std::string bad_date = example_table();
  bad_date[64 + 11] = 'D';
  const Case cases[] = {
      {"bad field type", bad_type, "\"QTY\""},
      {"header beyond the file", header_beyond, "cabecera"},
      {"truncated records", truncated, "truncados"},
      {"short file", example_table().substr(0, 20), "corto"},
      {"no end of fields", no_terminator, "campos"},
      {"record length", wrong_length, "longitud"},
      {"date width", bad_date, "\"QTY\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path("BAD.DBF"), c.bytes);
    try {
      open("BAD.DBF");
      ADD_FAILURE() << "opened";
    } catch (const TableError& e) {
      EXPECT_EQ(e.file(), path("BAD.DBF"));
      // The expected parts are Spanish because the messages are, so rewording a message can break
      // this test.
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
  }
}

TEST_F(DbfTableTest, CreateRefusesSchemasThatCannotBeStored) {
  // In order: no fields, a name of 20 characters, two names that differ only in case, an unknown
  // type, zero width, decimals that do not fit and a date that is not 8 wide. N(5,4) fails because
  // a digit, the point and four decimals take 6.
  const Schema bad[] = {
      {},
      {{"NOMBREDEMASIADOLARGO", 'C', 10, 0}},
      {{"A", 'C', 10, 0}, {"a", 'N', 5, 0}},
      {{"A", 'X', 10, 0}},
      {{"A", 'C', 0, 0}},
      {{"A", 'N', 5, 4}},
      {{"A", 'D', 10, 0}},
  };
  for (const auto& schema : bad) {
    EXPECT_THROW(DbfTable::create(path("S.DBF"), schema), TableError);
  }
}

TEST_F(DbfTableTest, SurplusBytesAfterTheRecordsAreAccepted) {
  // The record count comes from the header, not from the file's size: extra bytes are ignored,
  // whereas too few are an error.
  write_file(path("EX.DBF"), example_table() + std::string(40, 'x'));
  EXPECT_EQ(open("EX.DBF")->record_count(), 1u);
}

}  // namespace
}  // namespace dz::tables
