#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/order_key.h"
#include "data/dazazud.h"
#include "orders/form_modes.h"
#include "platform/base/text.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/file_locks.h"
#include "platform/tables/session.h"
#include "tests/orders/order_form_fixture.h"
#include "tests/tables/peer_process.h"
#include "tools/mkdata/table_writer.h"

namespace dz {
namespace {

using tables::PeerProcess;

// A stored line as another reader sees it.
struct StoredLine {
  // Tells a line left in place from one written again: a replaced line has the same key but
  // another record number.
  uint32_t record;
  std::map<std::string, Value> fields;
  // Uses at() because the map is const here; a misspelt field name throws instead of passing as an
  // empty value.
  const Value& operator[](const std::string& field) const { return fields.at(field); }
};

// Order L 1 with two stored lines, its copy of the customer flags carrying
// carriage class 1, VAT class 3 and the family's further settings:
//   1  TOR-24  10 units, 4 delivered   price 0.5   cost 0.3
//   2  LISO-1   5 units                price 3     cost 2
// and order L 2 with one line of 3 units of LISO-1.
class OrderSaving : public OrderFormTest {
 protected:
  // Each article starts with 100 units reserved, so the reservations checked later read as 100
  // plus or minus what the save changed. start() is left to the tests, which may add or delete
  // records before the form opens.
  OrderSaving() {
    append("ARTICULO", {{"COD", "TOR-24"}, {"ARTICULO", "TORNILLO"}, {"PRECIO", 0.5}, {"RESERVA", 100}});
    append("ARTICULO", {{"COD", "LISO-1"}, {"ARTICULO", "SIN MARCA"}, {"PRECIO", 3}, {"RESERVA", 100}});
    append("ARTICULO", {{"COD", "+PORTES"}, {"ARTICULO", "PORTES"}, {"RESERVA", 100}});
    // In "1 3  15XY" the first character is the carriage class and the third the VAT class. The
    // characters from the sixth on are settings the form does not edit, and a save has to carry
    // them over.
    const FieldValues header = {{"FVSL", Date::from_ymd(2013, 3, 1)}, {"CODCLI", 7},
                                {"CODIGOS", "1 3  15XY"}, {"IVA", 21}};
    FieldValues first = header, second = header;
    first.insert(first.end(), {{"CODART", "TOR-24"}, {"NOMART", "TORNILLO"}, {"UNIDAD", 10},
                               {"UNIALB", 4}, {"PRECIO", 0.5}, {"PCOSTE", 0.3}});
    second.insert(second.end(), {{"CODART", "LISO-1"}, {"NOMART", "SIN MARCA"}, {"UNIDAD", 5},
                                 {"PRECIO", 3}, {"PCOSTE", 2}});
    append_line("L", 1, 1, first);
    append_line("L", 1, 2, second);
    append_line("L", 2, 1, {{"CODART", "LISO-1"}, {"NOMART", "SIN MARCA"}, {"UNIDAD", 3}});
  }

  // The other reader: its own session on the data folder.
  tables::Area& table(const std::string& name) {
    tables::Area*& area = readers_[name];
    if (!area) {
      area = reader_.open_table(test.file(name + ".DBF"), "", true);
      area->add_index_file(test.file(name + ".CDX"));
    }
    return *area;
  }
  std::vector<StoredLine> lines_of(const std::string& series, long number) {
    tables::Area& orders = table("DAZAZUD");
    std::vector<StoredLine> lines;
    orders.seek(LETSER(series, double(number)));
    for (; !orders.eof() && orders.text("SERVSL") == series && orders.number("NVSL") == number;
         orders.skip()) {
      StoredLine line{orders.recno(), {}};
      for (const tables::FieldDef& field : orders.schema()) line.fields[field.name] = orders.value(field.name);
      lines.push_back(line);
    }
    return lines;
  }
  double reserved(const std::string& code) {
    tables::Area& articles = table("ARTICULO");
    EXPECT_TRUE(articles.seek(Value(pad_right(code, 30))));
    return articles.number("RESERVA");
  }
  uint32_t stored_records() { return table("DAZAZUD").record_count(); }
  // The units of every line of every order, by series and number.
  std::map<std::pair<std::string, long>, std::vector<double>> stored_orders() {
    tables::Area& orders = table("DAZAZUD");
    std::map<std::pair<std::string, long>, std::vector<double>> all;
    for (orders.go_top(); !orders.eof(); orders.skip())
      all[{orders.text("SERVSL"), long(orders.number("NVSL"))}].push_back(orders.number("UNIDAD"));
    return all;
  }
  uint32_t record_of_article(const std::string& code) {
    tables::Area& articles = table("ARTICULO");
    EXPECT_TRUE(articles.seek(Value(pad_right(code, 30))));
    return articles.recno();
  }

