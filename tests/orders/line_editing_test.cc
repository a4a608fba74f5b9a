#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/rounding.h"
#include "platform/base/text.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

using Row = std::vector<Value>;

// Descriptions with a units-per-box mark at characters 27-29.
const std::string kBoxOf24 = pad_right("TORNILLO 4X40 ZINCADO", 26) + "24x";
// One blank more than in kBoxOf24, because this mark has a single digit: the 6 lands on character
// 28 and the slash on 29.
const std::string kPackOf6 = pad_right("PACK BOMBILLAS", 27) + "6/";

// Order L 1, loaded and in edit mode:
//   1  "+"       PORTES     1 unit             price 12   cost 0
//   2  TOR-24    24 a box  10 units            price 5    cost 2
//   3  LISO-1    no mark   12 units            price 3    cost 2
//   4  LISO-1    no mark   10 units, 6 served  price 3    cost 2
class LineEditing : public OrderFormTest {
 protected:
  LineEditing() {
    append("ARTICULO", {{"COD", "TOR-24"}, {"ARTICULO", kBoxOf24}, {"PRECIO", 0.5}, {"PCOSTE", 0.3}});
    append("ARTICULO", {{"COD", "LISO-1"}, {"ARTICULO", "SIN MARCA"}, {"PRECIO", 3}, {"PCOSTE", 2}});
    append("ARTICULO", {{"COD", "+PORTES"}, {"ARTICULO", "PORTES"}, {"PRECIO", 12}});
    append_line("L", 1, 1, {{"CODART", "+"}, {"NOMART", "PORTES"}, {"UNIDAD", 1}, {"PRECIO", 12}});
    append_line("L", 1, 2, {{"CODART", "TOR-24"}, {"NOMART", kBoxOf24}, {"UNIDAD", 10},
                            {"PRECIO", 5}, {"PCOSTE", 2}});
    append_line("L", 1, 3, {{"CODART", "LISO-1"}, {"NOMART", "SIN MARCA"}, {"UNIDAD", 12},
                            {"PRECIO", 3}, {"PCOSTE", 2}});
    // The one line with deliveries: 10 - 6 leaves 4 units pending.
    append_line("L", 1, 4, {{"CODART", "LISO-1"}, {"NOMART", "SIN MARCA"}, {"UNIDAD", 10},
                            {"UNIALB", 6}, {"PRECIO", 3}, {"PCOSTE", 2}});
    start();
    load("L", 1);
    click("Bt_Modif");
  }

  bool edit(int row, int column, const Value& value) {
    return test.script.edit_cell(grid(), row, column, value);
  }
  // The button works on the selected row, so the selection is set first.
  void toggle(int row) {
    grid().set_value(row);
    click("Bt_lineaElim");
  }
  // A double-click on the code cell; `act` is what the user does in the look-up.
  void open_code_cell(int row, std::function<void(window::Form&)> act) {
    // The handler is registered first because the look-up opens and ends inside begin_cell_edit.
    // For the same reason callers can let `act` capture their locals by reference.
    test.script.on_modal("WinBRcue1", std::move(act));
    EXPECT_FALSE(test.kit.input().begin_cell_edit(grid(), row, 2)) << "the code is never typed";
  }
  // Finds the article by typing its code into the search box, then takes it with a double-click on
  // the list.
  void choose(int row, const std::string& code) {
    open_code_cell(row, [&](window::Form& lookup) {
      test.script.type_text(lookup, "T_BuscarNom", code);
      test.script.double_click(lookup, "br_art1");
    });
  }
  // Reads the record number the list stands on before anything is typed, and turns it into a code
  // through the program's own ARTICULO area. Closing the box without a choice leaves the row as it
  // was, so calls can follow one another.
  std::string start_code_of_lookup(int row) {
    std::string code;
    open_code_cell(row, [&](window::Form& lookup) {
      const long record = lookup.browse("br_art1").value();
      tables::Area* articles = test.tables.area("ARTICULO");
      articles->go_to(uint32_t(record));
      code = rtrim(articles->text("COD"));
      test.script.close_box(lookup);
    });
    return code;
  }

