#include "history/order_browser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "tests/history/history_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz {
namespace {

// One-based column positions, used both to read cells and to say which header is clicked, so a
// change in the grid's column order has to be repeated here.
constexpr int kLabel = 1, kDate = 2, kCode = 3, kName = 4, kAmount = 5, kServed = 6;

Date day(int year, int month, int d) { return Date::from_ymd(year, month, d); }

class OrderBrowserTest : public HistoryTest {
 protected:
  // Opens the browser on the caller's order for the caller's boxes (series
  // in T_Name, number in T_Key); `user` acts in the window, which is closed
  // by its close box afterwards unless the user picked.
  void run(const char* series, long number, const std::function<void(window::Form&)>& user) {
    // The callback has to be registered before BR_VSL1 is called, since that call returns after
    // the window has gone. The released() test keeps a form already closed by a pick from being
    // closed a second time.
    script.on_modal("WinBRvsl1", [&](window::Form& f) {
      user(f);
      if (!f.released()) script.close_box(f);
    });
    BR_VSL1(p, series, number, "WinCaller", "T_Name", "T_Key");
  }

  static window::Grid& list(window::Form& f) { return f.grid("GR_Dazazud"); }
  static std::vector<std::string> labels(window::Form& f) {
    std::vector<std::string> shown;
    for (int row = 1; row <= list(f).row_count(); ++row) shown.push_back(list(f).cell(row, kLabel).text());
    return shown;
  }
  // A grid value of 0 means that no row is selected. Rows count from 1, so that case is answered
  // with an empty string instead of reading a cell.
  static std::string selected_label(window::Form& f) {
    return list(f).value() == 0 ? "" : list(f).cell(list(f).value(), kLabel).text();
  }
  void select(window::Form& f, int row) { p.kit.input().select_row(list(f), row); }
  void sort(window::Form& f, int column) { script.header_click(f, "GR_Dazazud", column); }
  void search(window::Form& f, const char* text) { script.type_text(f, "T_BuscarNom", text); }
  void locate(window::Form& f) { script.click(f, "Bt_Localizar"); }
  std::string caller_series() const { return caller.text("T_Name").value(); }
  long caller_number() const { return caller.numeric("T_Key").value(); }
};

// Order A 7 has three lines but gives one row, with date, customer and discount taken from its
// first line. The products 0.999, 10 and 0 round to 1.00, 10.00 and 0.00, and 11.00 less the first
// line's 10% is 9.90; the 50% and the customer 99 on the later lines play no part.
TEST_F(OrderBrowserTest, ARowPerOrderWithItsNetAmountStateAndCustomer) {
  customers({{12, "GARCIA LOPEZ"}});
  lines({
      line("A", 7, day(2013, 2, 5), 12,
           {{"LINVSL", 1}, {"UNIDAD", 3}, {"PRECIO", 0.333}, {"DESCUENTO", 10}, {"UNIALB", 3}}),
      line("A", 7, day(2013, 2, 9), 99, {{"LINVSL", 2}, {"UNIDAD", 1}, {"PRECIO", 10}, {"DESCUENTO", 50}}),
      line("A", 7, day(2013, 2, 9), 99, {{"LINVSL", 3}, {"UNIDAD", 2}, {"PRECIO", 0}}),
      line("B", 3, day(2012, 1, 1), 99, {{"UNIDAD", 1}, {"PRECIO", 0.4}}),
  });
  run("A", 7, [&](window::Form& f) {
    EXPECT_EQ(f.title(), "Dazazud clientes");
    EXPECT_EQ(f.width(), 650);
    EXPECT_EQ(f.col(), (p.kit.desktop_size().width - 650) / 2);
    EXPECT_EQ(f.focused(), &f.control("T_BuscarNom"));
    const auto& menu = list(f).context_menu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, "Copiar registro");
    EXPECT_EQ(menu[1].caption, "Copiar tabla");

    ASSERT_EQ(labels(f), (std::vector<std::string>{"7-A", "3-B"}));
    // The header is the first line's; each product rounded, then the discount.
    EXPECT_EQ(list(f).cell(1, kDate), Value(day(2013, 2, 5)));
    EXPECT_EQ(list(f).cell(1, kCode), Value(12));
    EXPECT_EQ(list(f).cell(1, kName), Value("GARCIA LOPEZ"));
    EXPECT_EQ(list(f).cell(1, kAmount), Value(9.9));
    // The cell holds a number, while its text is a formatted version with a decimal comma; ltrim
    // drops the padding on the left.
    EXPECT_EQ(ltrim(list(f).cell_text(1, kAmount)), "9,90");
    // Of the order's 6 units 3 are in UNIALB, hence partly served; order B has none and shows as
    // pending.
    EXPECT_EQ(list(f).cell_text(1, kServed), "Parte");
    // A customer that is not stored: an empty name.
    EXPECT_EQ(list(f).cell(2, kName), Value(""));
    EXPECT_EQ(list(f).cell_text(2, kServed), "Pendiente");
    EXPECT_EQ(list(f).cell(2, kAmount), Value(0.4));
  });
  EXPECT_EQ(p.tables.area("DAZAZUD")->order(), 1);
  EXPECT_EQ(p.tables.area("CLIENTES")->order(), 1);
}