  // A new order of the series: the series chosen in view mode, then "Nuevo".
  void new_order(const std::string& series) {
    load(series, 0);
    click("Bt_Nuevo");
  }
  void add_line(const std::string& code, double units) {
    click("Bt_LineaNuevo");
    const int row = grid().row_count();
    grid().set_cell(row, 2, code);
    ASSERT_TRUE(test.script.edit_cell(grid(), row, 5, units));
  }
  void save() {
    test.script.clear_boxes();
    click("Bt_Guardar");
  }
  bool saved() const {
    return !test.script.boxes().empty() &&
           test.script.boxes().back() == window::MessageBox{window::BoxIcon::Information, window::BoxButtons::Ok,
                                                            "Datos guardados", "Los datos han sido guardados"};
  }
  bool in_edit_mode() const { return form().control("Bt_Guardar").enabled(); }
  // A new order's save refused with the reason given: no number shown, the
  // form still in edit mode, nothing appended and no reservation changed.
  void expect_new_order_refused(const std::string& reason, uint32_t records) {
    ASSERT_EQ(test.script.boxes().size(), 1u);
    EXPECT_EQ(test.script.boxes()[0],
              (window::MessageBox{window::BoxIcon::Stop, window::BoxButtons::Ok, "Error",
                                  "No se han guardado los datos - \r\n" + reason}));
    EXPECT_EQ(number("T_NVsl"), 0);
    EXPECT_TRUE(in_edit_mode());
    EXPECT_EQ(stored_records(), records);
    EXPECT_EQ(reserved("TOR-24"), 100);
  }

  std::unique_ptr<PeerProcess> peer;

