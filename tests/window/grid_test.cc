#include <gtest/gtest.h>

#include <set>

#include "kit_fixture.h"

namespace dz::window {
namespace {

// Callers adjust the returned column further, such as its checks, width or font colour, before
// adding it to the grid.
GridColumn masked(std::string header, std::string mask) {
  return GridColumn{.header = std::move(header), .alignment = Align::Right,
                    .kind = ColumnKind::Masked, .mask = std::move(mask)};
}

// A grid shaped like the order lines: code, description, units, price,
// total, hidden cost and the keep/leave-out mark.
class GridTest : public KitTest {
 protected:
  GridTest() {
    GridColumn code{.header = "Codigo", .width = 90};
    // The lambda reads the refused set through this when the check runs, so a test can change the
    // set after the grid is built.
    code.check_before = [this](int, int column, const Value&) { return refuse(column); };
    GridColumn text{.header = "Concepto", .width = 250};
    text.check_before = [this](int, int column, const Value&) { return refuse(column); };
    GridColumn units = masked("Unidad", "9,999,999,999.99");
    // Runs while the cell still holds the old number and v carries the new one, which is why the
    // log can show the old value.
    units.check_after = [this](int row, int column, const Value& v) {
      log.push_back("after " + std::to_string(column) + " old " +
                    std::to_string(grid.cell(row, column).number()));
      // Multiplies v, not cell (row, 3), which is still the old units. Editing 2 to 5 at price 3
      // stores 15 in the total; reading the cell would give 6.
      grid.set_cell(row, 5, v.number() * grid.cell(row, 4).number());  // total follows
      return true;
    };
    GridColumn price = masked("Importe", "999,999,999.9999");
    GridColumn total = masked("Total", "9,999,999,999.99");
    // Refuses without logging, so a walk across the total leaves no "before 5" in the log.
    total.check_before = [](int, int, const Value&) { return false; };
    GridColumn cost = masked("Coste", "999,999,999.9999");
    // Zero width hides the column but does not refuse edits: with no check-before, the Enter walk
    // still stops at column 6.
    cost.width = 0;
    // The value is the item's position from 1: 1 shows "No", 2 shows "Si" and 0 shows an empty
    // text.
    GridColumn mark{.header = "Eliminar", .width = 0, .kind = ColumnKind::List, .items = {"No", "Si"}};
    mark.check_before = [](int, int, const Value&) { return false; };
    total.font_color = [](const Row& r, int) {
      return r[4].number() == 0 ? rgb(0, 0, 255) : rgb(255, 0, 0);
    };
    // The order here fixes the column numbers, code 1 through mark 7, which the checks, the colour
    // rules and the tests rely on.
    for (GridColumn* c : {&code, &text, &units, &price, &total, &cost, &mark})
      grid.add_column(*c);
    // r[6] is the mark in column 7, so a row marked "Si" (2) turns red and other rows stay white.
    grid.set_background_rule([](const Row& r, int) {
      return r[6].number() == 2 ? rgb(255, 0, 0) : rgb(255, 255, 255);
    });
    form.end_definition();
    form.activate();
  }

  // Returns true when the edit may go on and false when the column is in the refused set. It logs
  // in both cases, so the log also shows checks that let the edit pass.
  bool refuse(int column) {
    log.push_back("before " + std::to_string(column));
    return refused.count(column) == 0;
  }