  // T_Suma and T_SumCoste hold the shares of the rows not marked to be left
  // out, and the footer follows them.
  void expect_sums_follow_the_rows() {
    // Each cost share is rounded to 2 decimals before it is added, and the sum is rounded again.
    // For the order as loaded: 12 + 50 + 36 + 30 = 128, and 0 + 20 + 24 + 20 = 64.
    double totals = 0, costs = 0;
    for (int row = 1; row <= grid().row_count(); ++row) {
      // 2 in column 11 is the mark the toggle puts on a line left out; 1 keeps the line in.
      if (grid().cell(row, 11).number() == 2) continue;
      totals += grid().cell(row, 8).number();
      costs += rounded(grid().cell(row, 5).number() * grid().cell(row, 9).number(), 2);
    }
    EXPECT_DOUBLE_EQ(amount("T_Suma"), rounded(totals, 2));
    EXPECT_DOUBLE_EQ(amount("T_SumCoste"), rounded(costs, 2));
    EXPECT_DOUBLE_EQ(amount("T_BaseImp"), amount("T_Suma") - amount("T_ImpDesc"));
  }
};

TEST_F(LineEditing, TheLookUpOpensOnTheCodeOfTheCellOrOnTheLineAboveANewLastLine) {
  EXPECT_EQ(start_code_of_lookup(2), "TOR-24");
  EXPECT_EQ(start_code_of_lookup(1), "+PORTES") << "a free line that is not the last opens at \"+\"";
  click("Bt_LineaNuevo");
  // Row 5 holds "+" just as row 1 does, but it is the last line and has one above it, so the
  // look-up opens on the code of row 4.
  EXPECT_EQ(start_code_of_lookup(5), "LISO-1");
  // Leaves order L 1, so that the new order has an empty grid and its first line has none above
  // it.
  click("Bt_Cancelar");
  click("Bt_Nuevo");
  click("Bt_LineaNuevo");
  EXPECT_EQ(start_code_of_lookup(1), "+PORTES") << "the first and only line opens at \"+\"";
  EXPECT_TRUE(test.script.boxes().empty());
}

TEST_F(LineEditing, AnArticleChosenFillsTheRowAndMovesTheSumsByTheDifference) {
  const double sum = amount("T_Suma"), cost = amount("T_SumCoste");
  choose(3, "TOR-24");  // 12 units, 24 a box
  // The 12 units stay; description, price and cost come from the article, which makes the total 12
  // * 0.5 = 6.
  EXPECT_EQ(grid().item(3), (Row{0, "TOR-24", rtrim(kBoxOf24), 1, 12, 12, 0.5, 6, 0.3, 3, 1, 0}));
  EXPECT_EQ(alltrim(grid().cell_text(3, 4)), "1") << "12 / 24 = 0.5 boxes, shown whole";
  // 128 - 36 + 6 = 98. The cost goes to 64 - 24 + 3.6 = 43.6, the new share being 12 * 0.3.
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum - 36 + 6);
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost - 24 + 3.6);
  expect_sums_follow_the_rows();
  EXPECT_TRUE(test.script.boxes().empty());
}

TEST_F(LineEditing, TheFreeLineArticleEmptiesTheRowKeepingItsDeliveries) {
  const double sum = amount("T_Suma"), cost = amount("T_SumCoste");
  choose(2, "+PORTES");  // 10 units, 10 pending, total 50, cost share 20
  // The article's own price of 12 and its description are not taken: the row gets only the code,
  // and its line number and mark stay.
  EXPECT_EQ(grid().item(2), (Row{0, "+PORTES", "", 0, 0, 0, 0, 0, 0, 2, 1, 0}));
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum - 50);
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost - 20);
  choose(4, "+PORTES");  // 10 units of which 6 delivered
  // Units less pending units is what was delivered, 10 - 4 = 6 before the choice. With the units
  // emptied to 0, the pending units have to be -6 for this to hold.
  EXPECT_EQ(grid().cell(4, 5).number() - grid().cell(4, 6).number(), 6);
  expect_sums_follow_the_rows();
}

TEST_F(LineEditing, AnArticleRemovedMeanwhileOrNoChoiceChangesNothing) {
  const Row before = grid().item(3);
  const double sum = amount("T_Suma");
  // The article is found in the list while it still exists and removed before the double-click, so
  // the choice meets a record that has gone. An ASSERT that fails in here leaves only this lambda,
  // not the test.
  open_code_cell(3, [&](window::Form& lookup) {
    test.script.type_text(lookup, "T_BuscarNom", "TOR-24");
    tables::Session other;  // another workstation removes the article
    tables::Area* articles = other.open_table(test.file("ARTICULO.DBF"), "", true);
    ASSERT_TRUE(articles->add_index_file(test.file("ARTICULO.CDX")));
    ASSERT_TRUE(articles->seek(Value("TOR-24")));
    ASSERT_TRUE(articles->lock_record());
    articles->mark_deleted();
    articles->unlock();
    test.script.double_click(lookup, "br_art1");
  });
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0], (window::MessageBox{window::BoxIcon::Stop, window::BoxButtons::Ok,
                                                        "Error", "Articulo no dado de alta"}));
  // A look-up closed without a choice brings no message, so the count stays at the one box from
  // above.
  open_code_cell(3, [&](window::Form& lookup) { test.script.close_box(lookup); });
  EXPECT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(grid().item(3), before);
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum);
}