 private:
  tables::Session reader_;
  std::map<std::string, tables::Area*> readers_;
};

// The next number is the highest undeleted one of the series plus one, and 1 when there is none
// above 0.
TEST_F(OrderSaving, ANewOrderTakesOneAboveTheHighestNumberOfItsSeries) {
  append_line("H", 57, 1, {});
  append_line("H", 80, 1, {});  // deleted: does not count
  append_line("P", 0, 1, {});   // numbers 0 and below only
  append_line("P", -3, 1, {});
  append_line("N", 5, 1, {});
  append_line("\xD1", 9, 1, {});  // Ñ sorts between N and O, below the bound of N
  {
    tables::Area& orders = table("DAZAZUD");
    ASSERT_TRUE(orders.seek(LETSER("H", 80)));
    // The record is locked before it is marked, and released at once so that it is not in the way
    // of the form.
    ASSERT_TRUE(orders.lock_record());
    orders.mark_deleted();
    orders.unlock();
  }
  start();
  struct Case {
    std::string series;
    long number;
  };
  // H has 57 left once 80 is deleted, so it gives 58, and 59 when its turn comes again. P holds
  // only 0 and -3 and C holds nothing, so both give 1. N gives 6 although Ñ already has a 9, and L
  // follows its orders 1 and 2 with 3.
  const Case cases[] = {{"H", 58}, {"P", 1}, {"C", 1}, {"N", 6}, {"\xD1", 10}, {"L", 3}, {"H", 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series);
    new_order(c.series);
    add_line("TOR-24", 1);
    save();
    EXPECT_TRUE(saved());
    EXPECT_EQ(number("T_NVsl"), c.number);
    EXPECT_EQ(lines_of(c.series, c.number).size(), 1u);
  }
  EXPECT_EQ(lines_of("N", 5).size(), 1u) << "the order that was there keeps its line";
}

// Every byte a clerk can type into the series box: the printable characters
// of Windows-1252 (DEL and the five codes the character set leaves without
// a character have no key).
std::vector<unsigned char> typeable_series_bytes() {
  std::vector<unsigned char> bytes;
  for (unsigned c = 0x20; c <= 0xFF; ++c)
    if (c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D)
      bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

TEST_F(OrderSaving, EverySeriesAClerkCanTypeNumbersOnFromItsOwnHighestOrder) {
  // Each series' stored order numbered after its byte, so that a number
  // taken from a neighbouring series shows.
  const std::vector<unsigned char> bytes = typeable_series_bytes();
  const auto stored_number = [](unsigned char c) { return 1000L + c; };
  for (unsigned char c : bytes) append_line(std::string(1, char(c)), stored_number(c), 1, {{"UNIDAD", 7}});
  auto expected = stored_orders();
  start();
  for (unsigned char c : bytes) {
    SCOPED_TRACE(::testing::Message() << "series 0x" << std::hex << int(c));
    // A blank alone is an empty series, saved as "A": the blank series is
    // typed before another character.
    const std::string typed = c == ' ' ? " Q" : std::string(1, char(c));
    for (const long next : {stored_number(c) + 1, stored_number(c) + 2}) {
      new_order(typed);
      add_line("TOR-24", 1);
      save();
      ASSERT_TRUE(saved());
      EXPECT_EQ(number("T_NVsl"), next);
      expected[{std::string(1, char(c)), next}] = {1};
    }
  }
  EXPECT_EQ(stored_orders(), expected) << "every stored order kept, every new one apart";
}

TEST_F(OrderSaving, ANewNumberUnderWhichLinesAreStoredIsRefused) {
  append_line("Z", 5, 1, {{"CODART", "LISO-1"}, {"UNIDAD", 7}});
  append_line("Z", 6, 1, {{"CODART", "LISO-1"}, {"UNIDAD", 2}});
  {
    // A program changed Z 6 into Z 4 and ended before moving its key: the
    // highest key of Z still says 6, its line says 4.
    tables::Session writer;
    tables::Area* orders = writer.open_table(test.file("DAZAZUD.DBF"), "", true);
    ASSERT_NE(orders, nullptr);
    orders->go_to(orders->record_count());
    ASSERT_TRUE(orders->lock_record());
    orders->replace("NVSL", Value(4));
    orders->unlock();
  }
  start();
  new_order("Z");
  add_line("TOR-24", 1);
  const uint32_t records = stored_records();
  save();
  expect_new_order_refused("Ya hay un vorsal guardado con el numero 5 de la serie Z", records);
  const std::vector<StoredLine> kept = lines_of("Z", 5);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["UNIDAD"], Value(7));
  EXPECT_EQ(reserved("LISO-1"), 100);
}

TEST_F(OrderSaving, ASeriesOfSeveralCharactersIsTheOneCharacterTheTableStores) {
  start();
  new_order("LX");  // L holds orders 1 and 2
  add_line("TOR-24", 4);
  save();
  ASSERT_TRUE(saved());
  EXPECT_EQ(number("T_NVsl"), 3);
  EXPECT_EQ(lines_of("L", 1).size(), 2u) << "L 1 untouched";
  ASSERT_EQ(lines_of("L", 3).size(), 1u);
  EXPECT_EQ(reserved("TOR-24"), 104);

  // Saved again and loaded by the same text: the lines of L 3 are the ones
  // replaced, shown and at last removed.
  click("Bt_Modif");
  ASSERT_TRUE(test.script.edit_cell(grid(), 1, 5, 6));
  save();
  ASSERT_TRUE(saved());
  ASSERT_EQ(lines_of("L", 3).size(), 1u);
  EXPECT_EQ(lines_of("L", 3)[0]["UNIDAD"], Value(6));
  EXPECT_EQ(reserved("TOR-24"), 106);
  load("LX", 3);
  ASSERT_EQ(grid().row_count(), 1);
  EXPECT_EQ(grid().cell(1, 5).number(), 6);
  click("Bt_Modif");
  grid().set_value(1);
  click("Bt_lineaElim");
  save();
  ASSERT_TRUE(saved());
  EXPECT_TRUE(lines_of("L", 3).empty());
  EXPECT_EQ(reserved("TOR-24"), 100);
}

TEST_F(OrderSaving, ReservationsFallOnTheArticleOfTheWholeCodeAndStayThroughUnchangedSaves) {
  append("ARTICULO", {{"COD", "PFX-24"}, {"ARTICULO", "CON PREFIJO"}, {"RESERVA", 100}});
  start();
  struct Case {
    const char* code;
    double units;
    const char* article;
    double reserved;  // on the article once the order is stored
  };
  const Case cases[] = {
      {"+", 2, "+PORTES", 100},  // the free-line code is no article's
      {"PFX", 3, "PFX-24", 104},  // nor is the beginning of a code ...
      {"PFX-24", 4, "PFX-24", 104},  // ... which the whole code is
      {"TOR-24", 5, "TOR-24", 105},
  };
  new_order("R");
  for (const Case& c : cases) add_line(c.code, c.units);
  save();
  ASSERT_TRUE(saved());
  const long number = this->number("T_NVsl");
  const auto expect_reserved = [&] {
    for (const Case& c : cases) EXPECT_EQ(reserved(c.article), c.reserved) << c.code;
  };
  expect_reserved();
  for (int resave = 1; resave <= 3; ++resave) {
    SCOPED_TRACE(resave);
    load("R", number);
    click("Bt_Modif");
    save();
    ASSERT_TRUE(saved());
    expect_reserved();
  }
}

// The blanks typed as series become "A" in the form too. With no rows there is nothing to store,
// so the number appears on the form while the table has no line under it.
TEST_F(OrderSaving, AnEmptySeriesIsStoredAsAAndANewOrderWithoutRowsOnlyTakesANumber) {
  start();
  new_order("L");
  form().text("T_SVsl").set_value("  ");
  save();
  EXPECT_TRUE(saved());
  EXPECT_EQ(text("T_SVsl"), "A");
  // The local variable hides the fixture's method of the same name from its own initialiser on,
  // hence this->.
  const long number = this->number("T_NVsl");
  EXPECT_GT(number, 0);
  EXPECT_TRUE(lines_of("A", number).empty());
}

// The order table made again with no record, or with every record deleted.
class OrderSavingOnAnEmptyTable : public OrderSaving,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(OrderSavingOnAnEmptyTable, TheFirstNumberIsOne) {
  const data::TableDef& def = data::dazazud_table();
  if (GetParam()) {
    tables::Area& orders = table("DAZAZUD");
    // Goes by record number from 1 to the record count, so no record is passed over while the
    // marks are being set.
    for (uint32_t r = 1; r <= orders.record_count(); ++r) {
      orders.go_to(r);
      ASSERT_TRUE(orders.lock_record());
      orders.mark_deleted();
      orders.unlock();
    }
  } else {
    // Table and index are both made anew, since the old index would still point at records the
    // table no longer has. This has to come before start(), while the form is not yet using them.
    tools::TableWriter(test.file(def.table_file), def.schema).finish();
    tables::create_cdx_file(test.file(def.index_file), def.schema, def.tag_specs(), [](const auto&) {});
  }
  start();
  new_order("B");
  add_line("TOR-24", 1);
  save();
  EXPECT_TRUE(saved());
  EXPECT_EQ(number("T_NVsl"), 1);
}

// Runs the test twice: false makes the table again without records, true deletes every record in
// it.
INSTANTIATE_TEST_SUITE_P(EmptyOrAllDeleted, OrderSavingOnAnEmptyTable, ::testing::Bool());

TEST_F(OrderSaving, ANewOrderStoresOneLinePerKeptRowWithTheHeaderRepeated) {
  start();
  new_order("S");
  window::Form& f = form();
  f.date("D_FecVsl").set_value(Date::from_ymd(2013, 3, 4));
  f.date("D_FecEnt").set_value(Date::from_ymd(2013, 3, 9));
  f.combo("C_TipIva").set_value(3);
  f.combo("C_Portes").set_value(4);  // class 3, "Reembolso"
  show_number(f.numeric("T_CodCli"), 12);
  f.masked("T_Acta").set_value(25);
  show_number(f.numeric("T_CodVen"), 2);
  f.masked("T_ComiVend").set_value(4.5);
  f.text("T_NomTra").set_value("SEUR");
  show_number(f.numeric("T_Bultos"), 3);
  show_number(f.numeric("T_FPagoN"), 3222);
  f.masked("T_DiaVto1").set_value(5);
  f.masked("T_DiaVto2").set_value(15);
  f.text("T_Contacto").set_value("MARISA");
  f.masked("T_TantoDesc").set_value(10);
  add_line("TOR-24", 12);
  add_line("LISO-1", 3);  // left out
  add_line("+", 2);       // a free line still holding the placeholder
  grid().set_value(2);
  click("Bt_lineaElim");
  ASSERT_TRUE(test.script.edit_cell(grid(), 1, 3, std::string(35, 'D')));  // over long: cut
  std::string busy_text;
  test.script.on_pending([&] {  // while the save runs
    if (test.kit.exists("WinEspera2")) busy_text = test.kit.form("WinEspera2").label("lblMensajes").caption();
  });
  save();
  EXPECT_EQ(busy_text, "Grabando datos...");
  EXPECT_FALSE(test.kit.exists("WinEspera2"));
  EXPECT_TRUE(saved());
  EXPECT_FALSE(in_edit_mode());
  const long number = this->number("T_NVsl");
  const std::vector<StoredLine> lines = lines_of("S", number);
  ASSERT_EQ(lines.size(), 2u);
  const std::map<std::string, Value> header = {
      {"SERVSL", "S"}, {"NVSL", double(number)}, {"FVSL", Date::from_ymd(2013, 3, 4)},
      {"FENT", Date::from_ymd(2013, 3, 9)}, {"CODCLI", 12}, {"DESCUENTO", 10}, {"IVA", 21},
      {"REQ", 5.2}, {"ACTA", 25}, {"VEND", 2}, {"COMIVEN", 4.5}, {"SEROFE", "S"}, {"NOFE", 0},
      {"LINOFE", 0}, {"TRANSP", pad_right("SEUR", 30)}, {"BULTOS", 3}, {"FPAGO", 3222},
      {"DPAGO", 515}, {"PERSON", pad_right("MARISA", 30)}, {"NEMP", 1},
      {"CODIGOS", pad_right("3 3", 10)}};
  for (const StoredLine& line : lines)
    for (const auto& [field, value] : header) EXPECT_EQ(line[field], value) << field;
  EXPECT_EQ(lines[0]["LINVSL"], Value(1));
  EXPECT_EQ(lines[0]["CODART"], Value(pad_right("TOR-24", 30)));
  EXPECT_EQ(lines[0]["NOMART"], Value(std::string(30, 'D')));
  EXPECT_EQ(lines[0]["UNIDAD"], Value(12));
  EXPECT_EQ(lines[0]["UNIALB"], Value(0));
  EXPECT_EQ(lines[1]["LINVSL"], Value(2));
  EXPECT_EQ(lines[1]["CODART"], Value(pad_right("+", 30)));
  EXPECT_EQ(reserved("TOR-24"), 112);
  EXPECT_EQ(reserved("LISO-1"), 100);
  EXPECT_EQ(reserved("+PORTES"), 100) << "\"+\" is no article's code";

  // The grid is not reloaded: a further save of the same form stores the same lines.
  EXPECT_EQ(grid().cell(1, 10).number(), 0);
  click("Bt_Modif");
  save();
  EXPECT_TRUE(saved());
  const std::vector<StoredLine> again = lines_of("S", number);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1]["LINVSL"], Value(2));
  EXPECT_NE(again[0].record, lines[0].record);
  EXPECT_EQ(reserved("TOR-24"), 112);
}

