/*
 * Checks how customer settings are read from and written into a string of fixed positions: POR at
 * 1, COP at 2, IVA at 3 and DES at 4 to 8. The first three letters of the mode choose the setting
 * and the fourth the operation. For POR and IVA, 1 names the stored class, 2 names a given value,
 * 3 writes, 4 returns the raw character and 5 lists the names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/customer_flags.h"

namespace dz {
namespace {

TEST(Codcli, ReadsTheFlags) {
  // By position this holds 2 for POR, a blank for COP, 3 for IVA and "   15" for DES.
  const std::string flags = "2 3   15";
  struct Case {
    std::string flags;
    const char* mode;
    const char* expected;
  } cases[] = {
      {flags, "POR4", "2"},          {flags, "IVA4", "3"},
      {flags, "DES1", "   15"},      {flags, "DES4", "   15"},
      {flags, "COP1", " "},          {flags, "COP4", " "},
      {flags, "POR1", "Pagados  "},  {flags, "PORI", "Pagados  "},
      {flags, "IVA1", "Recargo"},    {flags, "IVA4XYZ", "3"},
      {flags, "XYZ", " "},           {flags, "iva4", " "},
      {"        ", "POR1", "Nada     "}, {"        ", "PORI", "         "},
      {"        ", "IVA1", "Normal "},   {"        ", "POR4", " "},
      {"0 0     ", "IVA1", "Normal "},   {"9 9     ", "POR1", "         "},
      {"9 9     ", "IVA1", "       "},   {"A B     ", "POR1", "Nada     "},
      {"", "POR4", ""},                  {"", "IVA1", "Normal "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CODCLI(c.flags, 0, c.mode), TextOrList(c.expected))
        << "'" << c.flags << "' " << c.mode;
}

TEST(Codcli, NamesOfAClassValue) {
  EXPECT_EQ(CODCLI("", 3, "POR2").text(), "Reembolso");
  EXPECT_EQ(CODCLI("", 0, "POR2").text(), "Nada     ");
  EXPECT_EQ(CODCLI("", 7, "POR2").text(), "         ");
  EXPECT_EQ(CODCLI("", 4, "IVA2").text(), "U.E.   ");
  EXPECT_EQ(CODCLI("", 0, "IVA2").text(), "Normal ");
  // A class must be a whole number in range; 1.5 gives blanks of the usual width, as 7 does for
  // POR2.
  EXPECT_EQ(CODCLI("", 1.5, "IVA2").text(), "       ");
  EXPECT_EQ(TIP_IVA(6), "Import.");
  EXPECT_EQ(TIP_IVA(-1), "       ");
  EXPECT_EQ(TIP_PORTES(1), "Debidos  ");
}

TEST(Codcli, Lists) {
  // The POR list opens with an empty entry for class 0, so Pagados, class 2, is third; the IVA
  // list starts at class 1, so Recargo, class 3, is third as well.
  EXPECT_EQ(CODCLI("", 0, "POR5").list(),
            (std::vector<std::string>{"", "Debidos", "Pagados", "Reembolso"}));
  EXPECT_EQ(CODCLI("", 0, "IVA5").list(),
            (std::vector<std::string>{"Exento", "Normal", "Recargo", "U.E.", "Export.", "Import."}));
}

TEST(Codcli, WritesIntoTheFlags) {
  // Numbers are written left-aligned and cut to the setting's width: 123456 becomes 12345 in DES,
  // and -1 leaves just "-" in IVA. Of what follows the setting, the long rows keep ten characters.
  const std::string flags = "1 3    9XY";
  struct Case {
    std::string flags;
    double value;
    const char* mode;
    const char* expected;
  } cases[] = {
      {flags, 15, "DES3", "1 315   XY"},
      {flags, 7, "DES3", "1 37    XY"},
      {flags, 123456, "DES3", "1 312345XY"},
      {flags, 2.5, "DES3", "1 32.5  XY"},
      {flags, 2, "POR3", "2 3    9XY"},
      {flags, 10, "POR3", "1 3    9XY"},
      {flags, -1, "IVA3", "1 -    9XY"},
      {flags, 5, "IVA3", "1 5    9XY"},
      {flags, 4, "COP3", "143    9XY"},
      {"1 3   15ABCDEFGHIJKL", 2, "POR3", "2 3   15ABC"},
      {"1 3   15ABCDEFGHIJKL", 20, "DES3", "1 320   ABCDEFGHIJ"},
      // flags shorter than the setting written are filled with blanks first
      {"", 3, "IVA3", "  3"},
      {"1", 15, "DES3", "1  15   "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CODCLI(c.flags, c.value, c.mode).text(), c.expected)
        << "'" << c.flags << "' " << c.value << " " << c.mode;
}

TEST(TipPortesnom, ClassOfACarriageName) {
  EXPECT_EQ(TIP_PORTESNOM("pagados"), 2);
  EXPECT_EQ(TIP_PORTESNOM("Debidos"), 1);
  EXPECT_EQ(TIP_PORTESNOM("REEMBOLSO"), 3);
  EXPECT_EQ(TIP_PORTESNOM("Nada"), 0);
  EXPECT_EQ(TIP_PORTESNOM(""), 0);
  EXPECT_EQ(TIP_PORTESNOM(" PAG"), 0);
}

}  // namespace
}  // namespace dz
