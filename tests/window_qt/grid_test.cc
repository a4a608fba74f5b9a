// The grid on the Qt backend: cells, colours and headers through the table
// model, and in-place editing through the real line editor with the kit's
// checks in their order.
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include "qt_fixture.h"

namespace dz::window {
namespace {

// Edits one six-column grid through its real Qt table and compares cells, colours and the order of
// the edit checks. The fixture shows the form, then keeps the table and the line editor found
// inside its viewport, which the tests use for every cell. A check-before decides whether a cell
// opens; a check-after sees the typed value before it is stored and can keep the editor open. Both
// write to the shared log, so an expected log is the full path of an edit.
GridColumn masked(std::string header, std::string mask, int width = 90) {
  return GridColumn{.header = std::move(header), .width = width, .alignment = Align::Right,
                    .kind = ColumnKind::Masked, .mask = std::move(mask)};
}

// Order lines: code (no editing), description, units (total follows),
// total (no editing), hidden cost, hidden keep/leave-out mark.
class GridTest : public QtKitTest {
 protected:
  // The form, grid and box have initialisers at their declarations, so they exist before this body
  // runs. The table and editor are looked up last, once the form is shown.
  GridTest() {
    GridColumn code{.header = "Codigo", .width = 90};
    code.check_before = [this](int, int, const Value&) { return before(1, false); };
    code.on_header_click = [this] { log.push_back("header 1"); };
    GridColumn text{.header = "Concepto", .width = 250};
    text.check_before = [this](int, int, const Value&) { return before(2, true); };
    text.check_after = [this](int row, int column, const Value& v) {
      // Text is logged in quotes so that trailing spaces stay visible in the expected logs.
      return after(row, column, "\"" + v.text() + "\"");
    };
    GridColumn units = masked("Unidad", "9,999,999,999.99");
    units.check_before = [this](int, int, const Value&) { return before(3, true); };
    units.check_after = [this](int row, int column, const Value& v) {
      // Writes to another cell while the edit is still being checked, so storing the typed value
      // afterwards must not undo it: 3.5 units leave 7 in the total.
      grid.set_cell(row, 4, v.number() * 2);  // the total follows the units
      return after(row, column, std::to_string(v.number()));
    };
    GridColumn total = masked("Total", "9,999,999,999.99");
    total.check_before = [this](int, int, const Value&) { return before(4, false); };
    total.font_color = [](const Row& r, int) {
      // Cells of a Row count from 0, so r[3] is the total itself: blue at zero, red otherwise.
      return r[3].number() == 0 ? rgb(0, 0, 255) : rgb(255, 0, 0);
    };
    // Width 0 hides this column, but its check-before accepts, so walking with Enter must still
    // open an editor for it.
    GridColumn cost = masked("Coste", "999,999,999.9999", 0);
    cost.check_before = [this](int, int, const Value&) { return before(5, true); };
    cost.check_after = [this](int row, int column, const Value& v) {
      return after(row, column, std::to_string(v.number()));
    };
    GridColumn mark{.header = "Eliminar", .width = 0, .kind = ColumnKind::List,
                    .items = {"No", "Si"}};
    mark.check_before = [this](int, int, const Value&) { return before(6, false); };
    for (GridColumn* c : {&code, &text, &units, &total, &cost, &mark}) grid.add_column(*c);
    grid.set_background_rule([](const Row& r, int) {
      // r[5] is the sixth column, the hidden mark; 2 stands for its second item, "Si", and paints
      // the row red.
      return r[5].number() == 2 ? rgb(255, 0, 0) : rgb(255, 255, 255);
    });
    grid.add_menu_item("A\xF1" "adir linea", [this] { log.push_back("menu add"); });
    grid.add_menu_separator();
    grid.add_menu_item("Copiar tabla", [this] { log.push_back("menu copy"); });
    // Units of 12.345 have more decimals than the mask shows, so the tests can tell the stored
    // number from its displayed form, 12,35.
    grid.add_row({"ART-1", "Tornillos", 12.345, 24.69, 1.5, 1});
    // Zero and empty cells with mark 2 give the other branch of both colour rules: a blue total on
    // a red row.
    grid.add_row({"+", "", 0, 0, 0, 2});
    show(form);
    table = widget<QTableView>(grid);
    editor = table->viewport()->findChild<QLineEdit*>();
  }