// Changes one stored line, leaves another as it is and puts a new row between them, to see which
// values come from the stored line and which from the form.
TEST_F(OrderSaving, AStoredOrderIsReplacedKeepingItsDeliveriesNumbersAndFlags) {
  start();
  load("L", 1);
  click("Bt_Modif");
  ASSERT_TRUE(test.script.edit_cell(grid(), 1, 5, 12));  // 10 units, 4 delivered
  form().combo("C_TipIva").set_value(1);
  form().combo("C_Portes").set_value(3);  // class 2
  add_line("TOR-24", 1);
  // Both rows are copied first, because writing the new row into place 2 overwrites the stored
  // line that has to go to place 3.
  const window::Row new_row = grid().item(3), stored_second = grid().item(2);
  grid().set_row(2, new_row);  // the new row between stored lines 1 and 2
  grid().set_row(3, stored_second);
  const std::vector<StoredLine> before = lines_of("L", 1);
  save();
  EXPECT_TRUE(saved());
  const std::vector<StoredLine> lines = lines_of("L", 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["LINVSL"], Value(1));
  EXPECT_EQ(lines[1]["LINVSL"], Value(2));
  // A stored line keeps its number and is not renumbered by its place. The new row in second place
  // gets 2 and the stored line after it still has its own 2, so one number stands twice in the
  // order.
  EXPECT_EQ(lines[2]["LINVSL"], Value(2));
  EXPECT_EQ(lines[0]["UNIDAD"], Value(12));
  EXPECT_EQ(lines[0]["UNIALB"], Value(4));
  for (const StoredLine& line : lines) EXPECT_EQ(line["CODIGOS"], Value(pad_right("2 1  15XY", 10)));
  // The former lines are no longer found through the order's key, so they are reached by the
  // record numbers noted before the save.
  for (const StoredLine& old : before) {
    tables::Area& orders = table("DAZAZUD");
    orders.go_to(old.record);
    EXPECT_TRUE(orders.deleted());
  }
  // The old 10 units are given back, then 12 and 1 are reserved, which makes 103. Reservations go
  // by the units ordered: the 4 already delivered play no part.
  EXPECT_EQ(reserved("TOR-24"), 100 - 10 + 12 + 1);
  EXPECT_EQ(reserved("LISO-1"), 100);

  load("L", 2);  // away and back: the classes read back from the flags
  load("L", 1);
  EXPECT_EQ(form().combo("C_TipIva").value(), 1);
  EXPECT_EQ(form().combo("C_Portes").value(), 3);
  EXPECT_EQ(grid().cell(1, 6).number(), 8) << "12 units of which 4 delivered";
}