  // The form must stay declared before the grid, because members are initialised in declaration
  // order and the grid is created from the form.
  Form& form = kit.define_window("WinVslDat", WindowKind::Main);
  Grid& grid = form.add_grid("GR_Vorsal", {10, 190, 830, 250});
  std::vector<std::string> log;
  std::set<int> refused;
};

TEST_F(GridTest, CellsHoldTheColumnsTextAndReadBackRounded) {
  grid.add_row({"+", "", 12.345, 1.23456, 15.24, 0.5, 1});
  // The text fills the mask's 16 places: eleven blanks and "12,35".
  EXPECT_EQ(grid.cell_text(1, 3), "           12,35");
  EXPECT_EQ(grid.cell_text(1, 7), "No");
  const Row row = grid.item(1);
  EXPECT_EQ(row[0], Value("+"));
  EXPECT_DOUBLE_EQ(row[2].number(), 12.35);
  EXPECT_DOUBLE_EQ(row[3].number(), 1.2346);
  EXPECT_EQ(row[6], Value(1));
  grid.set_cell(1, 7, 0);
  EXPECT_EQ(grid.cell_text(1, 7), "");
  EXPECT_EQ(grid.cell(1, 7), Value(0));
  EXPECT_THROW(grid.item(2), KitError);

  // These two columns never join the grid; they show the conversion between value and text on its
  // own. The number is padded to ten places.
  GridColumn number{.header = "Oferta", .kind = ColumnKind::Number};
  GridColumn date{.header = "Fecha", .kind = ColumnKind::Date};
  EXPECT_EQ(number.text_of(123), "       123");
  EXPECT_EQ(number.value_of("       123"), Value(123));
  EXPECT_EQ(date.text_of(Date::from_ymd(2013, 2, 5)), "05-02-2013");
  EXPECT_EQ(date.value_of("05-02-2013"), Value(Date::from_ymd(2013, 2, 5)));
  // A date text with blanks between its dashes reads back as the empty Date.
  EXPECT_EQ(date.value_of("  -  -    "), Value(Date()));
}

TEST_F(GridTest, ColourRulesFollowAddAndSet) {
  grid.add_row({"+", "", 0, 0, 0, 0, 1});
  grid.add_row({"A", "x", 2, 3, 6, 1, 2});
  EXPECT_EQ(grid.row_background(1), rgb(255, 255, 255));
  EXPECT_EQ(grid.row_background(2), rgb(255, 0, 0));
  EXPECT_EQ(grid.cell_font_color(1, 5), rgb(0, 0, 255));
  EXPECT_EQ(grid.cell_font_color(2, 5), rgb(255, 0, 0));
  EXPECT_EQ(grid.cell_font_color(2, 1), std::nullopt);
  // Replacing the row runs both rules again: the total of 0 turns column 5 blue and the mark of 1
  // turns the background white.
  grid.set_row(2, {"A", "x", 2, 3, 0, 1, 1});
  EXPECT_EQ(grid.row_background(2), rgb(255, 255, 255));
  EXPECT_EQ(grid.cell_font_color(2, 5), rgb(0, 0, 255));
  // Setting a single cell is enough to recolour the whole row, since the background rule reads the
  // mark.
  grid.set_cell(1, 7, 2);
  EXPECT_EQ(grid.row_background(1), rgb(255, 0, 0));
}

TEST_F(GridTest, CheckAfterSeesTheOldValueAndItsChangesAreKept) {
  grid.add_row({"A", "x", 2, 3, 6, 1, 1});
  EXPECT_TRUE(script.edit_cell(grid, 1, 3, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"after 3 old 2.000000"}));
  EXPECT_DOUBLE_EQ(grid.cell(1, 3).number(), 5);
  EXPECT_DOUBLE_EQ(grid.cell(1, 5).number(), 15);  // changed by the check, kept
  EXPECT_EQ(grid.value(), 1);                      // the edited row is selected

  log.clear();
  refused = {2};
  EXPECT_FALSE(script.edit_cell(grid, 1, 2, "new"));  // check-before refuses
  EXPECT_EQ(grid.cell(1, 2), Value("x"));
  EXPECT_TRUE(script.escape_cell(grid, 1, 3));        // Escape: no check-after
  // The one entry comes from the refused edit. The units column has no check-before, so the
  // escaped edit of column 3 adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"before 2"}));
  EXPECT_DOUBLE_EQ(grid.cell(1, 3).number(), 5);
}

TEST_F(GridTest, ATypedValueRunsTheCheckEvenWhenItShowsAsTheCellDoes) {
  grid.add_row({"A", "x", 2, 3, 6, 1, 1});
  grid.set_cell(1, 5, 0);  // a total the check puts right
  EXPECT_TRUE(script.edit_cell(grid, 1, 3, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"after 3 old 2.000000"}));
  EXPECT_DOUBLE_EQ(grid.cell(1, 5).number(), 6);
  log.clear();
  grid.set_cell(1, 5, 0);
  const auto typing_the_same = [](int, int, const Value& current) {
    return std::optional<Value>(current);
  };
  EXPECT_EQ(script.press_enter_on_grid(grid, typing_the_same), (std::vector<int>{1, 2, 3, 4, 6}));
  EXPECT_EQ(log, (std::vector<std::string>{"before 1", "before 2", "after 3 old 2.000000"}));
  EXPECT_DOUBLE_EQ(grid.cell(1, 5).number(), 6);
}