// Rounding is done line by line: 0.4 becomes 0 and 2.5 goes up to 3, so the total is 3 and not
// 2.9. The first test has the same 0.4 under its own year setting and keeps the decimals.
TEST_F(OrderBrowserTest, BeforeTwoThousandTwoLineAmountsRoundToWholePesetas) {
  lines({line("B", 3, day(2001, 1, 1), 0, {{"UNIDAD", 1}, {"PRECIO", 0.4}}),
         line("B", 3, day(2001, 1, 1), 0, {{"UNIDAD", 1}, {"PRECIO", 2.5}})});
  // Has to be set before run(), because the amounts are worked out while the list is being filled.
  p.settings.EJERANY = 2001;
  run("B", 3, [&](window::Form& f) { EXPECT_EQ(list(f).cell(1, kAmount), Value(3)); });
}

TEST_F(OrderBrowserTest, TheCallersOrderIsSelectedElseTheLastRow) {
  // Written out of key order: the list follows the key.
  lines({line("B", 1, day(2013, 1, 3), 0), line("A", 12, day(2013, 1, 2), 0),
         line("A", 5, day(2013, 1, 1), 0), line("A", 12, day(2013, 1, 2), 0)});
  struct Case {
    const char* series;
    long number;
    std::string selected;
  } cases[] = {
      {"A", 12, "12-A"}, {"A", 5, "5-A"}, {"B", 1, "1-B"},
      {"A", 0, "1-B"},   // a new order: the highest key
      {"a", 12, "1-B"},  // the series is compared exactly
      {"A ", 12, "1-B"}, {"A", 99, "1-B"},
  };
  for (const Case& c : cases) {
    run(c.series, c.number, [&](window::Form& f) {
      // The two lines of A 12 make a single row, and 5 stands before 12 because numbers are
      // compared as numbers within a series.
      EXPECT_EQ(labels(f), (std::vector<std::string>{"5-A", "12-A", "1-B"}));
      EXPECT_EQ(selected_label(f), c.selected) << c.series << c.number;
    });
  }
}

// The state comes from comparing UNIALB with UNIDAD: 5 of 5 is served, nothing of 5 is pending,
// and an order with no units at all gets state 0, whose text is empty.
TEST_F(OrderBrowserTest, ServedStateZeroShowsNothingAndSortsFirst) {
  lines({
      line("A", 1, day(2013, 1, 1), 0, {{"UNIDAD", 5}, {"UNIALB", 5}}),
      line("A", 2, day(2013, 1, 1), 0, {{"UNIDAD", 5}}),
      line("A", 3, day(2013, 1, 1), 0, {{"UNIDAD", 0}, {"UNIALB", 0}}),
  });
  run("A", 1, [&](window::Form& f) {
    EXPECT_EQ(list(f).cell_text(1, kServed), "Servido");
    EXPECT_EQ(list(f).cell_text(2, kServed), "Pendiente");
    EXPECT_EQ(list(f).cell_text(3, kServed), "");
    EXPECT_EQ(list(f).cell(3, kServed), Value(0));
    sort(f, kServed);
    EXPECT_EQ(labels(f), (std::vector<std::string>{"3-A", "2-A", "1-A"}));
    // The selection follows the order, not the row position: 1-A has moved from row 1 to row 3.
    EXPECT_EQ(selected_label(f), "1-A");
  });
}