TEST_F(LineEditing, BoxesAndUnitsConvertByTheMarkOfTheDescription) {
  struct Step {
    const char* what;
    std::string description;
    int column;  // 4 boxes, 5 units
    double entered;
    double boxes, units, pending, total;
  };
  // Row 3: 12 units, none delivered, price 3.
  const Step steps[] = {
      {"boxes, kind x", kBoxOf24, 4, 3, 3, 72, 72, 216},
      {"units, kind x", kBoxOf24, 5, 12, 1, 12, 12, 36},  // 0.5 boxes shown whole
      {"boxes, no mark", "SIN MARCA", 4, 3, 3, 0, 0, 0},
      {"units, kind /", kPackOf6, 5, 10, 60, 10, 10, 30},
      {"boxes, kind /", kPackOf6, 4, 2, 2, 12, 12, 36},
      {"units, no mark", "SIN MARCA", 5, 7, 0, 7, 7, 21},
  };
  // Each step starts from what the last one left in row 3. With x, boxes multiply into units and
  // units divide into boxes: 3 * 24 = 72, and 12 / 24 = 0.5, shown as 1. With the slash both ways
  // multiply by 6: 10 units give 60 boxes and 2 boxes give 12 units. Without a mark, entering
  // boxes sets the units to 0 and entering units sets the boxes to 0.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The description goes in first because the conversion reads its mark; the second edit then
    // settles boxes and units.
    ASSERT_TRUE(edit(3, 3, s.description));
    ASSERT_TRUE(edit(3, s.column, s.entered));
    EXPECT_EQ(grid().cell(3, 4).number(), s.boxes);
    EXPECT_EQ(grid().cell(3, 5).number(), s.units);
    EXPECT_EQ(grid().cell(3, 6).number(), s.pending);
    EXPECT_EQ(grid().cell(3, 8).number(), s.total);
    expect_sums_follow_the_rows();
  }
  // With deliveries the pending units move by the change of the units.
  ASSERT_TRUE(edit(4, 5, 15));
  // From 10 to 15 units is 5 more, so pending goes from 4 to 9 and the 6 delivered stay.
  EXPECT_EQ(grid().cell(4, 6).number(), 9);
  // 15 / 24 = 0.625, which shows as 1 box.
  ASSERT_TRUE(edit(4, 3, kBoxOf24));
  EXPECT_EQ(grid().cell(4, 4).number(), 1) << "a marked description sets the boxes";
  ASSERT_TRUE(edit(4, 3, "OTRA SIN MARCA"));
  EXPECT_EQ(grid().cell(4, 4).number(), 1) << "one without a mark keeps them";
  expect_sums_follow_the_rows();
}

TEST_F(LineEditing, PriceMovesTheTotalsAndCostTheCosts) {
  const double sum = amount("T_Suma"), cost = amount("T_SumCoste");
  // 12 * 2.5 = 30 replaces 36, so T_Suma goes from 128 to 122.
  ASSERT_TRUE(edit(3, 7, 2.5));
  EXPECT_EQ(grid().cell(3, 8).number(), 30);
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum - 36 + 30);
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost);
  // 12 * 1.25 = 15 replaces 24, so T_SumCoste goes from 64 to 55.
  ASSERT_TRUE(edit(3, 9, 1.25));
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost - 24 + 15);
  click("Bt_LineaNuevo");  // no units: its cost moves nothing
  ASSERT_TRUE(edit(5, 9, 7));
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost - 24 + 15);
  expect_sums_follow_the_rows();
}

TEST_F(LineEditing, TheToggleLeavesALineOutOfTheSumsAndRefusesOneWithDeliveries) {
  const double sum = amount("T_Suma"), cost = amount("T_SumCoste");
  toggle(4);  // 10 units, 6 delivered
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0],
            (window::MessageBox{window::BoxIcon::Information, window::BoxButtons::Ok, "error",
                                "No se puede eliminar la linea\r\nExisten albaranes de este vorsal"}));
  EXPECT_EQ(grid().cell(4, 11).number(), 1);

  // Row 3 has no deliveries, so its mark goes from 1 to 2 and its 36 leaves the sum.
  toggle(3);
  EXPECT_EQ(grid().cell(3, 11).number(), 2);
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum - 36);
  EXPECT_EQ(grid().row_background(3), window::rgb(255, 0, 0));
  toggle(3);
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum);
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost);

  toggle(3);  // a marked line takes edits without moving the sums
  ASSERT_TRUE(edit(3, 5, 20));
  ASSERT_TRUE(edit(3, 7, 4));
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum - 36);
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost - 24);
  expect_sums_follow_the_rows();
  // The line returns with 20 * 4 = 80 and 20 * 2 = 40, not with the 36 and 24 that were taken out,
  // so the sums end at 172 and 80.
  toggle(3);  // back in at its value now
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum - 36 + 80);
  EXPECT_DOUBLE_EQ(amount("T_SumCoste"), cost - 24 + 40);
  expect_sums_follow_the_rows();

  grid().set_value(0);
  click("Bt_lineaElim");  // no row selected: nothing
  EXPECT_DOUBLE_EQ(amount("T_Suma"), sum - 36 + 80);
  // Still the one box of the refused toggle on row 4.
  EXPECT_EQ(test.script.boxes().size(), 1u);
}

