// The order-line listing: its dialog, the extract FIN and the printout, on
// the recording print backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/table_opening.h"
#include "history/listing_dialog.h"
#include "platform/base/text.h"
#include "tests/history/history_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz {
namespace {

using print::Align;
using print::Page;
using print::TextOp;

Date day(int year, int month, int d) { return Date::from_ymd(year, month, d); }
const Date kDay = day(2013, 1, 10);

// The texts of a page at (row, col), in the order drawn.
std::vector<TextOp> texts_at(const Page& page, double row, double col) {
  std::vector<TextOp> found;
  for (const print::DrawOp& op : page.ops)
    if (const auto* text = std::get_if<TextOp>(&op); text && text->row == row && text->col == col)
      found.push_back(*text);
  return found;
}
std::string text_at(const Page& page, double row, double col) {
  const std::vector<TextOp> found = texts_at(page, row, col);
  return found.size() == 1 ? std::string(found[0].text)
                           : "(" + std::to_string(found.size()) + " texts)";
}
// The order column of the detail rows, top to bottom.
std::vector<std::string> orders_listed(const Page& page) {
  std::vector<std::string> listed;
  for (double row = 60; row < 180; row += 5) {
    const std::vector<TextOp> found = texts_at(page, row, 30);
    if (!found.empty()) listed.emplace_back(found[0].text);
  }
  return listed;
}
// The rows at which a text stands.
std::vector<double> rows_of(const Page& page, const std::string& text) {
  std::vector<double> rows;
  for (const print::DrawOp& op : page.ops)
    if (const auto* t = std::get_if<TextOp>(&op); t && t->text == text) rows.push_back(t->row);
  return rows;
}

// Drives the listing through its dialog. `print_listing` fills in the dates and presses the print
// button by way of `run`, which opens the dialog with `VSLLIS`; the results are then read from the
// recording printers, the message boxes and the work areas.
class ListingTest : public HistoryTest {
 protected:
  ListingTest() {
    // The names are out of order on purpose, and the default is not the first, so both the sorting
    // and the choice of the default can be seen.
    test.printers.printers = {"hp LaserJet", "Brother", "Canon"};
    test.printers.default_name = "Canon";
    customers({{1, "ANA"}, {2, "BEATRIZ"}});
  }

  // `count` lines of order 1 .. count on kDay, 1 unit at the price of the
  // order's number each.
  void numbered_lines(int count) {
    // Each line's amount equals its order number, so `count` lines add up to count * (count + 1) /
    // 2: 300 for 24 and 325 for 25.
    std::vector<Fields> records;
    for (int n = 1; n <= count; ++n)
      records.push_back(line("A", n, kDay, 1, {{"UNIDAD", 1}, {"PRECIO", n}}));
    lines(records);
  }

