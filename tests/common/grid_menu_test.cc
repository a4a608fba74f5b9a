#include "common/grid_menu.h"

#include <gtest/gtest.h>

#include "common/grid_sort.h"
#include "common/row_text.h"
#include "tests/window/kit_fixture.h"

namespace dz {
namespace {

using window::BoxIcon;
using window::Row;
using Texts = std::vector<std::string>;

// The order browser's grid: order, date, customer code, name, amount and
// served state.
class GridMenu : public window::KitTest {
 protected:
  GridMenu() {
    window::Form& form = kit.define_window("WinBRvsl1", window::WindowKind::Main);
    window::Grid& grid = form.add_grid("GR_Dazazud", {10, 10, 600, 300});
    grid.add_column({.header = "Vorsal"});
    grid.add_column({.header = "Fecha", .kind = window::ColumnKind::Date});
    grid.add_column({.header = "Codigo", .kind = window::ColumnKind::Number});
    grid.add_column({.header = "Cliente"});
    grid.add_column({.header = "Importe", .kind = window::ColumnKind::Masked,
                     .mask = "9,999,999.99"});
    grid.add_column({.header = "Servido", .kind = window::ColumnKind::List,
                     .items = {"Pendiente", "Parcial", "Servido"}});
    // The definition is closed and the window activated here, so a test starts with a grid that is
    // ready but empty.
    form.end_definition();
    form.activate();
  }

  window::Grid& grid() { return kit.form("WinBRvsl1").grid("GR_Dazazud"); }
  void add(const std::string& order, Date date, double customer, const std::string& name,
           double amount, int served) {
    grid().add_row({order, date, customer, name, amount, served});
  }
  void menu(std::string_view action, int column = 0) {
    MENU_GRID(kit, "WinBRvsl1", "GR_Dazazud", action, column);
  }
  Texts column_texts(int column) {
    Texts texts;
    for (int r = 1; r <= grid().row_count(); ++r) texts.push_back(grid().cell_text(r, column));
    return texts;
  }
  // Later tests compare the clipboard with this text, so its exact form is fixed by literals in
  // the first test.
  std::string row_text(int row) { return TEXTOARRAY(grid_row(grid(), row)); }
  const window::MessageBox& last_box() { return script.boxes().back(); }