TEST_F(LineEditing, ADescriptionOverThirtyCharactersIsKeptWithAWarning) {
  // 31 is the shortest length that warns: the 30 characters entered afterwards bring no second
  // box.
  const std::string long_text(31, 'A');
  ASSERT_TRUE(edit(3, 3, long_text));
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0],
            (window::MessageBox{window::BoxIcon::Information, window::BoxButtons::Ok, "Information",
                                "El texto es superior a 30 caracteres\r\nTotal caracteres         31"}));
  EXPECT_EQ(grid().cell(3, 3).text(), long_text);
  ASSERT_TRUE(edit(3, 3, std::string(30, 'B')));
  EXPECT_EQ(test.script.boxes().size(), 1u);
}

TEST_F(LineEditing, TheEnterWalkOpensTheEditableColumnsAndEscapeStoresNothing) {
  test.script.on_modal("WinBRcue1", [&](window::Form& lookup) { test.script.close_box(lookup); });
  grid().set_value(2);  // TOR-24, 24 a box
  // The callback stands for the user in each editor the walk opens: the value it returns is
  // committed, and an empty optional is Escape.
  const auto two_boxes = [](int, int column, const Value& current) {
    return std::optional<Value>(column == 4 ? Value(2) : current);
  };
  EXPECT_EQ(test.script.press_enter_on_grid(grid(), two_boxes), (std::vector<int>{3, 4, 5, 7, 9}));
  EXPECT_EQ(std::count(test.script.modal_log().begin(), test.script.modal_log().end(), "WinBRcue1"), 1)
      << "the walk passes the code cell through the look-up";
  // 2 * 24 = 48 units at price 5 make 240. Column 5 opens after column 4, and committing its value
  // unchanged keeps the 48.
  EXPECT_EQ(grid().cell(2, 5).number(), 48);
  EXPECT_EQ(grid().cell(2, 8).number(), 240);

  grid().set_value(3);
  const window::Row before = grid().item(3);
  const auto escape_on_boxes = [](int, int column, const Value& current) {
    return column == 4 ? std::optional<Value>() : std::optional<Value>(current);
  };
  // The description is committed as it was and Escape ends the walk on the boxes, so the row must
  // still equal its snapshot.
  EXPECT_EQ(test.script.press_enter_on_grid(grid(), escape_on_boxes), (std::vector<int>{3, 4}));
  EXPECT_EQ(test.script.press_enter_on_grid(grid(), escape_on_boxes), (std::vector<int>{4}))
      << "the next walk goes on where Escape ended it";
  EXPECT_EQ(grid().item(3), before);
  expect_sums_follow_the_rows();
}

TEST_F(LineEditing, WalkingARowWithoutChangingItKeepsItsValues) {
  test.script.on_modal("WinBRcue1", [&](window::Form& lookup) { test.script.close_box(lookup); });
  const auto unchanged = [](int, int, const Value&) { return std::optional<Value>(Value()); };
  for (int row : {2, 3}) {  // 10 units at 24 a box (0 boxes shown); 12 units without a mark
    grid().set_value(row);
    const window::Row before = grid().item(row);
    test.script.press_enter_on_grid(grid(), unchanged);
    EXPECT_EQ(grid().item(row), before) << "row " << row;
  }
  expect_sums_follow_the_rows();
}

TEST_F(LineEditing, TypingTheBoxesTheCellShowsStillRunsTheBoxRule) {
  choose(3, "TOR-24");  // 12 units, 24 a box: 0.5 boxes shown as 1
  ASSERT_EQ(alltrim(grid().cell_text(3, 4)), "1");
  ASSERT_TRUE(edit(3, 4, 1));
  EXPECT_EQ(grid().cell(3, 5).number(), 24);
  expect_sums_follow_the_rows();
}

}  // namespace
}  // namespace dz