  // Opens the dialog; `user` acts in it, and it is closed by its close box
  // afterwards when still open.
  void run(const std::function<void(window::Form&)>& user) {
    // The handler has to be in place before `VSLLIS`, which does not return while the dialog is
    // open. A dialog already released by `user` must not be closed a second time.
    test.script.on_modal("W_Imp1", [&](window::Form& f) {
      user(f);
      if (!f.released()) test.script.close_box(f);
    });
    VSLLIS(p);
  }
  // The listing of the dates, printed from the dialog; whether it closed.
  bool print_listing(Date from, Date to, const std::function<void(window::Form&)>& choose = {}) {
    bool closed = false;
    run([&](window::Form& f) {
      test.script.type(f, "D_Fec1", Value(from));
      test.script.type(f, "D_Fec2", Value(to));
      // Runs after the dates are typed and before printing, so a test can change the printer or
      // the check boxes.
      if (choose) choose(f);
      test.script.click(f, "B_Imp");
      // Taken before `run` closes a dialog that stayed open; otherwise every listing would seem to
      // have succeeded.
      closed = f.released();
    });
    return closed;
  }
  // Needs at least one preview. The reference is into the recorded list, so it is read before
  // another listing is made.
  const print::Document& previewed() const { return test.printers.previews.back().document; }
  bool extract_on_disk() const { return std::filesystem::exists(test.file("FIN.DBF")); }
};

TEST_F(ListingTest, TheDialogStartsFromTheDefaultsWithThePrintersSorted) {
  // The second opening repeats the same checks after a date was changed in the first, which shows
  // that the defaults come back.
  for (int opening = 0; opening < 2; ++opening) {
    run([&](window::Form& f) {
      EXPECT_EQ(f.title(), "Listado de vorsals por fecha");
      EXPECT_EQ(f.col(), (p.kit.desktop_size().width - 400) / 2);
      EXPECT_EQ(f.row(), (p.kit.desktop_size().height - 275) / 2);
      EXPECT_EQ(f.date("D_Fec1").value(), day(2008, 1, 1));
      EXPECT_EQ(f.date("D_Fec2").value(), day(2008, 12, 31));
      window::ComboBox& printers = f.combo("C_Impresora");
      EXPECT_EQ(printers.items(), (std::vector<std::string>{"Brother", "Canon", "hp LaserJet"}));
      EXPECT_EQ(printers.chosen_text(), "Canon");
      EXPECT_FALSE(f.check("nImp").value());
      EXPECT_TRUE(f.check("nVer").value());
      // The system's printer dialog in place of the list.
      test.script.click(f, "nImp");
      EXPECT_FALSE(printers.enabled());
      test.script.click(f, "nImp");
      EXPECT_TRUE(printers.enabled());
      // Changed dates do not outlive the dialog.
      test.script.type(f, "D_Fec1", Value(day(2013, 1, 1)));
    });
  }
  test.printers.default_name = "Epson";  // not installed: nothing chosen
  // The combo's value counts from 1, so 0 means that no printer is chosen.
  run([&](window::Form& f) { EXPECT_EQ(f.combo("C_Impresora").value(), 0); });
}

TEST_F(ListingTest, CancelClosesEveryTable) {
  // Opened by the test itself and not by the dialog, to show that cancelling closes tables it did
  // not open.
  ASSERT_NE(ABRIRDBF(p, "CLIENTES", 1), nullptr);
  ASSERT_NE(ABRIRDBF(p, "DAZAZUD", 1), nullptr);
  run([&](window::Form& f) { test.script.click(f, "B_Can"); });
  EXPECT_EQ(p.tables.area("CLIENTES"), nullptr);
  EXPECT_EQ(p.tables.area("DAZAZUD"), nullptr);
  EXPECT_EQ(p.tables.current(), nullptr);
  EXPECT_TRUE(test.printers.previews.empty());
}

TEST_F(ListingTest, TwentyFourLinesFillOnePageUnderItsHeading) {
  numbered_lines(24);
  ASSERT_TRUE(print_listing(kDay, kDay));
  ASSERT_EQ(test.printers.previews.size(), 1u);
  EXPECT_EQ(test.printers.previews[0].printer, "Canon");
  const print::Document& doc = previewed();
  EXPECT_EQ(doc.name, "Listado de vorsals por fecha");
  ASSERT_EQ(doc.pages.size(), 1u);
  const Page& page = doc.pages[0];
  EXPECT_EQ(page.orientation, print::Orientation::Landscape);
  EXPECT_EQ(page.paper, print::kPaperA4);
  EXPECT_EQ(page.page_font.name, "ft12");

  struct Expected {
    double row, col;
    std::string text;
    Align align;
    const char* font;
  } heading[] = {
      {20, 20, "KAVRO Dazazud clientes", Align::Left, "ft12"},
      {20, 270, "Hoja: 1", Align::Right, "ft12"},
      {25, 20, Date::today().dd_mm_yyyy(), Align::Left, "ft12"},
      {25, 150, "Nombre de la empresa", Align::Centre, "ft12"},
      {35, 150, "Listado de vorsals por fecha", Align::Centre, "ft18"},
      {40, 20, "desde: 10-01-2013", Align::Left, "ft12"},
      {45, 20, "hasta: 10-01-2013", Align::Left, "ft12"},
      {55, 30, "Vorsal", Align::Right, "ft10"},
      {55, 40, "Fecha", Align::Centre, "ft10"},
      {55, 58, "Codigo", Align::Right, "ft10"},
      {55, 60, "Cliente", Align::Left, "ft10"},
      {55, 110, "Codigo", Align::Left, "ft10"},
      {55, 130, "Articulo", Align::Left, "ft10"},
      {55, 190, "Unidades", Align::Right, "ft10"},
      {55, 210, "Precio", Align::Right, "ft10"},
      {55, 230, "Total", Align::Right, "ft10"},
      // the first line
      {60, 30, "1-A", Align::Right, "ft10"},
      {60, 40, "10-01-2013", Align::Centre, "ft10"},
      {60, 58, "1", Align::Right, "ft10"},
      {60, 60, pad_right("ANA", 30), Align::Left, "ft10"},
      {60, 190, "        1,00", Align::Right, "ft10"},
      {60, 210, "        1,00", Align::Right, "ft10"},
      {60, 230, "        1,00", Align::Right, "ft10"},
      // no carry-over: the total of 1 .. 24 on the row after the last line
      {175, 30, "24-A", Align::Right, "ft10"},
      {180, 210, "Total", Align::Right, "ft10"},
      {180, 230, "      300,00", Align::Right, "ft10"},
  };
  for (const Expected& e : heading) {
    const std::vector<TextOp> found = texts_at(page, e.row, e.col);
    ASSERT_EQ(found.size(), 1u) << e.text;
    EXPECT_EQ(found[0].text, e.text);
    EXPECT_EQ(found[0].align, e.align) << e.text;
    EXPECT_EQ(found[0].font->name, e.font) << e.text;
  }
  EXPECT_EQ(orders_listed(page).size(), 24u);
  EXPECT_TRUE(rows_of(page, "Suma").empty());
  const auto* rule = std::get_if<print::LineOp>(&page.ops[16]);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->row1, 59);
  EXPECT_EQ(rule->col1, 20);
  EXPECT_EQ(rule->row2, 59);
  EXPECT_EQ(rule->col2, 230);
  EXPECT_EQ(rule->pen->name, "p0");