// With all its rows marked, the order disappears from the table, yet the form goes on showing it.
TEST_F(OrderSaving, SavingWithEveryRowMarkedRemovesTheOrder) {
  start();
  load("L", 2);
  click("Bt_Modif");
  grid().set_value(1);
  click("Bt_lineaElim");
  save();
  EXPECT_TRUE(saved());
  EXPECT_TRUE(lines_of("L", 2).empty());
  // The 3 units of the removed line are given back: 100 - 3.
  EXPECT_EQ(reserved("LISO-1"), 97);
  EXPECT_EQ(number("T_NVsl"), 2) << "the form still shows the order";
  EXPECT_EQ(grid().row_count(), 1);
  new_order("L");  // the last order of the series is gone: its number is taken again
  add_line("LISO-1", 1);
  save();
  EXPECT_EQ(number("T_NVsl"), 2);
}

TEST_F(OrderSaving, ASeriesAtTheHighestNumberIsRefused) {
  append_line("M", 999999, 1, {});
  start();
  new_order("M");
  add_line("TOR-24", 1);
  const uint32_t records = stored_records();
  save();
  expect_new_order_refused("La serie ha llegado al numero maximo de vorsal (999999)", records);
}

// Another workstation in the way.
class OrderSavingAgainstAPeer : public OrderSaving {
 protected:
  // Waits for "ready", which the peer says only once its lock or table is held, so the test cannot
  // run ahead of it. The hold lasts until finish() is called or the fixture goes.
  void start_peer(const std::vector<std::string>& args) {
    peer = std::make_unique<PeerProcess>(args);
    ASSERT_EQ(peer->read_line(), "ready");
  }
  // Raises LISO-1 from 5 units to 8, so a save that goes through reserves 3 more.
  void edit_stored_order() {
    start();
    load("L", 1);
    click("Bt_Modif");
    ASSERT_TRUE(test.script.edit_cell(grid(), 2, 5, 8));  // LISO-1: 5 units to 8
  }
};