  static Date d(int year, int month, int day) { return Date::from_ymd(year, month, day); }
};

TEST_F(GridMenu, ARowTextIsEachCellsTextWithATabBetween) {
  add("123-A", d(2013, 2, 5), 1234, "GARCIA", 1500, 3);
  add("7-B", Date(), -12.5, "  LOPEZ  ", -0.5, 0);
  // On screen the amount follows the mask with Spanish separators, but the row text has a plain
  // point: 1500.00. A list cell gives its item number, right-aligned in ten characters, rather
  // than the item's name, and an empty date keeps its dashes.
  EXPECT_EQ(grid().cell_text(1, 5), "    1.500,00");
  EXPECT_EQ(row_text(1), "123-A\t05-02-2013\t1234\tGARCIA\t1500.00\t         3");
  EXPECT_EQ(row_text(2), "7-B\t  -  -    \t-12.5\t  LOPEZ  \t-0.50\t         0");
  // Logical values become Si and No, and an empty value leaves nothing between its tabs.
  EXPECT_EQ(TEXTOARRAY({{Value(true)}, {Value(false)}, {Value()}, {Value(2.0), 0, true}}),
            "Si\tNo\t\t         2");
  EXPECT_EQ(TEXTOARRAY({}), "");
}

TEST_F(GridMenu, CopyingPutsOneRowWithoutLineEndOrEveryRowEndedByCrLf) {
  add("123-A", d(2013, 2, 5), 1234, "GARCIA", 1500, 3);
  add("124-A", d(2013, 2, 6), 7, "PEREZ", 20.25, 1);
  add("125-A", Date(), 8, "RUIZ", 0, 0);
  grid().set_value(1);

  script.answer_box(true);
  menu("CopiarRegistro");
  EXPECT_EQ(last_box().text, "Desea copiar el registro activo al portapapeles");
  EXPECT_EQ(last_box().icon, BoxIcon::Question);
  EXPECT_EQ(last_box().title, "");
  EXPECT_EQ(kit.clipboard_text(), "123-A\t05-02-2013\t1234\tGARCIA\t1500.00\t         3");

  bool busy_meanwhile = false;
  // The busy window is gone once the call returns, so its caption is read from the hook that runs
  // while events are processed; the flag keeps the result of the last such call.
  script.on_pending([&] {
    busy_meanwhile = kit.form("WinEspera2").label("lblMensajes").caption() ==
                     "Copiando tabla al portapapeles";
  });
  const int pending = script.pending_processed();
  script.answer_box(true);
  menu("COPIARTABLA");
  EXPECT_EQ(last_box().text, "Desea copiar la tabla al portapapeles");
  // The last row ends with CR LF too, unlike the single row copied above.
  EXPECT_EQ(kit.clipboard_text(), row_text(1) + "\r\n" + row_text(2) + "\r\n" + row_text(3) + "\r\n");
  EXPECT_TRUE(busy_meanwhile);
  EXPECT_FALSE(kit.exists("WinEspera2"));
  EXPECT_EQ(script.pending_processed() - pending, 2 + 3);  // the busy window's two, one a row

  // A known text is put there first, so that a refused copy can be seen to leave it alone.
  kit.set_clipboard_text("antes");
  script.answer_box(false);
  menu("CopiarTabla");
  EXPECT_EQ(kit.clipboard_text(), "antes");
}

TEST_F(GridMenu, EveryActionButTheMenuNeedsRowsAndASelectedRow) {
  // "Otra" is not an action the menu offers, yet it gives the same boxes: rows and selection are
  // checked before the action is looked at.
  const Texts actions = {"Nuevo", "Duplicar", "Eliminar", "CopiarRegistro", "CopiarTabla",
                         "Ordenar", "Otra"};
  for (const std::string& action : actions) {
    script.clear_boxes();
    menu(action, 2);
    ASSERT_EQ(script.boxes().size(), 1u) << action;
    EXPECT_EQ(last_box().text, "La tabla no tiene regitros");
    EXPECT_EQ(last_box().title, "Stop");
    EXPECT_EQ(last_box().icon, BoxIcon::Stop);
  }
  // With a row present but none selected, the first check passes and the second one answers.
  add("123-A", d(2013, 2, 5), 1234, "GARCIA", 1500, 3);
  kit.set_clipboard_text("antes");
  for (const std::string& action : actions) {
    script.clear_boxes();
    menu(action, 2);
    ASSERT_EQ(script.boxes().size(), 1u) << action;
    EXPECT_EQ(last_box().text, "No se ha seleccionado ningun registro");
    EXPECT_EQ(last_box().title, "Stop");
  }
  EXPECT_EQ(kit.clipboard_text(), "antes");
  EXPECT_EQ(grid().row_count(), 1);

  script.clear_boxes();
  // A window or grid name that does not exist ends the call quietly, without a box.
  MENU_GRID(kit, "WinNinguna", "GR_Dazazud", "CopiarTabla");
  MENU_GRID(kit, "WinBRvsl1", "GR_Ninguno", "CopiarTabla");
  EXPECT_TRUE(script.boxes().empty());
}

TEST_F(GridMenu, TheMenuHoldsTheItemsOfItsOptionsAndTheyRunTheirActions) {
  MENU_GRID(kit, "WinBRvsl1", "GR_Dazazud", "menu", 0, {"COPREGPP", "coptabpp"});
  const auto captions = [&] {
    Texts texts;
    for (const window::MenuItem& item : grid().context_menu()) texts.push_back(item.caption);
    return texts;
  };
  EXPECT_EQ(captions(), (Texts{"Copiar registro", "Copiar tabla"}));

  kit.define_window("WinBRcod1", window::WindowKind::Child).add_grid("GR_Codigos", {});
  MENU_GRID(kit, "WinBRcod1", "GR_Codigos", "MENU");
  Texts all;
  for (const window::MenuItem& item : kit.form("WinBRcod1").grid("GR_Codigos").context_menu())
    all.push_back(item.caption);
  EXPECT_EQ(all, (Texts{"Duplicar", "Eliminar", "", "Copiar registro", "Copiar tabla"}));

  add("123-A", d(2013, 2, 5), 1234, "GARCIA", 1500, 3);
  grid().set_value(1);
  script.answer_box(true);
  EXPECT_TRUE(script.menu_item(kit.form("WinBRvsl1"), "GR_Dazazud", "Copiar registro"));
  EXPECT_EQ(kit.clipboard_text(), row_text(1));
  MENU_GRID(kit, "WinBRvsl1", "GR_Dazazud", "MENU", 0, {"COPREGPP", "COPTABPP"});
  EXPECT_EQ(captions(), (Texts{"Copiar registro", "Copiar tabla"})) << "a second MENU starts anew";
  MENU_GRID(kit, "WinBRvsl1", "GR_Dazazud", "MENU", 0, {"COPTABPP"});
  EXPECT_EQ(captions(), (Texts{"Copiar tabla"}));
}

TEST_F(GridMenu, NewDuplicateAndRemoveAskFirst) {
  add("123-A", d(2013, 2, 5), 1234, "GARCIA", 1500, 3);
  add("124-A", d(2013, 2, 6), 7, "PEREZ", 20.25, 1);
  grid().set_value(1);

  // Three refusals in a row must leave both the rows and the selection as they were.
  script.answer_box(false);
  menu("Duplicar");
  script.answer_box(false);
  menu("Eliminar");
  script.answer_box(false);
  menu("Nuevo");
  EXPECT_EQ(grid().row_count(), 2);
  EXPECT_EQ(grid().value(), 1);

  script.answer_box(true);
  menu("Duplicar");
  EXPECT_EQ(last_box().text, "Desea duplicar el registro activo");
  ASSERT_EQ(grid().row_count(), 3);
  // The duplicate goes to the end, not beside its source, and becomes the selected row.
  EXPECT_EQ(grid().value(), 3);
  EXPECT_EQ(row_text(3), row_text(1));

  script.answer_box(true);
  menu("NUEVO");
  EXPECT_EQ(last_box().text, "Desea a\xF1" "adir un registro en blanco");
  ASSERT_EQ(grid().row_count(), 4);
  EXPECT_EQ(grid().value(), 4);
  for (int c = 1; c <= grid().column_count(); ++c) EXPECT_EQ(grid().cell_text(4, c), "") << c;

  grid().set_value(2);
  script.answer_box(true);
  menu("eliminar");
  EXPECT_EQ(last_box().text, "Desea eliminar el registro activo");
  ASSERT_EQ(grid().row_count(), 3);
  // Row 2 was 124-A, so the original, its duplicate and the blank row remain.
  EXPECT_EQ(column_texts(1), (Texts{"123-A", "123-A", ""}));
}

TEST_F(GridMenu, SortingTextsIgnoresCaseAndPutsAPrefixFirst) {
  add("1-A", d(2013, 1, 1), 1, "GARCIA B", 10, 1);
  add("2-A", d(2013, 1, 2), 2, "\xD1" "ANDU", 10, 1);
  add("3-A", d(2013, 1, 3), 3, "garcia", 10, 1);
  add("4-A", d(2013, 1, 4), 4, "NAVARRO", 10, 1);
  add("5-A", d(2013, 1, 5), 5, "GARCIA", 10, 1);
  add("6-A", d(2013, 1, 6), 6, "abad", 10, 1);
  grid().set_value(4);

  bool busy_meanwhile = false;
  script.on_pending([&] {
    busy_meanwhile = kit.form("WinEspera2").label("lblMensajes").caption() ==
                     "Ordenando la tabla por Cliente";
  });
  menu("ORDENAR", 4);
  EXPECT_TRUE(busy_meanwhile);
  EXPECT_FALSE(kit.exists("WinEspera2"));
  const Texts names = column_texts(4);
  EXPECT_EQ(names[0], "abad");
  // The two names differ in case alone and so compare equal; either order is accepted.
  EXPECT_TRUE((names[1] == "garcia" && names[2] == "GARCIA") ||
              (names[1] == "GARCIA" && names[2] == "garcia"));
  // The prefix GARCIA sorts before the longer name, and the N with tilde follows plain N, which
  // puts that name after NAVARRO.
  EXPECT_EQ((Texts{names.begin() + 3, names.end()}),
            (Texts{"GARCIA B", "NAVARRO", "\xD1" "ANDU"}));
  EXPECT_EQ(grid().value(), 5);  // NAVARRO, selected before the sort
  EXPECT_EQ(grid().cell_text(5, 1), "4-A");
}

TEST_F(GridMenu, SortingNumbersGoesByValueAndDatesPutTheEmptyDateFirst) {
  add("1-A", d(2013, 3, 1), 10, "A", 1500, 2);
  add("2-A", Date(), 9, "B", 200, 3);
  add("3-A", d(2012, 12, 31), 100, "C", -3, 1);
  grid().set_value(1);

  // By value -3 comes before 200 and 1500. Column 3 below shows the difference from text order, in
  // which 10 and 100 would precede 9.
  menu("Ordenar", 5);
  EXPECT_EQ(column_texts(1), (Texts{"3-A", "2-A", "1-A"}));
  EXPECT_EQ(grid().value(), 3);
  menu("Ordenar", 3);
  EXPECT_EQ(column_texts(1), (Texts{"2-A", "1-A", "3-A"}));
  menu("Ordenar", 2);
  EXPECT_EQ(column_texts(1), (Texts{"2-A", "3-A", "1-A"}));
  // List cells sort by item number, 1 Pendiente, 2 Parcial, 3 Servido; by name Parcial would come
  // first.
  menu("Ordenar", 6);
  EXPECT_EQ(column_texts(6), (Texts{"Pendiente", "Parcial", "Servido"}));
  // The selection has followed order 1-A through all four sorts, from row 1 to row 2.
  EXPECT_EQ(grid().value(), 2);
  EXPECT_EQ(grid().cell_text(2, 1), "1-A");
  EXPECT_TRUE(script.boxes().empty());
}

TEST_F(GridMenu, AfterASortTheFirstOfIdenticalRowsIsSelected) {
  add("9-A", d(2013, 1, 1), 1, "ZAPATA", 10, 1);
  add("1-A", d(2013, 1, 1), 1, "MORA", 10, 1);
  add("9-A", d(2013, 1, 1), 1, "ZAPATA", 10, 1);
  add("5-A", d(2013, 1, 1), 1, "ABAD", 10, 1);
  // Row 3 is the second of two identical rows. The sort puts the pair at 3 and 4, and the
  // selection lands on the first match, 3, because equal contents cannot tell one from the other.
  grid().set_value(3);
  menu("Ordenar", 1);
  EXPECT_EQ(column_texts(1), (Texts{"1-A", "5-A", "9-A", "9-A"}));
  EXPECT_EQ(grid().value(), 3);
}

// Keys alike in their first eight bytes, bytes above 127, a key that starts
// a longer one, equal keys (which keep their order) and the empty key.
TEST_F(GridMenu, SortingByTextKeysGoesByteByByte) {
  const Texts names = {"ABCDEFGHZ", "\xD1" "ANDU", "ABCDEFGHA", "ABC", "ZETA", "ABCDEFGH",
                       "ABC\x01", "", "ZETA", "ABCDEFGHA"};
  for (size_t i = 0; i < names.size(); ++i) add(std::to_string(i + 1) + "-A", d(2013, 1, 1), 1, names[i], 10, 1);
  grid().set_value(5);  // the first ZETA
  sort_grid_rows_by_text(kit, grid(), 4, [this](int row) { return grid().cell_text(row, 4); });
  EXPECT_EQ(column_texts(4), (Texts{"", "ABC", "ABC\x01", "ABCDEFGH", "ABCDEFGHA", "ABCDEFGHA", "ABCDEFGHZ",
                                    "ZETA", "ZETA", "\xD1" "ANDU"}));
  EXPECT_EQ(column_texts(1), (Texts{"8-A", "4-A", "7-A", "6-A", "3-A", "10-A", "1-A", "5-A", "9-A", "2-A"}));
  EXPECT_EQ(grid().value(), 8);
  EXPECT_FALSE(kit.exists("WinEspera2"));
}

// Many rows on few keys take the other way to their order: the same one,
// rows of one key in the order they had.
TEST_F(GridMenu, SortingRowsThatShareFewKeysKeepsEachKeysRowsInOrder) {
  const Texts names = {"ZETA", "ABC", "\xD1" "ANDU", "ABC\x01"};
  for (int i = 1; i <= 40; ++i) add(std::to_string(i) + "-A", d(2013, 1, 1), 1, names[size_t(i % 4)], 10, 1);
  grid().set_value(7);
  sort_grid_rows_by_text(kit, grid(), 4, [this](int row) { return grid().cell_text(row, 4); });
  Texts expected_names, expected_labels;
  for (const char* name : {"ABC", "ABC\x01", "ZETA", "\xD1" "ANDU"}) {
    for (int i = 1; i <= 40; ++i) {
      if (names[size_t(i % 4)] != name) continue;
      expected_names.push_back(name);
      expected_labels.push_back(std::to_string(i) + "-A");
    }
  }
  EXPECT_EQ(column_texts(4), expected_names);
  EXPECT_EQ(column_texts(1), expected_labels);
  EXPECT_EQ(grid().cell_text(grid().value(), 1), "7-A");
}

TEST_F(GridMenu, AColumnThatCannotBeSortedLeavesTheRows) {
  add("2-A", d(2013, 1, 1), 1, "B", 10, 1);
  add("1-A", d(2013, 1, 1), 1, "A", 10, 1);
  grid().set_value(1);
  // The grid has six columns, so 9 names none of them; the refusal shows a box, keeps the row
  // order and leaves no busy window behind.
  menu("Ordenar", 9);
  EXPECT_EQ(last_box().text, "Esta columna no se puede ordenar");
  EXPECT_EQ(last_box().title, "Stop");
  EXPECT_EQ(column_texts(1), (Texts{"2-A", "1-A"}));
  EXPECT_FALSE(kit.exists("WinEspera2"));
}

}  // namespace
}  // namespace dz
