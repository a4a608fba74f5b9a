#include <gtest/gtest.h>

#include "listing_resources.h"
#include "platform/print/print_text.h"
#include "platform/print/printer.h"
#include "platform/print/recording_backend.h"

namespace dz::print {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  // dialog_answer is left unset, so a dialog counts as cancelled unless a test gives an answer.
  PrinterTest() {
    backend.printers = {"hp LaserJet", "Brother", "Canon"};
    backend.default_name = "Canon";
  }

  RecordingBackend backend;
};

// Throws if the index is past the end or the operation is not a text, so a misplaced operation
// fails the test.
const TextOp& text_at(const Page& page, size_t i) { return std::get<TextOp>(page.ops.at(i)); }

TEST_F(PrinterTest, RecordsTextsAndLinesOfASamplePage) {
  Printer prn(backend);
  EXPECT_EQ(prn.printers(), backend.printers);
  EXPECT_EQ(prn.default_printer(), "Canon");
  prn.SelectPrinter("Brother", false);
  define_listing_resources(prn);
  prn.StartDoc("Listado de vorsals por fecha");
  prn.SetPage(Orientation::Landscape, kPaperA4, "ft12");
  prn.StartPage();
  prn.Say(20, 20, "KAVRO Dazazud clientes");
  prn.Say(20, 270, "Hoja: 1", Align::Right);
  prn.Say(35, 150, "Listado de vorsals por fecha", Align::Centre, "ft18");
  prn.SelectFont("FT10");  // names ignore case
  prn.Say(55, 30, "Vorsal", Align::Right);
  prn.Line(59, 20, 59, 230, "p0");
  prn.Say(60, 190, amount_picture(1234.5), Align::Right);
  prn.Say(60, 40, Value(Date::from_ymd(2008, 3, 9)), Align::Centre);
  prn.Say(60, 58, Value(17.0), Align::Right);
  prn.EndPage();
  prn.EndDoc();
  EXPECT_EQ(prn.Error(), 0) << prn.error_text();

  ASSERT_EQ(backend.jobs.size(), 1u);
  EXPECT_EQ(backend.jobs[0].printer, "Brother");
  EXPECT_TRUE(backend.previews.empty());
  const Document& doc = backend.jobs[0].document;
  EXPECT_EQ(doc.name, "Listado de vorsals por fecha");
  ASSERT_EQ(doc.pages.size(), 1u);
  const Page& page = doc.pages[0];
  EXPECT_EQ(page.orientation, Orientation::Landscape);
  EXPECT_EQ(page.sheet().width_mm, 297);
  EXPECT_EQ(page.sheet().height_mm, 210);
  // Every baseline hangs from the page font, whatever the text's own font.
  EXPECT_EQ(page.page_font, (Font{"ft12", "times new roman", 12}));
  ASSERT_EQ(page.ops.size(), 8u);

  struct Expected {
    double row, col;
    const char* text;
    Align align;
    const char* font;
  };
  const Expected texts[] = {
      {20, 20, "KAVRO Dazazud clientes", Align::Left, "ft12"},
      {20, 270, "Hoja: 1", Align::Right, "ft12"},
      {35, 150, "Listado de vorsals por fecha", Align::Centre, "ft18"},
      {55, 30, "Vorsal", Align::Right, "ft10"},
      {},  // the line
      {60, 190, "    1.234,50", Align::Right, "ft10"},
      {60, 40, "09-03-2008", Align::Centre, "ft10"},
      {60, 58, "17", Align::Right, "ft10"},
  };
  for (size_t i = 0; i < page.ops.size(); ++i) {
    if (i == 4) continue;
    const TextOp& op = text_at(page, i);
    EXPECT_EQ(op.row, texts[i].row) << i;
    EXPECT_EQ(op.col, texts[i].col) << i;
    EXPECT_EQ(op.text, texts[i].text) << i;
    EXPECT_EQ(op.align, texts[i].align) << i;
    EXPECT_EQ(op.font->name, texts[i].font) << i;
  }
  EXPECT_EQ(text_at(page, 2).font->points, 18);
  const LineOp& line = std::get<LineOp>(page.ops[4]);
  EXPECT_EQ(line.row1, 59);
  EXPECT_EQ(line.col1, 20);
  EXPECT_EQ(line.row2, 59);
  EXPECT_EQ(line.col2, 230);
  EXPECT_EQ(*line.pen, (Pen{"p0", PenStyle::Solid, 1, Colour{0, 0, 0}}));
}

// Runs once with the preview closed and once with printing chosen from it. Both show the preview,
// but only the second leaves a job.
TEST_F(PrinterTest, PreviewAfterTheDialogAndPrintingFromIt) {
  backend.dialog_answer = "Canon";
  for (auto answer : {RecordingBackend::PreviewAnswer::Close, RecordingBackend::PreviewAnswer::Print}) {
    backend.preview_answer = answer;
    // The backend serves both rounds, so its records are cleared for each. The dialog count is
    // not, and therefore ends at 2.
    backend.previews.clear();
    backend.jobs.clear();
    Printer prn(backend);
    prn.SelectPrinter("", true);
    EXPECT_EQ(prn.Error(), 0);
    EXPECT_EQ(prn.selected_printer(), "Canon");
    define_listing_resources(prn);
    prn.StartDoc("Vorsal");
    prn.SetPage(Orientation::Portrait, kPaperA4, "ft12");
    prn.StartPage();
    prn.Say(20, 20, "Proner los datos del cliente");
    prn.StartPage();  // closes the page before
    prn.Say(20, 20, "segunda");
    // There is no EndPage before it, so EndDoc also has to close the last page; otherwise the
    // preview would not hold two.
    prn.EndDoc();

    ASSERT_EQ(backend.previews.size(), 1u);
    EXPECT_EQ(backend.previews[0].printer, "Canon");
    EXPECT_EQ(backend.previews[0].document.pages.size(), 2u);
    EXPECT_EQ(backend.jobs.size(), answer == RecordingBackend::PreviewAnswer::Print ? 1u : 0u);
    // End() forgets the chosen printer and the pages, while the preview already recorded stays
    // with the backend.
    prn.End();
    EXPECT_EQ(prn.selected_printer(), "");
    EXPECT_TRUE(prn.document().pages.empty());
  }
  EXPECT_EQ(backend.dialogs_shown, 2);
}

