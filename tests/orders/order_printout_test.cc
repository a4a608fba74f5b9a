// The order form's "Vorsal" button: the stored order on one A4 page in the
// preview, through the printer dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

using print::Page;
using print::TextOp;

class OrderPrintout : public OrderFormTest {
 protected:
  // start() comes last, so the form opens on tables that are already filled.
  OrderPrintout() {
    test.printers.printers = {"Canon"};
    test.printers.dialog_answer = "Canon";
    // The literal is split after \xD1 because a hexadecimal escape takes in every hex digit that
    // follows, and the E of "EZ" is one.
    append("CLIENTES", {{"COD", 900}, {"CLIENTE", "FERRETERIA NU\xD1" "EZ"}});
    const FieldValues header = {{"FVSL", Date::from_ymd(2013, 2, 5)}, {"CODCLI", 900}};
    const struct {
      const char* code;
      const char* description;
      double units;
    } stored[] = {{"TOR-001", "TORNILLO", 12}, {"+", "PORTES", 1}, {"CLA-9", "CLAVO", 2.5}};
    long number = 0;
    for (const auto& l : stored) {
      // The customer and date are repeated on each stored line, so every line starts from a fresh
      // copy of the header.
      FieldValues fields = header;
      fields.insert(fields.end(), {{"CODART", l.code}, {"NOMART", l.description}, {"UNIDAD", l.units}});
      append_line("T", 7, ++number, fields);
    }
    append_line("T", 8, 1, {{"FVSL", Date::from_ymd(2013, 2, 6)}, {"CODCLI", 9999}});
    start();
  }

  // The printed texts in the order drawn: "row col text".
  static std::vector<std::string> texts(const Page& page) {
    std::vector<std::string> shown;
    for (const print::DrawOp& op : page.ops) {
      const TextOp& t = std::get<TextOp>(op);
      EXPECT_EQ(t.align, print::Align::Left);
      EXPECT_EQ(t.font->name, "ft12");
      shown.push_back(std::to_string(int(t.row)) + " " + std::to_string(int(t.col)) + " " +
                      std::string(t.text));
    }
    return shown;
  }
  const print::Document& previewed() const { return test.printers.previews.back().document; }
};

// Order lines start at row 65 and go down 5 at a time, so three of them stand at 65, 70 and 75.
// The footer heading follows 15 below the last one, at 90.
TEST_F(OrderPrintout, TheStoredLinesAndThenTheFooterHeading) {
  load("T", 7);
  grid().set_cell(1, 5, Value(99.0));  // an edit not saved does not show
  click("Bt_ImpVorsal");
  EXPECT_EQ(test.printers.dialogs_shown, 1);
  ASSERT_EQ(test.printers.previews.size(), 1u);
  EXPECT_TRUE(test.printers.jobs.empty());
  const print::Document& doc = previewed();
  EXPECT_EQ(doc.name, "Vorsal");
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_EQ(doc.pages[0].orientation, print::Orientation::Portrait);
  EXPECT_EQ(doc.pages[0].paper, print::kPaperA4);
  EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{
                                     "20 20 Proner los datos del cliente",
                                     "25 20 " + pad_right("FERRETERIA NU\xD1" "EZ", 30),
                                     "40 20 Proner los datos del vorsal",
                                     "45 20 " + pad_left("7", 6),
                                     "45 40 05-02-2013",
                                     "60 20 Proner las lineas del vorsal",
                                     "65 20 " + pad_right("TOR-001", 30),
                                     "65 40 " + pad_right("TORNILLO", 30),
                                     "65 120 " + pad_left("12.00", 16),
                                     "70 20 " + pad_right("+", 30),
                                     "70 40 " + pad_right("PORTES", 30),
                                     "70 120 " + pad_left("1.00", 16),
                                     "75 20 " + pad_right("CLA-9", 30),
                                     "75 40 " + pad_right("CLAVO", 30),
                                     "75 120 " + pad_left("2.50", 16),
                                     "90 20 Proner los datos del pie del vorsal",
                                 }));
}

// The missing name still takes its thirty characters and its place on the page. Six texts come
// before the lines, three belong to the single line and one is the footer heading, which makes
// ten; the heading stands at 65 + 15 = 80.
TEST_F(OrderPrintout, AnUnknownCustomerPrintsABlankName) {
  load("T", 8);
  click("Bt_ImpVorsal");
  ASSERT_EQ(test.printers.previews.size(), 1u);
  const std::vector<std::string> shown = texts(previewed().pages[0]);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown[1], "25 20 " + std::string(30, ' '));
  EXPECT_EQ(shown[4], "45 40 06-02-2013");
  EXPECT_EQ(shown[9], "80 20 Proner los datos del pie del vorsal");
}

// The order number is checked before the printer dialog, so the dialog count stays at 0.
TEST_F(OrderPrintout, NumberZeroIsToldAndNothingPrinted) {
  click("Bt_ImpVorsal");  // the form starts cleared, on number 0
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0].text, "No se ha seleccionado ningun vorsal");
  EXPECT_EQ(test.script.boxes()[0].title, "Informacion");
  EXPECT_EQ(test.script.boxes()[0].icon, window::BoxIcon::Exclamation);
  EXPECT_EQ(test.printers.dialogs_shown, 0);
}

TEST_F(OrderPrintout, ACancelledPrinterDialogPrintsNothingAndKeepsTheFolder) {
  load("T", 7);
  // An answer without a value stands for the user cancelling the dialog.
  test.printers.dialog_answer.reset();
  // A relative path used after the dialog would lead elsewhere if the current folder had changed.
  const auto folder = std::filesystem::current_path();
  click("Bt_ImpVorsal");
  EXPECT_EQ(test.printers.dialogs_shown, 1);
  EXPECT_TRUE(test.printers.previews.empty());
  EXPECT_TRUE(test.script.boxes().empty());
  EXPECT_EQ(std::filesystem::current_path(), folder);
}

}  // namespace
}  // namespace dz