  // Logs first and then answers, so a refused cell leaves a trace too and the logs show which
  // columns a walk passed over.
  bool before(int column, bool opens) {
    log.push_back("before " + std::to_string(column));
    return opens;
  }
  bool after(int row, int column, const std::string& value) {
    // Reads the cell from the grid and not from the editor, which proves that the old value is
    // still stored while the check runs.
    log.push_back("after " + std::to_string(column) + " " + value + " old \"" +
                  grid.cell_text(row, column) + "\"");
    return !refuse_after;
  }

  // The kit counts rows and columns from 1 and Qt from 0, so kit cell (1, 3) is model index (0,
  // 2).
  QModelIndex cell(int row, int column) const { return table->model()->index(row - 1, column - 1); }
  void double_click(int row, int column) {
    // The base class is named because this two-number overload hides the inherited helper.
    QtKitTest::double_click(table->viewport(), table->visualRect(cell(row, column)).center());
  }
  void type(const char* text) {
    // Selecting everything first makes the typed text replace the old value instead of adding to
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
  }

  // The form must stay declared before the grid and the box, whose initialisers use it and run in
  // declaration order.
  Form& form = kit.define_window("WinVslDat", WindowKind::Child);
  Grid& grid = form.add_grid("GR_Vorsal", {10, 190, 830, 250});
  TextBox& box = form.add_text("T_Contacto", {400, 160, 250, 24});
  QTableView* table = nullptr;
  QLineEdit* editor = nullptr;
  bool refuse_after = false;
};

TEST_F(GridTest, TheModelShowsTheCellsColoursAndColumns) {
  const QAbstractItemModel& model = *table->model();
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.columnCount(), 6);
  // The text is padded to the 16 characters of the mask "9,999,999,999.99", with a comma for the
  // decimals and 12.345 rounded to 12,35.
  EXPECT_EQ(model.data(cell(1, 3)).toString(), "           12,35");
  EXPECT_EQ(model.data(cell(2, 6)).toString(), "Si");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Concepto");
  EXPECT_EQ(model.data(cell(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
  EXPECT_EQ(model.data(cell(2, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(model.data(cell(1, 4), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(model.data(cell(2, 4), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  // A column without a colour callback gives an invalid value, which leaves the choice to the
  // view's palette.
  EXPECT_FALSE(model.data(cell(1, 2), Qt::ForegroundRole).isValid());
  EXPECT_TRUE(model.data(cell(1, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
  // Qt column 4 is the kit's column 5, the cost with width 0.
  EXPECT_TRUE(table->isColumnHidden(4));
  EXPECT_EQ(table->columnWidth(1), 250);
  EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);

  // Rows added, changed and removed by the program.
  grid.add_row({"ART-2", "Tuercas", 1, 2, 0, 1});
  // Changing the mark from 2 to 1 must recolour the whole row, though only a hidden cell was
  // touched.
  grid.set_cell(2, 6, 1);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(cell(3, 2)).toString(), "Tuercas");
  EXPECT_EQ(model.data(cell(2, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
  grid.set_value(3);
  EXPECT_EQ(table->selectionModel()->selectedRows().front().row(), 2);
  grid.delete_row(1);
  EXPECT_EQ(model.rowCount(), 2);
  // Deleting the first row moves the others up, so the "+" row is now row 1.
  EXPECT_EQ(model.data(cell(1, 1)).toString(), "+");
  grid.delete_all_rows();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
}

TEST_F(GridTest, AReadOnlyGridTakesADoubleClickAnywhereOnTheList) {
  grid.set_editable(false);
  grid.on_double_click([this] { log.push_back("pick " + std::to_string(grid.value())); });
  double_click(2, 2);
  // A point 5 pixels above the bottom edge of the viewport, below the two short rows, where no
  // cell lies.
  const QPoint below_the_rows(20, table->viewport()->height() - 5);
  QtKitTest::double_click(table->viewport(), below_the_rows);
  grid.delete_all_rows();
  QtKitTest::double_click(table->viewport(), below_the_rows);
  EXPECT_FALSE(editor->isVisible());
  // The click on empty space keeps row 2 selected, hence the second "pick 2"; with no rows left
  // the handler still runs and reads 0.
  EXPECT_EQ(log, (std::vector<std::string>{"pick 2", "pick 2", "pick 0"}));
}

TEST_F(GridTest, TheFirstDownInAGridWithoutSelectionChoosesTheFirstRow) {
  box.set_focus();
  // The box was created after the grid, so Tab wraps round to the table.
  QTest::keyClick(widget(box), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), table);
  // Getting the focus by keyboard selects nothing, so the next Down must land on row 1 and not
  // skip to row 2.
  EXPECT_EQ(grid.value(), 0);
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(grid.value(), 1);
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(grid.value(), 2);
}

TEST_F(GridTest, ClicksSelectRowsAndHeadersClickAndMove) {
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell(2, 2)).center());
  EXPECT_EQ(grid.value(), 2);
  QTest::keyClick(table, Qt::Key_Up);
  EXPECT_EQ(grid.value(), 1);

  QHeaderView* header = table->horizontalHeader();
  // Ten pixels into the section keeps the click away from its edge, where Qt would start a resize
  // instead.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
  EXPECT_EQ(log, std::vector<std::string>{"header 1"});
  // The context menu shows the kit's items; the one chosen runs.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), utf8("A\xC3\xB1" "adir linea"));
    EXPECT_TRUE(items[1]->isSeparator());
    menu->setActiveAction(items[2]);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  const QPoint at = table->visualRect(cell(1, 2)).center();
  // The event is built by hand because a simulated right click alone doesn't produce a context
  // menu event; it needs the position in both viewport and screen coordinates.
  QContextMenuEvent right_click(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
  QApplication::sendEvent(table->viewport(), &right_click);
  EXPECT_EQ(log.back(), "menu copy");

  header->moveSection(0, 2);  // as a header drag does
  // Moving the first section to the third place turns 1, 2, 3 into 2, 3, 1; only the order on
  // screen changes.
  EXPECT_EQ(grid.shown_order(), (std::vector<int>{2, 3, 1, 4, 5, 6}));
  EXPECT_EQ(grid.cell_text(1, 1), "ART-1");  // columns keep their numbers
}

TEST_F(GridTest, ADoubleClickedCellIsEditedThroughTheChecks) {
  double_click(1, 3);
  EXPECT_EQ(grid.value(), 1);
  ASSERT_TRUE(editor->isVisible());
  // The editor drops the padding that the cell shows but keeps the mask's rounding.
  EXPECT_EQ(editor->text(), "12,35");
  EXPECT_TRUE(editor->geometry().contains(table->visualRect(cell(1, 3))));
  EXPECT_EQ(editor->width(), 90);
  editor->selectAll();
  QTest::keyClicks(editor, "3a,5x");  // what does not fit the mask is refused
  // The letters a and x are refused one key at a time, and the digits and comma around them are
  // kept.
  EXPECT_EQ(editor->text(), "3,5");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  // The check-after sees the old cell; then the new value is stored, and the
  // cell the check changed is kept.
  EXPECT_EQ(log, (std::vector<std::string>{"before 3", "after 3 3.500000 old \"           12,35\""}));
  EXPECT_DOUBLE_EQ(grid.cell(1, 3).number(), 3.5);
  // The total was written by the check-after of the units, as 3.5 times 2.
  EXPECT_DOUBLE_EQ(grid.cell(1, 4).number(), 7);
  EXPECT_EQ(table->model()->data(cell(1, 3)).toString(), "            3,50");

  // A cell whose check-before refuses opens no editor.
  log.clear();
  double_click(1, 1);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(log, std::vector<std::string>{"before 1"});

  // A refusing check-after leaves the editor open; Escape stores nothing.
  log.clear();
  refuse_after = true;
  double_click(1, 2);
  type("Tuercas  ");
  EXPECT_TRUE(editor->isVisible());
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(grid.cell_text(1, 2), "Tornillos");
  // There is one "after" entry only: Escape closes the editor without running the check again.
  EXPECT_EQ(log, (std::vector<std::string>{"before 2", "after 2 \"Tuercas  \" old \"Tornillos\""}));

  // Moving the focus elsewhere stores what was typed.
  refuse_after = false;
  double_click(2, 2);
  editor->selectAll();
  QTest::keyClicks(editor, "Portes");
  QTest::mouseClick(widget(box), Qt::LeftButton);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(grid.cell_text(2, 2), "Portes");
  EXPECT_EQ(QApplication::focusWidget(), widget(box));
}

TEST_F(GridTest, EnterWalksTheRowsColumnsAndEscapeEndsTheWalk) {
  // The shown columns fill the view, as on the order form.
  table->setColumnWidth(1, table->viewport()->width() - 3 * 90 - 10);
  grid.set_value(1);
  grid.set_focus();
  // Enter tries the columns from the first: the code refuses, so the editor opens on the text in
  // column 2.
  QTest::keyClick(table, Qt::Key_Return);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text(), "Tornillos");
  type("Tornillos 24x");
  // Return stored the text and moved the same editor on to the units, so it already shows their
  // value.
  EXPECT_EQ(editor->text(), "12,35");
  type("10");
  // The hidden cost column is reached too, in an editor of its own width
  // inside the view.
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text(), "1,5000");
  EXPECT_GE(editor->width(), 40);
  EXPECT_TRUE(table->viewport()->rect().contains(editor->geometry()));
  type("2,25");
  EXPECT_FALSE(editor->isVisible());
  // Columns 1, 4 and 6 appear with "before" only, since they refuse and are passed over; after the
  // last one the walk ends and the editor closes.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "before 1", "before 2", "after 2 \"Tornillos 24x\" old \"Tornillos\"",
                     "before 3", "after 3 10.000000 old \"           12,35\"", "before 4",
                     "before 5", "after 5 2.250000 old \"          1,5000\"", "before 6"}));
  EXPECT_DOUBLE_EQ(grid.cell(1, 5).number(), 2.25);

  // Escape ends a walk; the next Enter on the row goes on where it ended.
  log.clear();
  // The previous walk reached the end of the row, so this one starts again at column 1.
  QTest::keyClick(table, Qt::Key_Return);
  type("Arandelas");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(editor->text(), "10,00");
  QTest::keyClick(editor, Qt::Key_Escape);
  // "before 3" comes twice: once when the walk reaches the units and Escape ends it, and once when
  // the next Enter resumes at that column. Neither Escape leaves an "after" entry.
  EXPECT_EQ(log, (std::vector<std::string>{"before 1", "before 2",
                                           "after 2 \"Arandelas\" old \"Tornillos 24x\"",
                                           "before 3", "before 3"}));

  // A disabled grid takes no edits.
  grid.set_enabled(false);
  EXPECT_FALSE(table->isEnabled());
  // Cleared after disabling, so an empty log below shows that not even a check-before ran.
  log.clear();
  double_click(1, 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(GridTest, TheWalkChecksAValueTypedEqualToTheCellButPassesACellLeftUntouched) {
  grid.set_value(1);
  grid.set_focus();
  QTest::keyClick(table, Qt::Key_Return);
  ASSERT_EQ(editor->text(), "Tornillos");
  QTest::keyClick(editor, Qt::Key_Return);  // nothing typed
  ASSERT_EQ(editor->text(), "12,35");
  type("12,35");                            // typed as the cell shows it
  ASSERT_EQ(editor->text(), "1,5000");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"before 1", "before 2", "before 3",
                                           "after 3 12.350000 old \"           12,35\"",
                                           "before 4", "before 5", "before 6"}));
}

TEST_F(GridTest, TheKeypadDecimalKeyTypesTheDecimalCommaInANumberCell) {
  // The keypad's key gives "." or "," by the keyboard layout.
  for (const Qt::Key keypad_decimal : {Qt::Key_Period, Qt::Key_Comma}) {
    double_click(1, 3);
    editor->selectAll();
    QTest::keyClicks(editor, "12");
    QTest::keyClick(editor, keypad_decimal, Qt::KeypadModifier);
    QTest::keyClicks(editor, "5");
    EXPECT_EQ(editor->text(), "12,5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(grid.cell(1, 3).number(), 12.5);
  }
  // The main keyboard's "." stays the thousands dot.
  double_click(1, 3);
  type("1.500");
  EXPECT_DOUBLE_EQ(grid.cell(1, 3).number(), 1500);
}

}  // namespace
}  // namespace dz::window
