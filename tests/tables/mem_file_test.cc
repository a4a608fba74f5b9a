/*
 * Checks saving and restoring of variables in MEM files, first as a round trip and then on files
 * put together byte by byte. The handmade files show which entries are kept, skipped or cut off,
 * which a round trip cannot show.
 */
#include "platform/tables/mem_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/tables/table_error.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

// Builds the 32 bytes ahead of a value: name in bytes 0 to 10, type in byte 11, and bytes 16 and
// 17, which give width and decimals for a number. For the text entry below, byte 16 is the value's
// length with its closing zero. A name of 11 characters leaves no room for a zero after it.
std::string header(const std::string& name, unsigned char type, unsigned char b16 = 0, unsigned char b17 = 0) {
  std::string h(32, '\0');
  std::memcpy(h.data(), name.data(), std::min<size_t>(name.size(), 11));
  h[11] = char(type);
  h[16] = char(b16);
  h[17] = char(b17);
  return h;
}

std::string le_double(double d) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &d, 8);  // the machine is little-endian, as the file
  return out;
}

class MemFileTest : public TempFolder {};

TEST_F(MemFileTest, SavedVariablesRestoreWithWidthAndDecimals) {
  std::vector<MemVariable> vars = {
      {"K_IVA21", Value(21.0), 5, 2},
      {"K_IVA22", Value(5.2), 5, 2},
      {"NOMBRE", Value(std::string("Ca\xF1" "a")), 0, 0},
      {"FECHA", Value(Date::from_ymd(2013, 3, 5)), 0, 0},
      {"ACTIVO", Value(true), 0, 0},
      {"VACIO", Value(std::string()), 0, 0},
  };
  save_mem_file(path("K_IVA.MEM"), vars);
  EXPECT_EQ(restore_mem_file(path("K_IVA.MEM")), vars);
}

TEST_F(MemFileTest, ReadingFollowsTheEntryRules) {
  std::string bytes;
  bytes += header("UNO", 0xCE, 10, 2) + le_double(1.5);
  bytes += header("RARO", 0xC1);                            // unknown type: no value bytes
  bytes += header("NOMBRELARGO", 'C', 4, 0) + std::string("abc\0", 4);  // bit 7 not required
  bytes += header("SI", 0xCC) + std::string(1, '\x01');
  bytes += header("CORTADO", 0xCE, 10, 0) + std::string("\0\0\0", 3);  // value cut short
  write_file(path("X.MEM"), bytes);
  auto vars = restore_mem_file(path("X.MEM"));
  // Five entries go in and three come out. RARO is passed over by its header alone, or NOMBRELARGO
  // would be read from the wrong place; CORTADO has 3 of its 8 value bytes and is dropped.
  ASSERT_EQ(vars.size(), 3u);
  EXPECT_EQ(vars[0], (MemVariable{"UNO", Value(1.5), 10, 2}));
  // Only ten characters of a name count, and text reports no width although its header says 4.
  EXPECT_EQ(vars[1], (MemVariable{"NOMBRELARG", Value("abc"), 0, 0}));
  EXPECT_EQ(vars[2], (MemVariable{"SI", Value(true), 0, 0}));
}

TEST_F(MemFileTest, AHeaderWithFewerThan32BytesLeftEndsTheReading) {
  std::string bytes = header("UNO", 0xCC) + std::string(1, '\0') + header("DOS", 0xCC).substr(0, 31);
  write_file(path("X.MEM"), bytes);
  auto vars = restore_mem_file(path("X.MEM"));
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_EQ(vars[0].value, Value(false));
}

TEST_F(MemFileTest, MissingFileIsCode2) {
  try {
    restore_mem_file(path("NADA.MEM"));
    FAIL() << "no error";
  } catch (const TableError& e) {
    // 2 is the Windows code for a file that is not found.
    EXPECT_EQ(e.os_code(), 2);
    EXPECT_EQ(e.file(), path("NADA.MEM"));
  }
}

}  // namespace
}  // namespace dz::tables
