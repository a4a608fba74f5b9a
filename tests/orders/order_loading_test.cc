#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "tests/orders/order_form_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz {
namespace {

using line_value = std::vector<Value>;

// A description whose characters 27-28 are "24" and 29 a lower-case x: 24
// units to the box.
const std::string kBoxOf24 = pad_right("TORNILLO 4X40 ZINCADO", 26) + "24x";

// Starting the program is left to each test, so that it can append more lines or hold a table
// first.
class OrderLoading : public OrderFormTest {
 protected:
  OrderLoading() {
    append("CLIENTES", {{"COD", 900}, {"CLIENTE", "FERRETER\xCD" "A NU\xD1" "EZ"}});
    // Order T 5: customer 900, seller 2, carriage class 2, VAT class 3.
    const FieldValues header = {
        {"FVSL", Date::from_ymd(2013, 3, 5)}, {"FENT", Date::from_ymd(2013, 3, 12)},
        {"CODCLI", 900},      {"CODIGOS", "2 3  15"}, {"DESCUENTO", 15},
        {"IVA", 21},          {"REQ", 5.2},           {"ACTA", 50},
        {"VEND", 2},          {"COMIVEN", 99},        {"TRANSP", "SEUR"},
        {"BULTOS", 3},        {"FPAGO", 3222},        {"DPAGO", 515},
        {"PERSON", "MARISA"}};
    // Both lines of T 5 carry the same header fields and differ only in what belongs to the line.
    FieldValues first = header;
    first.insert(first.end(), {{"NOFE", 7}, {"LINOFE", 3}, {"CODART", "TOR-001"},
                               {"NOMART", kBoxOf24}, {"UNIDAD", 12}, {"UNIALB", 4},
                               {"PRECIO", 0.5}, {"PCOSTE", 0.3}});
    append_line("T", 5, 1, first);
    FieldValues second = header;
    // Offer, deliveries and cost are not given, so their columns read 0 in the loaded row.
    second.insert(second.end(), {{"CODART", "+"}, {"NOMART", "PORTES"}, {"UNIDAD", 1},
                                 {"PRECIO", 12}});
    append_line("T", 5, 2, second);
    // Order T 6: a customer and a seller that are not stored, blank flags,
    // percentages other than those of the rate file.
    append_line("T", 6, 1, {{"CODCLI", 9999}, {"VEND", 77}, {"IVA", 18}, {"REQ", 4},
                            {"CODART", "+"}, {"NOMART", "VARIOS"}, {"UNIDAD", 2},
                            {"PRECIO", 10}});
  }
};

TEST_F(OrderLoading, TheHeaderComesFromTheFirstLineAndTheNamesFromTheirTables) {
  start();
  load("T", 5);
  window::Form& f = form();
  EXPECT_EQ(f.date("D_FecVsl").value(), Date::from_ymd(2013, 3, 5));
  EXPECT_EQ(f.date("D_FecEnt").value(), Date::from_ymd(2013, 3, 12));
  EXPECT_EQ(f.combo("C_TipIva").value(), 3);
  EXPECT_EQ(amount("T_Acta"), 50);
  EXPECT_EQ(number("T_CodCli"), 900);
  EXPECT_EQ(text("T_NomCli"), "FERRETER\xCD" "A NU\xD1" "EZ");
  EXPECT_EQ(number("T_CodVen"), 2);
  EXPECT_EQ(text("T_NomVen"), "ANA BEL\xC9N G\xD3MEZ");
  EXPECT_EQ(amount("T_ComiVend"), 5) << "the commission of the code table, not the stored one";
  EXPECT_EQ(text("T_NomTra"), "SEUR");
  EXPECT_EQ(number("T_Bultos"), 3);
  // Carriage class 2 is item 3 of the combo; the blank flag of T 6 gives item 1.
  EXPECT_EQ(f.combo("C_Portes").value(), 3);
  EXPECT_EQ(number("T_FPagoN"), 3222);
  EXPECT_EQ(text("T_FPagoC"), "GIRO 30,60 DIAS");
  // The two days, 5 and 15, match the stored DPAGO of 515.
  EXPECT_EQ(amount("T_DiaVto1"), 5);
  EXPECT_EQ(amount("T_DiaVto2"), 15);
  EXPECT_EQ(text("T_Contacto"), "MARISA");
  EXPECT_EQ(amount("T_TantoDesc"), 15);
  EXPECT_EQ(amount("T_TantoIva"), 21);
  EXPECT_EQ(amount("T_TantoReq"), 5.2);
  EXPECT_EQ(text("T_SVsl"), "T");
  EXPECT_EQ(number("T_NVsl"), 5);
}

TEST_F(OrderLoading, EachStoredLineIsARowAndTheFooterIsTotalled) {
  start();
  load("T", 5);
  ASSERT_EQ(grid().row_count(), 2);
  const std::string description = rtrim(kBoxOf24);
  // boxes 12 / 24 = 0.5 shown as 1; pending 12 - 4
  EXPECT_EQ(grid().item(1), (line_value{7, "TOR-001", description, 1, 12, 8, 0.5, 6, 0.3, 1, 1, 3}));
  // The description has no mark, so 0 boxes; nothing was served, so the 1 unit is still pending.
  EXPECT_EQ(grid().item(2), (line_value{0, "+", "PORTES", 0, 1, 1, 12, 12, 0, 2, 1, 0}));
  // 12 * 0.5 + 1 * 12 = 18. Only the first line has a cost, 12 * 0.3 = 3.6.
  EXPECT_EQ(amount("T_Suma"), 18);
  EXPECT_EQ(amount("T_SumCoste"), 3.6);
  // 15% of 18 is 2.7, which leaves 15.3. On that base the VAT is 15.3 * 0.21 = 3.213, kept as
  // 3.21, and the surcharge 15.3 * 0.052 = 0.7956, kept as 0.80. Base, VAT and surcharge together
  // make 19.31.
  EXPECT_EQ(amount("T_ImpDesc"), 2.7);
  EXPECT_EQ(amount("T_BaseImp"), 15.3);
  EXPECT_EQ(amount("T_ImpIva"), 3.21);
  EXPECT_EQ(amount("T_ImpReq"), 0.8);
  EXPECT_EQ(amount("T_TotalVsl"), 19.31);
  // Base less cost: 15.3 - 3.6 = 11.70.
  EXPECT_EQ(form().label("L_MargVsl1").value(), "      11,70");
  // 400% agrees with (18 - 3.6) / 3.6, the margin before the discount.
  EXPECT_EQ(form().label("L_MargVsl2").value(), " 400%");
}

TEST_F(OrderLoading, AMissingCustomerOrSellerLeavesTheirNamesOutAndTheStoredRatesWin) {
  start();
  load("T", 5);  // VAT class 3 first, so that loading T 6 changes the class
  load("T", 6);
  window::Form& f = form();
  EXPECT_EQ(text("T_NomCli"), "");
  EXPECT_EQ(text("T_NomVen"), "Codigo no dado de alta");
  EXPECT_EQ(amount("T_ComiVend"), 0);
  EXPECT_EQ(f.combo("C_TipIva").value(), 2) << "blank flags read as class 2";
  EXPECT_EQ(f.combo("C_Portes").value(), 1);
  // A change of class fills in the rates of that class, so the stored 18 and 4 have to be what
  // remains once the class is set.
  EXPECT_EQ(amount("T_TantoIva"), 18) << "the stored percentage, not the class's";
  EXPECT_EQ(amount("T_TantoReq"), 4);
  EXPECT_EQ(amount("T_DiaVto1"), 0);
  EXPECT_EQ(amount("T_DiaVto2"), 0);
  EXPECT_EQ(grid().row_count(), 1);
}

TEST_F(OrderLoading, ATwoLetterSeriesLoadsTheOrderOfTheOneLetterTheTableStores) {
  start();
  load("TX", 5);
  EXPECT_EQ(number("T_CodCli"), 900);
  EXPECT_EQ(text("T_SVsl"), "TX") << "the box keeps what was typed";
  ASSERT_EQ(grid().row_count(), 2);
  EXPECT_EQ(grid().cell(2, 2).text(), "+");
  EXPECT_EQ(amount("T_Suma"), 18);
}

TEST_F(OrderLoading, AnOrderNotStoredClearsTheFormKeepingTheSeries) {
  start();
  // A stored order is loaded first, so that there is something for the second load to clear.
  load("T", 5);
  load("T", 99);
  EXPECT_EQ(number("T_NVsl"), 0);
  EXPECT_EQ(form().numeric("T_NVsl").text(), "0");
  EXPECT_EQ(text("T_SVsl"), "T");
  EXPECT_EQ(number("T_CodCli"), 0);
  EXPECT_EQ(grid().row_count(), 0);
  EXPECT_TRUE(test.script.boxes().empty()) << "a missing order is no error";
}

TEST_F(OrderLoading, DeletedLinesAreNeitherTheHeaderNorARow) {
  // The deleted line has customer 1 and the live one 900, so the number shown tells which line
  // gave the header.
  append_line("T", 8, 1, {{"CODCLI", 1}, {"CODART", "+"}, {"NOMART", "BORRADA"}}, true);
  append_line("T", 8, 2, {{"CODCLI", 900}, {"CODART", "+"}, {"NOMART", "VIVA"}});
  append_line("T", 9, 1, {{"CODCLI", 900}, {"CODART", "+"}, {"NOMART", "BORRADA"}}, true);
  start();
  load("T", 8);
  EXPECT_EQ(number("T_CodCli"), 900);
  ASSERT_EQ(grid().row_count(), 1);
  EXPECT_EQ(grid().cell_text(1, 3), "VIVA");
  load("T", 9);
  EXPECT_EQ(number("T_CodCli"), 0) << "an order of deleted lines only is not stored";
}

TEST_F(OrderLoading, EveryRowLetsTheWindowProcessItsMessages) {
  start();
  // Read after the start, so messages processed while starting are not counted. The lower bound
  // below is 4: 2 lines loaded and 2 rows totalled.
  const int before = test.script.pending_processed();
  load("T", 5);
  EXPECT_GE(test.script.pending_processed() - before, 2 + 2) << "once per loaded line and per totalled row";
}

// Another workstation holds a table exclusively; the user gives up opening it.
class LoadGivenUp : public OrderLoading {
 protected:
  // Waits until the peer reports ready, so the table is already held when the test goes on. A
  // second call in one test would replace the first peer.
  void hold(const std::string& table) {
    peer = std::make_unique<tables::PeerProcess>(
        std::vector<std::string>{"table", test.file(table + ".DBF"), test.file(table + ".CDX"),
                                 "exclusive"});
    ASSERT_EQ(peer->read_line(), "ready");
  }
  // A member, so that the peer lasts until the test ends.
  std::unique_ptr<tables::PeerProcess> peer;
};

TEST_F(LoadGivenUp, AtTheStartTheFormIsShownAsDefined) {
  // Held before start(), so MAIN itself meets the table. The refusal is given beforehand too,
  // because the box comes up while MAIN runs.
  hold("DAZAZUD");
  test.script.answer_box(false);
  start();
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0].title, "error");
  EXPECT_TRUE(form().shown());
  EXPECT_EQ(text("T_SVsl"), "A");
  EXPECT_EQ(number("T_NVsl"), 0);
  EXPECT_EQ(test.tables.area("DAZAZUD"), nullptr);
}

TEST_F(LoadGivenUp, TheFormStaysAsItWasWhenTheCustomersCannotBeOpened) {
  start();
  // Held only after the start, so the failure falls on load() and not on MAIN.
  hold("CLIENTES");
  click("Bt_LineaNuevo");
  test.script.answer_box(false);
  load("T", 5);
  EXPECT_EQ(test.script.boxes().size(), 1u);
  // The 5 is what load() put into the box; customer and date keep the values they had before it.
  EXPECT_EQ(number("T_NVsl"), 5);
  EXPECT_EQ(number("T_CodCli"), 0);
  EXPECT_EQ(form().date("D_FecVsl").value(), Date::today());
  EXPECT_EQ(grid().row_count(), 1) << "the row added before stays";
}

}  // namespace
}  // namespace dz