TEST_F(GridTest, AnEnterWalkThatTypesNothingLeavesTheRowAlone) {
  grid.add_row({"A", "x", 2, 3, 0, 1, 1});
  grid.set_value(1);
  const Row before = grid.item(1);
  const auto nothing_typed = [](int, int, const Value&) { return std::optional<Value>(Value()); };
  EXPECT_EQ(script.press_enter_on_grid(grid, nothing_typed), (std::vector<int>{1, 2, 3, 4, 6}));
  EXPECT_EQ(log, (std::vector<std::string>{"before 1", "before 2"})) << "no check-after runs";
  EXPECT_EQ(grid.item(1), before);
}

TEST_F(GridTest, EnterWalksTheRowPassingRefusingColumnsAndResumesAfterEscape) {
  grid.add_row({"A", "x", 2, 3, 6, 1, 1});
  grid.add_row({"B", "y", 1, 1, 1, 1, 1});
  grid.set_value(1);
  refused = {2};
  std::vector<int> asked;
  // Stands in for the user at each cell the walk reaches: a returned value confirms the cell and
  // nullopt is Escape.
  auto typed = [&](int row, int column, const Value& current) -> std::optional<Value> {
    EXPECT_EQ(row, 1);
    asked.push_back(column);
    if (column == 4) return std::nullopt;  // Escape in the price
    return current;
  };
  // Column 2 refuses, total and mark refuse; the hidden cost would be
  // reached, but Escape on the price ends the walk there.
  EXPECT_EQ(script.press_enter_on_grid(grid, typed), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(asked, (std::vector<int>{1, 3, 4}));
  asked.clear();
  auto through = [&](int, int column, const Value& current) -> std::optional<Value> {
    asked.push_back(column);
    return current;
  };
  // Resumes at column 4, where Escape stopped the walk. Column 5 and column 7 refuse, and the
  // hidden column 6 is still visited.
  EXPECT_EQ(script.press_enter_on_grid(grid, through), (std::vector<int>{4, 6}));
  // A complete walk starts from the first column again.
  EXPECT_EQ(script.press_enter_on_grid(grid, through), (std::vector<int>{1, 3, 4, 6}));
}

TEST_F(GridTest, ADisabledGridTakesNoEditsAndOpensNoMenu) {
  int added = 0;
  // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the
  // "ad" would become part of \xF1.
  grid.add_menu_item("A\xF1" "adir linea", [&] { ++added; });
  grid.add_menu_separator();
  grid.add_row({"A", "x", 2, 3, 6, 1, 1});
  EXPECT_TRUE(script.menu_item(form, "GR_Vorsal", "A\xF1" "adir linea"));
  EXPECT_EQ(added, 1);
  grid.set_enabled(false);
  EXPECT_FALSE(script.menu_item(form, "GR_Vorsal", "A\xF1" "adir linea"));
  EXPECT_FALSE(script.edit_cell(grid, 1, 3, 9));
  // With a row selected, the empty walk comes from the disabled grid and not from a missing
  // selection.
  grid.set_value(1);
  EXPECT_TRUE(script.press_enter_on_grid(grid, [](int, int, const Value& v) {
                return std::optional<Value>(v);
              }).empty());
  EXPECT_EQ(added, 1);
  EXPECT_DOUBLE_EQ(grid.cell(1, 3).number(), 2);
}

TEST_F(GridTest, HeaderDragKeepsColumnNumbers) {
  int clicked = 0;
  grid.add_row({"A", "x", 2, 3, 6, 1, 1});
  grid.move_shown_column(0, 2);
  // Positions in the move count from 0, while the order lists column numbers: 1,2,3 becomes 2,3,1.
  // Cell (1, 1) therefore still answers the code.
  EXPECT_EQ(grid.shown_order(), (std::vector<int>{2, 3, 1, 4, 5, 6, 7}));
  EXPECT_EQ(grid.cell(1, 1), Value("A"));
  GridColumn extra{.header = "Extra"};
  extra.on_header_click = [&] { ++clicked; };
  // The row already exists, so it gains an eighth cell holding an empty text.
  grid.add_column(extra);
  EXPECT_TRUE(script.header_click(form, "GR_Vorsal", 8));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(grid.cell(1, 8), Value(""));
}

TEST_F(GridTest, ReorderingMovesTheCellsAsShownAndRunsTheColourRulesAgain) {
  grid.add_row({"A", "uno", 1, 0.12345, 0, 0, 1});
  grid.add_row({"B", "dos", 2, 0, 1, 0, 2});
  grid.add_row({"C", "tres", 3, 0, 0, 0, 1});
  grid.set_background_rule([](const Row&, int row) { return row == 1 ? rgb(255, 0, 0) : rgb(255, 255, 255); });
  grid.set_value(2);
  grid.reorder_rows({3, 1, 2});
  EXPECT_EQ(grid.value(), 0);
  const std::vector<std::string> codes = {grid.cell_text(1, 1), grid.cell_text(2, 1), grid.cell_text(3, 1)};
  EXPECT_EQ(codes, (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(grid.cell_text(2, 4), "          0,1235");  // the text shown, not made again
  EXPECT_EQ(grid.row_background(1), rgb(255, 0, 0));
  EXPECT_EQ(grid.row_background(2), rgb(255, 255, 255));
  EXPECT_EQ(grid.cell_font_color(3, 5), rgb(255, 0, 0));
  EXPECT_EQ(grid.cell_font_color(1, 5), rgb(0, 0, 255));
  // Each row exactly once, or nothing moves.
  for (const std::vector<int>& wrong : {std::vector<int>{}, {1, 2}, {1, 1, 2}, {1, 2, 4}})
    EXPECT_THROW(grid.reorder_rows(wrong), KitError);
  EXPECT_EQ(grid.cell_text(1, 1), "C");
}

TEST_F(GridTest, DeletingRowsKeepsTheSelectionInRange) {
  for (int i = 0; i < 3; ++i) grid.add_row({"A", "x", i, 0, 0, 0, 1});
  grid.set_value(3);
  grid.delete_row(3);
  // The deleted row was both selected and last, so the selection falls back to row 2; with no rows
  // left it becomes 0.
  EXPECT_EQ(grid.value(), 2);
  grid.delete_all_rows();
  EXPECT_EQ(grid.value(), 0);
  EXPECT_EQ(grid.get("ItemCount"), Value(0));
}

// A list of every column kind, its cells never read before the rows are
// added to, taken out and moved: each cell keeps what it was given.
class GridRowsTest : public KitTest {};

TEST_F(GridRowsTest, CellsOfEveryKindFollowTheirRowThroughColumnsAddedRowsDeletedAndReordering) {
  Form& form = kit.define_window("WinLista", WindowKind::Main);
  Grid& grid = form.add_grid("GR_Lista", {0, 0, 400, 300});
  grid.add_column({.header = "Vorsal"});
  grid.add_column({.header = "Fecha", .kind = ColumnKind::Date});
  grid.add_column({.header = "Codigo", .kind = ColumnKind::Number});
  grid.add_column({.header = "Servido", .kind = ColumnKind::List, .items = {"Pendiente", "Parte", "Servido"}});
  const Date day = Date::from_ymd(2013, 2, 5);
  const std::vector<Row> given = {
      {"1-A", day, 12, 1},  {"2-A", Date(), 0, 0},   {"3-A", day + 1, 345, 3},
      {"4-B", day + 2, 6, 2}, {"5-B", Value(), Value(), Value()},
  };
  for (const Row& row : given) grid.add_row(row);
  grid.add_column(masked("Importe", "9,999,999,999.99"));
  grid.add_column({.header = "Cliente"});
  grid.set_row(2, {"2-A", Date(), 0, 0, 1500, "GARCIA"});
  grid.delete_row(4);
  grid.reorder_rows({4, 1, 2, 3});

  const std::vector<std::vector<std::string>> rows = {
      {"5-B", "", "", "", "", ""},
      {"1-A", "05-02-2013", "        12", "Pendiente", "", ""},
      {"2-A", "  -  -    ", "         0", "", "        1.500,00", "GARCIA"},
      {"3-A", "06-02-2013", "       345", "Servido", "", ""},
  };
  ASSERT_EQ(grid.row_count(), static_cast<int>(rows.size()));
  for (int r = 1; r <= grid.row_count(); ++r)
    for (int c = 1; c <= grid.column_count(); ++c)
      EXPECT_EQ(grid.cell_text(r, c), rows[size_t(r - 1)][size_t(c - 1)]) << "row " << r << " column " << c;
  EXPECT_EQ(grid.cell(2, 2), Value(day));
  EXPECT_EQ(grid.cell(3, 5), Value(1500));
}

}  // namespace
}  // namespace dz::window