  // Sent: the extract and every other table closed with the dialog.
  EXPECT_TRUE(extract_on_disk());
  EXPECT_EQ(p.tables.area("FIN"), nullptr);
  EXPECT_EQ(p.tables.area("DAZAZUD"), nullptr);
  EXPECT_EQ(p.tables.area("CLIENTES"), nullptr);
}

TEST_F(ListingTest, TheTwentyFifthLineGoesOnPageTwoAfterTheCarryOver) {
  numbered_lines(25);
  ASSERT_TRUE(print_listing(kDay, kDay));
  const print::Document& doc = previewed();
  ASSERT_EQ(doc.pages.size(), 2u);
  const Page& first = doc.pages[0];
  EXPECT_EQ(orders_listed(first).size(), 24u);
  EXPECT_EQ(text_at(first, 185, 210), "Suma");
  // The carry-over holds the sum of this page's lines, 1 to 24.
  EXPECT_EQ(text_at(first, 185, 230), "      300,00");
  EXPECT_EQ(text_at(first, 190, 150), "SIGUE EN LA HOJA: 2");
  EXPECT_EQ(texts_at(first, 190, 150)[0].align, Align::Centre);
  EXPECT_EQ(rows_of(first, "Total"), std::vector<double>{55});  // the column head only

  const Page& second = doc.pages[1];
  EXPECT_EQ(text_at(second, 20, 270), "Hoja: 2");
  EXPECT_EQ(text_at(second, 55, 30), "Vorsal");
  EXPECT_EQ(orders_listed(second), (std::vector<std::string>{"25-A"}));
  EXPECT_EQ(text_at(second, 65, 210), "Total");
  // The total goes on from the carry-over: 300 + 25 = 325, on the row after the only line of the
  // page.
  EXPECT_EQ(text_at(second, 65, 230), "      325,00");
  EXPECT_EQ(second.orientation, print::Orientation::Landscape);
}