// Only the second stored line is locked, yet the first must stay untouched as well: the save is
// all or nothing for the order's lines.
TEST_F(OrderSavingAgainstAPeer, ALineInUseStopsTheSaveBeforeAnythingChanges) {
  edit_stored_order();
  const std::vector<StoredLine> before = lines_of("L", 1);
  const uint32_t records = stored_records();
  start_peer({"lock", test.file("DAZAZUD.DBF"), std::to_string(before[1].record)});
  save();
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0],
            (window::MessageBox{window::BoxIcon::Stop, window::BoxButtons::Ok, "Error",
                                "No se han guardado los datos - \r\n"
                                "El registro esta siendo utilizado por otro usuario\r\n"
                                "Por favor, intentelo mas tarde"}));
  const std::vector<StoredLine> after = lines_of("L", 1);
  ASSERT_EQ(after.size(), 2u);
  // All fields are compared, not just the units, so even a partly written line would show.
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].fields, before[i].fields);
  EXPECT_EQ(stored_records(), records);
  EXPECT_EQ(reserved("TOR-24"), 100);
  EXPECT_EQ(reserved("LISO-1"), 100);
  EXPECT_TRUE(in_edit_mode());

  peer->finish();  // once it is free the save goes through
  save();
  EXPECT_TRUE(saved());
  EXPECT_EQ(lines_of("L", 1)[1]["UNIDAD"], Value(8));
  // The refused attempt reserved nothing, so the second one adds its 3 units just once: 100 + 3.
  EXPECT_EQ(reserved("LISO-1"), 103);
}