TEST_F(OrderBrowserTest, OwnSortsByKeyByCodeAndDateByNameAndDate) {
  customers({{5, "ANA"}, {12, "ANA MARIA"}, {30, "ANABEL"}, {7, "BEATRIZ"}});
  lines({
      line("A", 9, day(2012, 6, 1), 5, {{"UNIDAD", 1}, {"PRECIO", 50}}),
      line("A", 10, day(2013, 1, 1), 12, {{"UNIDAD", 1}, {"PRECIO", 10}}),
      line("A", 11, day(2012, 1, 1), 5, {{"UNIDAD", 1}, {"PRECIO", 30}}),
      line("B", 2, day(2011, 1, 1), 30, {{"UNIDAD", 1}, {"PRECIO", 20}}),
      line("A", 100, day(2010, 1, 1), 7, {{"UNIDAD", 1}, {"PRECIO", 40}}),
  });
  run("A", 10, [&](window::Form& f) {
    // Series comes before number in the key, so 2-B is last although its number is the lowest.
    ASSERT_EQ(labels(f), (std::vector<std::string>{"9-A", "10-A", "11-A", "100-A", "2-B"}));
    sort(f, kCode);  // numeric: 5 before 7 before 12; one customer's orders by date
    EXPECT_EQ(labels(f), (std::vector<std::string>{"11-A", "9-A", "100-A", "10-A", "2-B"}));
    EXPECT_EQ(selected_label(f), "10-A");
    // This is the order obtained when the date's digits directly follow the trimmed name: after
    // "ANA", a blank sorts before a digit and a digit before the "B" of ANABEL. The two orders of
    // ANA then fall in date order, 11-A before 9-A.
    sort(f, kName);  // ANA MARIA before ANA, ANABEL after it
    EXPECT_EQ(labels(f), (std::vector<std::string>{"10-A", "11-A", "9-A", "2-B", "100-A"}));
    EXPECT_EQ(selected_label(f), "10-A");
    sort(f, kAmount);
    EXPECT_EQ(labels(f), (std::vector<std::string>{"10-A", "2-B", "11-A", "100-A", "9-A"}));
    sort(f, kLabel);  // back to series and number, the same order selected
    EXPECT_EQ(labels(f), (std::vector<std::string>{"9-A", "10-A", "11-A", "100-A", "2-B"}));
    EXPECT_EQ(selected_label(f), "10-A");
    EXPECT_EQ(p.kit.exists("WinEspera2"), false);
  });
  EXPECT_TRUE(boxes().empty());
}

TEST_F(OrderBrowserTest, SortingByNameIgnoresCaseAndFollowsTheSpanishOrder) {
  customers({{1, "nu\xF1" "ez"}, {2, "NUNEZ"}, {3, "\xC1lvarez"}, {4, "avila"}, {5, "ZAPATA"}, {6, "alvarez"}});
  lines({line("A", 1, day(2013, 1, 2), 1), line("A", 2, day(2013, 1, 1), 2), line("A", 3, day(2013, 1, 1), 3),
         line("A", 4, day(2013, 1, 1), 4), line("A", 5, day(2013, 1, 1), 5), line("A", 6, day(2012, 1, 1), 6),
         line("B", 7, day(2012, 1, 1), 3)});
  run("B", 7, [&](window::Form& f) {
    sort(f, kName);
    // Equal names by date; an accented vowel sorts after its plain letter
    // (so AVILA before \xC1LVAREZ), \xD1 after N.
    EXPECT_EQ(labels(f), (std::vector<std::string>{"6-A", "4-A", "7-B", "3-A", "2-A", "1-A", "5-A"}));
    EXPECT_EQ(selected_label(f), "7-B");
  });
}

TEST_F(OrderBrowserTest, SearchMovesToTheFirstNameFromTheText) {
  customers({{1, "ANA"}, {2, "BEATRIZ"}, {3, "GARCIA"}, {4, "ZOILO"}});
  lines({line("A", 1, day(2013, 1, 1), 3), line("A", 2, day(2013, 1, 1), 1),
         line("A", 3, day(2013, 1, 1), 4), line("A", 4, day(2013, 1, 1), 2)});
  run("A", 1, [&](window::Form& f) {
    // The search looks for the first name at or after the text, so the list is put in name order
    // first; by key the names would be GARCIA, ANA, ZOILO, BEATRIZ.
    sort(f, kName);  // ANA, BEATRIZ, GARCIA, ZOILO
    // The stored names are in capitals, so reaching GARCIA with a small letter shows that case is
    // ignored.
    search(f, "g");
    EXPECT_EQ(list(f).value(), 3);
    search(f, "ga");  // more letters go on from the row reached
    EXPECT_EQ(list(f).value(), 3);
    search(f, "b");  // one letter starts again at row 1
    EXPECT_EQ(list(f).value(), 2);
    search(f, "ZZ");  // nothing at or after it: the selection stays
    EXPECT_EQ(list(f).value(), 2);
  });
  EXPECT_TRUE(boxes().empty());
}