TEST_F(ListingTest, TheExtractHoldsTheUndeletedLinesOfTheDatesByDateThenOrder) {
  lines({
      line("B", 1, day(2013, 1, 11), 2, {{"LINVSL", 1}}),
      line("A", 20, day(2013, 1, 11), 1, {{"LINVSL", 1}}),
      line("A", 3, day(2013, 1, 12), 1, {{"LINVSL", 1}}),
      line("A", 3, day(2013, 1, 11), 1, {{"LINVSL", 2}}),
      line("A", 20, day(2013, 1, 11), 1, {{"LINVSL", 2}}),
      line("A", 4, day(2013, 1, 11), 1, {{"LINVSL", 1}}),  // left out when saved
      line("A", 5, day(2013, 1, 9), 1),
      line("A", 6, day(2013, 1, 13), 1),
  });
  // Record numbers follow the list above from 1, so record 6 is order 4, which falls inside every
  // range of dates below.
  delete_lines({6});
  // Both dates are included in the range. Within a day the series comes before the number, and
  // numbers sort by value: 3-A, 20-A, then 1-B. A later date comes last even for a low number, as
  // the second 3-A shows.
  struct Case {
    Date from, to;
    std::vector<std::string> listed;
  } cases[] = {
      {day(2013, 1, 11), day(2013, 1, 11), {"3-A", "20-A", "20-A", "1-B"}},
      {day(2013, 1, 10), day(2013, 1, 12), {"3-A", "20-A", "20-A", "1-B", "3-A"}},
      {day(2013, 1, 9), day(2013, 1, 13), {"5-A", "3-A", "20-A", "20-A", "1-B", "3-A", "6-A"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(print_listing(c.from, c.to));
    EXPECT_EQ(orders_listed(previewed().pages[0]), c.listed) << c.from.dd_mm_yyyy();
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ListingTest, NoLineInTheDatesIsToldAndTheDialogStaysOpen) {
  numbered_lines(3);
  // A range with its ends reversed is treated like one that holds no lines.
  struct Case {
    Date from, to;
  } cases[] = {{day(2013, 1, 11), day(2013, 1, 9)}, {day(2014, 1, 1), day(2014, 12, 31)}};
  for (const Case& c : cases) {
    // Each pass counts its own message.
    test.script.clear_boxes();
    bool stayed_open = false;
    run([&](window::Form& f) {
      test.script.type(f, "D_Fec1", Value(c.from));
      test.script.type(f, "D_Fec2", Value(c.to));
      test.script.click(f, "B_Imp");
      stayed_open = !f.released();
      // Checked while the dialog is still open, as closing it could close the extract too and hide
      // a work area left behind.
      EXPECT_EQ(p.tables.area("FIN"), nullptr);
    });
    EXPECT_TRUE(stayed_open);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "No hay datos en las fechas introducidas");
    EXPECT_EQ(boxes()[0].title, "Informacion");
    EXPECT_EQ(boxes()[0].icon, window::BoxIcon::Exclamation);
  }
  EXPECT_TRUE(test.printers.previews.empty());
}

TEST_F(ListingTest, AmountsAddUnroundedAndTooLargeOnesShowAsterisks) {
  // Amounts have 12 places, thousands points included. 12.000.000,00 needs 13, and so does
  // -1.000.000,00, which is -2 * 500000; asterisks take their place. The total, about 11 million,
  // does not fit either.
  lines({
      line("A", 1, kDay, 1, {{"UNIDAD", 1}, {"PRECIO", 0.004}}),
      line("A", 1, kDay, 1, {{"UNIDAD", 1}, {"PRECIO", 0.004}}),
      line("A", 1, kDay, 1, {{"UNIDAD", 1}, {"PRECIO", 0.004}}),
      line("A", 2, kDay, 9, {{"UNIDAD", 1}, {"PRECIO", 12000000}}),
      line("A", 3, kDay, 2, {{"UNIDAD", -2}, {"PRECIO", 500000}}),
  });
  ASSERT_TRUE(print_listing(kDay, kDay));
  const Page& page = previewed().pages[0];
  for (double row : {60, 65, 70}) EXPECT_EQ(text_at(page, row, 230), "        0,00");
  EXPECT_EQ(text_at(page, 75, 210), "*********,**");
  EXPECT_TRUE(texts_at(page, 75, 60).empty());  // customer 9 is not stored
  EXPECT_EQ(text_at(page, 80, 60), pad_right("BEATRIZ", 30));
  EXPECT_EQ(text_at(page, 80, 190), "       -2,00");
  EXPECT_EQ(text_at(page, 80, 230), "*********,**");
  EXPECT_EQ(text_at(page, 85, 230), "*********,**");

  // These replace the lines above. Each amount of 0,004 prints as 0,00, but the three add to
  // 0,012, so the total prints as 0,01; adding rounded amounts would give 0.
  lines({line("A", 1, kDay, 1, {{"UNIDAD", 1}, {"PRECIO", 0.004}}),
         line("A", 1, kDay, 1, {{"UNIDAD", 1}, {"PRECIO", 0.004}}),
         line("A", 1, kDay, 1, {{"UNIDAD", 1}, {"PRECIO", 0.004}})});
  ASSERT_TRUE(print_listing(kDay, kDay));
  EXPECT_EQ(text_at(previewed().pages[0], 75, 230), "        0,01");
}

TEST_F(ListingTest, EachLineShowsItsOwnCustomerWhateverTheLinesBefore) {
  const long customers_in_turn[] = {2, 1, 9, 2, 2, 9, 1, 2};
  std::vector<Fields> records;
  for (long customer : customers_in_turn)
    records.push_back(line("A", long(records.size()) + 1, kDay, customer));
  lines(records);
  ASSERT_TRUE(print_listing(kDay, kDay));
  const Page& page = previewed().pages[0];
  double row = 60;
  for (long customer : customers_in_turn) {
    EXPECT_EQ(text_at(page, row, 58), std::to_string(customer)) << row;
    const std::vector<TextOp> names = texts_at(page, row, 60);
    if (customer == 9) {
      EXPECT_TRUE(names.empty()) << row;  // not stored
    } else {
      ASSERT_EQ(names.size(), 1u) << row;
      EXPECT_EQ(names[0].text, pad_right(customer == 1 ? "ANA" : "BEATRIZ", 30)) << row;
    }
    row += 5;
  }
}

TEST_F(ListingTest, WithoutPreviewTheJobGoesToTheChosenPrinter) {
  numbered_lines(2);
  ASSERT_TRUE(print_listing(kDay, kDay, [&](window::Form& f) {
    // The first entry of the sorted list, Brother, and not the first installed printer.
    test.script.type(f, "C_Impresora", Value(1));
    // The preview box starts checked, so one click turns the preview off.
    test.script.click(f, "nVer");
  }));
  EXPECT_TRUE(test.printers.previews.empty());
  ASSERT_EQ(test.printers.jobs.size(), 1u);
  EXPECT_EQ(test.printers.jobs[0].printer, "Brother");
  EXPECT_EQ(test.printers.jobs[0].document.name, "Listado de vorsals por fecha");
  EXPECT_EQ(p.tables.area("DAZAZUD"), nullptr);
}

TEST_F(ListingTest, ThePrinterDialogChoosesOrCancelsWithoutAWord) {
  numbered_lines(2);
  // With this box checked the printer comes from the system's dialog, whose answer the test sets
  // beforehand.
  const auto ask_the_system = [&](window::Form& f) { test.script.click(f, "nImp"); };
  test.printers.dialog_answer = "hp LaserJet";
  ASSERT_TRUE(print_listing(kDay, kDay, ask_the_system));
  EXPECT_EQ(test.printers.previews.back().printer, "hp LaserJet");

  const auto folder = std::filesystem::current_path();
  // An empty answer stands for a cancelled dialog: nothing is printed, no message appears and the
  // listing dialog stays open.
  test.printers.dialog_answer.reset();
  EXPECT_FALSE(print_listing(kDay, kDay, ask_the_system));
  EXPECT_EQ(test.printers.dialogs_shown, 2);
  // Still the one preview of the first listing.
  EXPECT_EQ(test.printers.previews.size(), 1u);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(std::filesystem::current_path(), folder);
}

TEST_F(ListingTest, NoPrinterChosenInTheListIsToldAndTheDialogStaysOpen) {
  numbered_lines(2);
  // The default is not installed, so the list opens with nothing chosen. Further down the list is
  // empty altogether, and the message is the same in both cases.
  test.printers.default_name = "Epson";
  EXPECT_FALSE(print_listing(kDay, kDay));
  test.printers.printers.clear();
  EXPECT_FALSE(print_listing(kDay, kDay));
  ASSERT_EQ(boxes().size(), 2u);
  for (const window::MessageBox& box : boxes()) {
    EXPECT_EQ(box.text, "No hay impresoras instaladas");
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.icon, window::BoxIcon::Stop);
  }
  EXPECT_TRUE(test.printers.previews.empty());
}

TEST_F(ListingTest, AJobThePrinterRefusesIsToldAndTheDialogStaysOpen) {
  numbered_lines(2);
  test.printers.jobs_fail = true;
  // The preview is turned off because the failure set here is that of jobs sent to a printer.
  EXPECT_FALSE(print_listing(kDay, kDay, [&](window::Form& f) { test.script.click(f, "nVer"); }));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Error");
  EXPECT_NE(boxes()[0].text.find("Listado de vorsals por fecha"), std::string::npos);
}

TEST_F(ListingTest, AnExtractHeldByAnotherWorkstationEndsTheListingWithAMessage) {
  numbered_lines(2);
  // Makes the extract once, so that there is a file for the other process to hold.
  ASSERT_TRUE(print_listing(kDay, kDay));
  const auto size = std::filesystem::file_size(test.file("FIN.DBF"));
  {
    tables::PeerProcess peer({"table", test.file("FIN.DBF"), test.file("FIN.CDX"), "shared"});
    // The peer reports once it has the files open; going on earlier would race with it.
    ASSERT_EQ(peer.read_line(), "ready");
    // Five lines instead of two, so an extract written again would differ in size from the one
    // kept.
    numbered_lines(5);
    EXPECT_FALSE(print_listing(kDay, kDay));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "El listado esta siendo utilizado por otro usuario");
    EXPECT_EQ(boxes()[0].title, "Informacion");
    EXPECT_EQ(test.printers.previews.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(test.file("FIN.DBF")), size);  // the other's extract kept
    EXPECT_TRUE(test.exit_codes.empty());
  }
  // Once it lets go, the listing is made again.
  ASSERT_TRUE(print_listing(kDay, kDay));
  // The five lines now appear, so the extract was rebuilt and not reused.
  EXPECT_EQ(orders_listed(previewed().pages[0]).size(), 5u);
}

}  // namespace
}  // namespace dz