// Unlike a locked order line, a locked article does not stop the save. The order is stored with 8
// units, the other article gets its reservation, and the user is told which units were not
// reserved.
TEST_F(OrderSavingAgainstAPeer, AnArticleInUseKeepsItsReservationAndIsReported) {
  edit_stored_order();
  start_peer({"lock", test.file("ARTICULO.DBF"), std::to_string(record_of_article("LISO-1"))});
  ASSERT_TRUE(test.script.edit_cell(grid(), 1, 5, 11));  // TOR-24: 10 units to 11
  save();
  ASSERT_EQ(test.script.boxes().size(), 2u);
  EXPECT_EQ(test.script.boxes()[0],
            (window::MessageBox{window::BoxIcon::Exclamation, window::BoxButtons::Ok, "Reservas",
                                "No se han cambiado las reservas de estos articulos:\r\n"
                                "LISO-1: reservar 3\r\n"
                                "El registro esta siendo utilizado por otro usuario"}));
  EXPECT_TRUE(saved());
  EXPECT_EQ(lines_of("L", 1)[1]["UNIDAD"], Value(8));
  EXPECT_EQ(reserved("TOR-24"), 101);
  EXPECT_EQ(reserved("LISO-1"), 100);
}

// The peer can hold ARTICULO exclusively only while nobody else has it open. So reserved() and
// record_of_article() must not be called here: they would open the table in the reading session.
TEST_F(OrderSavingAgainstAPeer, ATableGivenUpStopsTheSaveBeforeAnythingIsWritten) {
  edit_stored_order();
  start_peer({"hold", test.file("ARTICULO.DBF"), test.file("ARTICULO.CDX")});
  const uint32_t records = stored_records();
  // The answer is given beforehand because the question comes up inside save(), which does not
  // return until it is answered.
  test.script.answer_box(false);  // the retry question: no
  save();
  ASSERT_EQ(test.script.boxes().size(), 2u);
  EXPECT_EQ(test.script.boxes()[0].title, "error");
  EXPECT_EQ(test.script.boxes()[1],
            (window::MessageBox{window::BoxIcon::Stop, window::BoxButtons::Ok, "Error",
                                "No se han guardado los datos - \r\nNo se ha abierto la tabla ARTICULO"}));
  EXPECT_EQ(stored_records(), records);
  EXPECT_EQ(lines_of("L", 1)[1]["UNIDAD"], Value(5));
  EXPECT_TRUE(in_edit_mode());
}

// What happens to order L 1 while another workstation, saving it unchanged,
// has found its lines and not yet locked them.
enum class Meanwhile { kNothing, kSavedHere, kLineAddedByAnotherProgram };

class OrderResavedByTwoWorkstations : public OrderSavingAgainstAPeer,
                                      public ::testing::WithParamInterface<Meanwhile> {};

TEST_P(OrderResavedByTwoWorkstations, TheLaterSaveGoesThroughOnlyOnTheLinesItFound) {
  start();
  load("L", 1);
  click("Bt_Modif");
  ASSERT_TRUE(test.script.edit_cell(grid(), 2, 5, 8));  // LISO-1: 5 units to 8
  peer = std::make_unique<PeerProcess>(std::vector<std::string>{"resave", test.folder(), "L", "1"});
  ASSERT_EQ(peer->read_line(), "found");
  const std::vector<StoredLine> found = lines_of("L", 1);
  switch (GetParam()) {
    case Meanwhile::kNothing: break;
    case Meanwhile::kSavedHere:
      save();
      ASSERT_TRUE(saved());
      break;
    case Meanwhile::kLineAddedByAnotherProgram: {
      tables::Area& orders = table("DAZAZUD");
      ASSERT_TRUE(orders.append_blank());
      for (const auto& [field, value] : FieldValues{{"SERVSL", "L"}, {"NVSL", 1}, {"LINVSL", 3},
                                                    {"CODART", "TOR-24"}, {"UNIDAD", 4}})
        orders.replace(field, value);
      orders.unlock();
      break;
    }
  }
  const std::vector<StoredLine> before = lines_of("L", 1);
  peer->send("go");
  const std::string outcome = peer->read_line();
  EXPECT_EQ(peer->finish(), 0);

  const std::vector<StoredLine> after = lines_of("L", 1);
  if (GetParam() == Meanwhile::kNothing) {
    EXPECT_EQ(outcome, "saved");
    ASSERT_EQ(after.size(), found.size());
    EXPECT_NE(after[0].record, found[0].record) << "stored anew";
  } else {
    EXPECT_EQ(outcome,
              "refused No se han guardado los datos -  | "
              "El registro esta siendo utilizado por otro usuario | Por favor, intentelo mas tarde");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].fields, before[i].fields) << i;
  }
  EXPECT_EQ(reserved("TOR-24"), 100);
  EXPECT_EQ(reserved("LISO-1"), GetParam() == Meanwhile::kSavedHere ? 103 : 100);
}