TEST_F(OrderBrowserTest, LocalizarFindsTheNextNameHoldingTheTextRoundTheList) {
  customers({{1, "GARCIA"}, {2, "LOPEZ"}, {3, "Bodegas Garrido"}});
  lines({line("A", 1, day(2013, 1, 1), 1), line("A", 2, day(2013, 1, 1), 2),
         line("A", 3, day(2013, 1, 1), 3)});
  run("A", 1, [&](window::Form& f) {
    search(f, "gar");
    // Typing can itself move the selection, so the starting row is fixed again here. The pass
    // begins after the selected row, which is why GARCIA in row 1 is passed over although it
    // matches, and the text is found inside "Bodegas Garrido" in row 3.
    select(f, 1);
    locate(f);
    EXPECT_EQ(list(f).value(), 3);
    locate(f);  // after the last row, on with the first
    EXPECT_EQ(list(f).value(), 1);
    EXPECT_TRUE(boxes().empty());
    search(f, "XYZ");
    locate(f);
    // A pass without a match leaves the selection where it was and reports through a box.
    EXPECT_EQ(list(f).value(), 1);
  });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "No se ha localizado ningun registro");
  EXPECT_EQ(boxes()[0].title, "Stop");
}

// The negative number matters: the label "-5-B" has two hyphens, so splitting it at the first one
// would not give back number and series.
TEST_F(OrderBrowserTest, ADoubleClickPicksSeriesAndNumberAndCloses) {
  customers({{1234, "GARCIA"}});
  lines({line("A", 123, day(2013, 2, 5), 1234, {{"UNIDAD", 3}, {"PRECIO", 500}, {"UNIALB", 3}}),
         line("B", -5, day(2013, 2, 5), 1234)});
  run("B", -5, [&](window::Form& f) {
    EXPECT_EQ(labels(f), (std::vector<std::string>{"123-A", "-5-B"}));
    select(f, 1);
    test.script.answer_box(true);
    script.menu_item(f, "GR_Dazazud", "Copiar registro");
    // The copied record is separated by tabs and differs from the display: the amount has a
    // decimal point, and the served column gives the padded state number 3 instead of its text.
    EXPECT_EQ(p.kit.clipboard_text(), "123-A\t05-02-2013\t1234\tGARCIA\t1500.00\t         3");
    script.double_click(f, "GR_Dazazud");
    EXPECT_TRUE(f.released());
  });
  EXPECT_EQ(caller_series(), "A");
  EXPECT_EQ(caller_number(), 123);

  run("A", 123, [&](window::Form& f) {
    select(f, 2);
    script.double_click(f, "GR_Dazazud");
  });
  EXPECT_EQ(caller_series(), "B");
  EXPECT_EQ(caller_number(), -5);

  run("A", 123, [&](window::Form&) {});  // closed by its close box: nothing written
  EXPECT_EQ(caller_series(), "B");
  EXPECT_EQ(caller_number(), -5);
}

TEST_F(OrderBrowserTest, AnEmptyTableGivesAnEmptyListThatAnswersEveryAction) {
  lines({});
  run("A", 0, [&](window::Form& f) {
    EXPECT_EQ(list(f).row_count(), 0);
    EXPECT_EQ(list(f).value(), 0);
    search(f, "A");
    locate(f);
    sort(f, kDate);
    sort(f, kName);
    EXPECT_EQ(list(f).row_count(), 0);
    script.double_click(f, "GR_Dazazud");
  });
  // The two boxes come from the locate and the double click, in that order; the search and the
  // sorts on an empty list raise none.
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, "No se ha localizado ningun registro");
  EXPECT_EQ(boxes()[1].text, "La tabla no tiene regitros");
  EXPECT_EQ(caller_series(), "");
  EXPECT_EQ(caller_number(), 0);
}