// A sent document is what was recorded, whatever the printer does next:
// fonts and pens redefined under the same names, a second document, the
// printer ended and gone.
TEST_F(PrinterTest, SentDocumentOutlivesThePrinterAndLaterDefinitions) {
  {
    Printer prn(backend);
    prn.SelectPrinter("Brother", false);
    define_listing_resources(prn);
    prn.StartDoc("primero");
    prn.StartPage();
    prn.Say(20, 20, std::string(70, 'x'), Align::Left, "ft10");  // longer than a short string
    prn.Line(59, 20, 59, 230, "p0");
    prn.EndDoc();
    prn.DefineFont("ft10", "arial", 30, true);
    prn.DefinePen("p0", PenStyle::Dot, 5, Colour{255, 0, 0});
    prn.StartDoc("segundo");
    prn.StartPage();
    prn.Say(20, 20, std::string(70, 'y'), Align::Left, "ft10");
    prn.Line(59, 20, 59, 230, "p0");
    prn.EndDoc();
    prn.End();
  }
  ASSERT_EQ(backend.jobs.size(), 2u);
  const Page& first = backend.jobs[0].document.pages.at(0);
  EXPECT_EQ(text_at(first, 0).text, std::string(70, 'x'));
  EXPECT_EQ(*text_at(first, 0).font, (Font{"ft10", "times new roman", 10}));
  EXPECT_EQ(*std::get<LineOp>(first.ops.at(1)).pen, (Pen{"p0", PenStyle::Solid, 1, Colour{0, 0, 0}}));
  const Page& second = backend.jobs[1].document.pages.at(0);
  EXPECT_EQ(text_at(second, 0).text, std::string(70, 'y'));
  EXPECT_EQ(*text_at(second, 0).font, (Font{"ft10", "arial", 30, true}));
  EXPECT_EQ(std::get<LineOp>(second.ops.at(1)).pen->style, PenStyle::Dot);
}

// Each block uses a new Printer, so no error carries over from the one before.
TEST_F(PrinterTest, FailuresAreRecordedNotThrown) {
  {
    RecordingBackend none;
    Printer prn(none);
    // With no printers installed the error is there from construction, and selecting does not even
    // open the dialog.
    EXPECT_EQ(prn.error(), PrintError::NoPrinter);
    prn.SelectPrinter("", true);
    EXPECT_EQ(none.dialogs_shown, 0);
    EXPECT_GT(prn.Error(), 0);
  }
  {
    Printer prn(backend);  // dialog_answer unset: the user cancels
    prn.SelectPrinter("", false);
    EXPECT_EQ(prn.error(), PrintError::Cancelled);
  }
  {
    Printer prn(backend);
    prn.SelectPrinter("Epson", false);
    EXPECT_EQ(prn.error(), PrintError::NotAvailable);
    prn.StartDoc("x");
    prn.StartPage();
    prn.EndDoc();
    // The later error replaces the earlier one: the unknown name left no printer selected, so
    // starting a document fails for that reason.
    EXPECT_EQ(prn.error(), PrintError::NoPrinterChosen);
    EXPECT_TRUE(backend.jobs.empty());
  }
  {
    // Set in the last block because the backend is shared, and the flag would spoil the jobs of
    // any block after it.
    backend.jobs_fail = true;
    Printer prn(backend);
    prn.SelectPrinter("Canon", false);
    prn.StartDoc("x");
    prn.StartPage();
    prn.EndDoc();
    EXPECT_EQ(prn.error(), PrintError::JobFailed);
  }
}

TEST_F(PrinterTest, MisuseIsRecordedAndLeftUndone) {
  Printer prn(backend);
  prn.SelectPrinter("Canon", false);
  define_listing_resources(prn);
  EXPECT_EQ(prn.Error(), 0);

  prn.Say(20, 20, "before any page");
  EXPECT_EQ(prn.error(), PrintError::Misuse);
  prn.SetUnits(2);
  EXPECT_EQ(prn.error(), PrintError::Misuse);

  prn.StartDoc("x");
  prn.SetPage(Orientation::Portrait, 8, "nofont");  // unknown paper and font: A4, the default font
  prn.StartPage();
  prn.Say(20, 20, "in an unknown font", Align::Left, "ft99");
  prn.Line(1, 1, 2, 2, "p9");
  prn.EndDoc();

  ASSERT_EQ(backend.jobs.size(), 1u);
  const Page& page = backend.jobs[0].document.pages.at(0);
  EXPECT_EQ(page.paper, kPaperA4);
  EXPECT_EQ(page.page_font.face, "times new roman");
  ASSERT_EQ(page.ops.size(), 2u);
  EXPECT_EQ(text_at(page, 0).font->name, "ft12");  // the selected font stands in
  EXPECT_EQ(std::get<LineOp>(page.ops[1]).pen->name, "p0");
}

}  // namespace
}  // namespace dz::print