INSTANTIATE_TEST_SUITE_P(, OrderResavedByTwoWorkstations,
                         ::testing::Values(Meanwhile::kNothing, Meanwhile::kSavedHere,
                                           Meanwhile::kLineAddedByAnotherProgram),
                         [](const auto& info) {
                           switch (info.param) {
                             case Meanwhile::kNothing: return "NothingInBetween";
                             case Meanwhile::kSavedHere: return "SavedByAnotherWorkstation";
                             case Meanwhile::kLineAddedByAnotherProgram: return "LineAddedByAnotherProgram";
                           }
                           return "";
                         });

// The order now has three lines to append. The first gets in, the second meets the lock, and the
// save has to undo the first and keep the stored lines valid.
TEST_F(OrderSaving, AFailedAppendTakesBackTheLinesAppendedAndLeavesTheOrderAsStored) {
  start();
  load("L", 1);
  click("Bt_Modif");
  add_line("TOR-24", 1);
  const std::vector<StoredLine> before = lines_of("L", 1);
  const uint32_t records = stored_records();
  // Another holder takes the table's append lock once the first line is in.
  test.tables.set_append_lock_wait(std::chrono::milliseconds(20));
  const auto header_lock = tables::FileLocks::of(tables::OsFile::open(test.file("DAZAZUD.DBF")));
  // It is the address of this variable that marks the owner of the lock, so the same one is passed
  // for locking and unlocking.
  const int holder = 0;
  // Puts itself back in the queue until the table has grown by one record, then takes the lock and
  // stops. It is a std::function captured by reference because a lambda cannot name itself.
  // Locking earlier would make even the first append fail, leaving nothing to take back.
  std::function<void()> watch = [&] {
    if (table("DAZAZUD").record_count() == records + 1) {
      ASSERT_TRUE(header_lock->try_lock(tables::kHeaderLockOffset, &holder));
      return;
    }
    test.script.on_pending(watch);
  };
  test.script.on_pending(watch);
  save();
  header_lock->unlock(tables::kHeaderLockOffset, &holder);
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0].title, "Error");
  EXPECT_TRUE(starts_with(test.script.boxes()[0].text, "No se han guardado los datos - \r\n"));
  const std::vector<StoredLine> after = lines_of("L", 1);
  ASSERT_EQ(after.size(), 2u);
  // The same record numbers as before show that the old lines were kept, not written again.
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].record, before[i].record);
  tables::Area& orders = table("DAZAZUD");
  orders.go_to(records + 1);
  EXPECT_TRUE(orders.deleted()) << "the line appended is taken back";
  EXPECT_EQ(reserved("TOR-24"), 100);
  EXPECT_TRUE(in_edit_mode());
}

// Both processes start saving on "go", after each has said it is ready, so their searches for the
// next number can overlap.
TEST_F(OrderSaving, TwoWorkstationsSavingNewOrdersOfOneSeriesTakeDistinctNumbers) {
  constexpr int kOrders = 6, kLines = 3;
  std::vector<std::unique_ptr<PeerProcess>> peers;
  for (int i = 0; i < 2; ++i) {
    peers.push_back(std::make_unique<PeerProcess>(std::vector<std::string>{
        "save", test.folder(), "W", std::to_string(kOrders), std::to_string(kLines)}));
    ASSERT_EQ(peers.back()->read_line(), "ready");
  }
  for (auto& peer : peers) peer->send("go");
  std::set<long> numbers;
  for (auto& peer : peers) {
    for (int i = 0; i < kOrders; ++i) {
      const std::string line = peer->read_line();
      ASSERT_FALSE(starts_with(line, "failed")) << line;
      numbers.insert(std::stol(line));
    }
    EXPECT_EQ(peer->finish(), 0);
  }
  ASSERT_EQ(numbers.size(), size_t(2 * kOrders)) << "no number taken twice";
  // Twelve different numbers with 12 as the highest, in a series that starts at 1, means 1 to 12
  // without gaps.
  EXPECT_EQ(*numbers.rbegin(), 2 * kOrders);
  for (long number : numbers) {
    const std::vector<StoredLine> lines = lines_of("W", number);
    ASSERT_EQ(lines.size(), size_t(kLines)) << number;
    for (int i = 0; i < kLines; ++i) EXPECT_EQ(lines[size_t(i)]["UNIDAD"], Value(i + 1));
  }
}

}  // namespace
}  // namespace dz