TEST_F(OrderBrowserTest, TablesClosedByAnotherWindowWhileFillingAreOpenedAgain) {
  lines({line("A", 1, day(2013, 1, 1), 0), line("A", 1, day(2013, 1, 1), 0),
         line("A", 2, day(2013, 1, 1), 0), line("A", 3, day(2013, 1, 1), 0)});
  // Say the listing dialog was used meanwhile: every table closed.
  script.on_pending([&] {
    // Registering the closing from within a first callback puts it off to a later round of pending
    // events, so the tables disappear when the filling is already under way.
    script.on_pending([&] { p.tables.close_all(); });
  });
  run("A", 0, [&](window::Form& f) {
    // Each order still appears once, 1-A with its two lines included, so resuming after the
    // reopening neither repeats nor skips a row.
    EXPECT_EQ(labels(f), (std::vector<std::string>{"1-A", "2-A", "3-A"}));
  });
}

TEST_F(OrderBrowserTest, TheCustomersClosedOrMovedBetweenTwoOrdersStillNameEveryOrder) {
  customers({{1, "ANA"}, {2, "BEATRIZ"}, {3, "CARMEN"}});
  lines({line("A", 1, day(2013, 1, 1), 2), line("A", 1, day(2013, 1, 1), 2),
         line("A", 2, day(2013, 1, 1), 1), line("A", 3, day(2013, 1, 1), 3),
         line("A", 4, day(2013, 1, 1), 2)});
  // Another window closes every table after the first order, then moves the
  // customers' table to its natural order after the second.
  int looks = 0;
  std::function<void()> other_window = [&] {
    ++looks;
    if (looks == 3) p.tables.close_all();
    if (looks == 4) p.tables.area("CLIENTES")->set_order(0);
    if (looks < 6) script.on_pending(other_window);
  };
  script.on_pending(other_window);
  run("A", 0, [&](window::Form& f) {
    EXPECT_EQ(labels(f), (std::vector<std::string>{"1-A", "2-A", "3-A", "4-A"}));
    const std::vector<std::string> names = {"BEATRIZ", "ANA", "CARMEN", "BEATRIZ"};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(list(f).cell(row, kName), Value(names[row - 1])) << row;
  });
  EXPECT_EQ(p.tables.area("CLIENTES")->order(), 1);
}

TEST_F(OrderBrowserTest, ACustomerRenamedByAnotherWindowWhileFillingShowsItsNewNameFromThen) {
  customers({{1, "ANA"}, {2, "BEATRIZ"}});
  lines({line("A", 1, day(2013, 1, 1), 2), line("A", 2, day(2013, 1, 1), 1),
         line("A", 3, day(2013, 1, 1), 2), line("A", 4, day(2013, 1, 1), 2)});
  // Another window renames customer 2 after the first two orders were read.
  script.on_pending([&] {
    script.on_pending([&] {
      script.on_pending([&] {
        tables::Area* stored = p.tables.area("CLIENTES");
        ASSERT_TRUE(stored->seek(Value(2)));
        ASSERT_TRUE(stored->lock_record());
        stored->replace("CLIENTE", Value("BELEN"));
        stored->commit();
        stored->unlock();
      });
    });
  });
  run("A", 0, [&](window::Form& f) {
    const std::vector<std::string> names = {"BEATRIZ", "ANA", "BELEN", "BELEN"};
    ASSERT_EQ(list(f).row_count(), 4);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(list(f).cell_text(row, kName), names[row - 1]) << row;
  });
}

TEST_F(OrderBrowserTest, GivingUpOpeningTheCustomersShowsNoWindow) {
  customers({{1, "ANA"}});
  lines({line("A", 1, day(2013, 1, 1), 1)});
  // Another process holds the customers table exclusively until the end of the test. Its "ready"
  // line must be read before BR_VSL1 runs, or the opening could succeed before the table is taken.
  tables::PeerProcess peer({"table", test.file("CLIENTES.DBF"), test.file("CLIENTES.CDX"), "exclusive"});
  ASSERT_EQ(peer.read_line(), "ready");
  // Answers the error box with a refusal, which ends the attempts to open the table.
  test.script.answer_box(false);
  BR_VSL1(p, "A", 1, "WinCaller", "T_Name", "T_Key");
  EXPECT_FALSE(p.kit.exists("WinBRvsl1"));
  EXPECT_TRUE(script.modal_log().empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "error");
  // The caller's number is left as it was, unlike the double click on an empty list, after which
  // the box holds 0.
  EXPECT_EQ(caller_number(), 77);
}

}  // namespace
}  // namespace dz
