#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QPrintDialog>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include "listing_resources.h"
#include "platform/base/number_text.h"
#include "platform/print/printer.h"
#include "platform/print/qt/page_painter.h"
#include "platform/print/qt/preview_window.h"
#include "platform/print/qt/qt_backend.h"
#include "platform/print/recording_backend.h"
#include "tests/cannot_reach.h"

namespace dz::print {
namespace {

namespace fs = std::filesystem;
// An inch is 72 points or 25.4 mm, so the 297 mm side of A4 comes to 841.89 points.
constexpr double kPointsPerMm = 72 / 25.4;

// y grows downward from the top of the page, so y_min is the upper edge of the box.
struct Word {
  std::string text;
  double x_min, y_min, x_max, y_max;
};

bool have_tool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A file that cannot be opened reads as an empty string, with no error raised.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The words of a PDF's first page with their boxes in points, and the page's size.
std::vector<Word> pdf_words(const fs::path& pdf, double* width, double* height) {
  const fs::path html = pdf.string() + ".html";
  const std::string command = "pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  const std::string text = read_all(html);
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"re(<page width="([\d.]+)" height="([\d.]+)")re"))) {
    *width = dz::number_at_start(m[1].str());
    *height = dz::number_at_start(m[2].str());
  }
  std::vector<Word> words;
  const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator();
       ++it) {
    const auto number = [&](int group) { return dz::number_at_start((*it)[group].str()); };
    words.push_back({(*it)[5], number(1), number(2), number(3), number(4)});
  }
  return words;
}

// Returns the first match, so a text looked up this way should stand once on the page. The
// reference points into the caller's vector and must not outlive it. A miss records a failure
// without stopping the test and yields a box of -1s, static so that the reference stays valid.
const Word& find_word(const std::vector<Word>& words, const std::string& text) {
  for (const Word& w : words)
    if (w.text == text) return w;
  static const Word missing{"", -1, -1, -1, -1};
  ADD_FAILURE() << "no word " << text;
  return missing;
}

// A landscape page like the listing's: texts of three sizes on one row, the
// three alignments, and a rule.
Document sample_document(int pages = 1) {
  // Printer drives a recording backend here, so building the document needs no print system; it is
  // returned by value because the recorder ends with this function.
  RecordingBackend recorder;
  recorder.printers = {"recorder"};
  Printer prn(recorder);
  prn.SelectPrinter("recorder", false);
  define_listing_resources(prn);
  prn.DefineFont("sans", "arial", 12);
  prn.StartDoc("Listado de vorsals por fecha");
  prn.SetPage(Orientation::Landscape, kPaperA4, "ft12");
  for (int i = 0; i < pages; ++i) {
    prn.StartPage();
    prn.Say(20, 20, "Izquierda");
    prn.Say(20, 270, "Derecha", Align::Right);
    prn.Say(25, 150, "Centro", Align::Centre);
    prn.Say(35, 20, "Diez", Align::Left, "ft10");
    prn.Say(35, 60, "Doce");
    prn.Say(35, 100, "Dieciocho", Align::Left, "ft18");
    // F1 is the single-byte Latin-1 code of the n with tilde; pdftotext gives the same letter back
    // as the UTF-8 pair C3 B1.
    prn.Say(45, 20, "A\xF1o", Align::Left, "sans");
    // Rows come before columns, as in Say: from row 59, column 20 to row 59, column 230.
    prn.Line(59, 20, 59, 230, "p0");
    prn.EndPage();
  }
  prn.EndDoc();
  return recorder.jobs.at(0).document;
}

// The process id keeps concurrent runs apart, while repeated calls within one run return the same
// folder.
fs::path temp_dir() {
  fs::path dir = fs::temp_directory_path() / ("dz_print_" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

// QFontInfo reports the font the system really picked, not the one requested. The ascent expected
// in the next test holds for Liberation Serif, so another substitute would fail there too.
TEST(QtPrint, LayoutFacesResolveToLiberationFonts) {
  EXPECT_EQ(QFontInfo(qt_font({"", "times new roman", 12})).family(), "Liberation Serif");
  EXPECT_EQ(QFontInfo(qt_font({"", "Arial", 10})).family(), "Liberation Sans");
}

TEST(QtPrint, PdfTextsStandAtSheetPositions) {
  if (!have_tool("pdftotext")) DZ_CANNOT_REACH("pdftotext (poppler-utils) is not installed");
  const fs::path pdf = temp_dir() / "positions.pdf";
  ASSERT_TRUE(pdf_file_device(pdf.string())->print(sample_document()));

  double width = 0, height = 0;
  const std::vector<Word> words = pdf_words(pdf, &width, &height);
  EXPECT_NEAR(width, 297 * kPointsPerMm, 0.5);  // landscape A4, in whole points
  EXPECT_NEAR(height, 210 * kPointsPerMm, 0.5);
  const double tolerance = 0.2;

  // The page font's text: its top (the font's ascent) at the row.
  const Word& left = find_word(words, "Izquierda");
  EXPECT_NEAR(left.x_min, 20 * kPointsPerMm, tolerance);  // 56.69 pt
  EXPECT_NEAR(left.y_min, 20 * kPointsPerMm, tolerance);
  EXPECT_NEAR(find_word(words, "Derecha").x_max, 270 * kPointsPerMm, tolerance);
  const Word& centre = find_word(words, "Centro");
  EXPECT_NEAR((centre.x_min + centre.x_max) / 2, 150 * kPointsPerMm, tolerance);

  // One baseline for the row whatever the size: each box reaches a * size
  // above and d * size below the shared baseline, which stands one 12-point
  // ascent below the row.
  const Word& ten = find_word(words, "Diez");
  const Word& twelve = find_word(words, "Doce");
  const Word& eighteen = find_word(words, "Dieciocho");
  const double a = (twelve.y_min - eighteen.y_min) / 6;
  const double d = (eighteen.y_max - twelve.y_max) / 6;
  EXPECT_NEAR(a, 0.891, 0.01);  // Liberation Serif's ascent per point
  const double baseline = 35 * kPointsPerMm + 12 * a;
  for (auto [word, size] : {std::pair{&ten, 10}, {&twelve, 12}, {&eighteen, 18}}) {
    EXPECT_NEAR(word->y_min, baseline - a * size, tolerance) << word->text;
    EXPECT_NEAR(word->y_max, baseline + d * size, tolerance) << word->text;
  }

  EXPECT_NEAR(find_word(words, "A\xC3\xB1o").x_min, 20 * kPointsPerMm, tolerance);
}

// Grey levels of the PDF's first page rendered at 5 pixels per millimetre.
struct Raster {
  int width = 0, height = 0;
  std::string pixels;
  int at(double col_mm, double row_mm) const {
    return static_cast<unsigned char>(pixels[int(row_mm * 5) * width + int(col_mm * 5)]);
  }
  int darkest(double col_mm, double row1_mm, double row2_mm) const {
    int darkest = 255;
    // A step of 0.2 mm is one pixel, so a thin line cannot fall between two samples.
    for (double row = row1_mm; row <= row2_mm; row += 0.2) darkest = std::min(darkest, at(col_mm, row));
    return darkest;
  }
};

Raster render(const fs::path& pdf) {
  const std::string base = pdf.string() + ".raster";
  // 127 dots per inch over 25.4 mm gives the 5 pixels per millimetre that Raster::at relies on.
  const std::string command =
      "pdftoppm -gray -r 127 -singlefile '" + pdf.string() + "' '" + base + "'";
  Raster raster;
  if (std::system(command.c_str()) != 0) return raster;
  std::istringstream in(read_all(base + ".pgm"));
  std::string magic;
  int maximum = 0;
  in >> magic >> raster.width >> raster.height >> maximum;
  // One whitespace byte ends the PGM header and >> leaves it unread; kept, it would become the
  // first pixel and shift the others.
  in.get();
  raster.pixels.assign(std::istreambuf_iterator<char>(in), {});
  return raster;
}

TEST(QtPrint, PdfLineRunsBetweenItsEnds) {
  if (!have_tool("pdftoppm")) DZ_CANNOT_REACH("pdftoppm (poppler-utils) is not installed");
  const fs::path pdf = temp_dir() / "line.pdf";
  ASSERT_TRUE(pdf_file_device(pdf.string())->print(sample_document()));
  const Raster raster = render(pdf);
  ASSERT_EQ(raster.pixels.size(), size_t(raster.width) * raster.height);
  EXPECT_LT(raster.darkest(21, 58, 60), 160);   // from column 20 ...
  EXPECT_LT(raster.darkest(229, 58, 60), 160);  // ... to column 230, at row 59
  EXPECT_EQ(raster.darkest(19, 58, 60), 255);
  EXPECT_EQ(raster.darkest(231, 58, 60), 255);
  EXPECT_EQ(raster.darkest(120, 57, 58.4), 255);  // thin
}

TEST(QtPrint, PreviewShowsEveryPageAndReturnsWhenClosed) {
  int pages_seen = -1;
  QTimer timer;
  int ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* window = dynamic_cast<PreviewWindow*>(QApplication::activeModalWidget());
    if (!window) return;
    if (window->page_count() > 0) pages_seen = window->page_count();
    if (pages_seen > 0 || ++ticks > 250) window->reject();
  });
  timer.start(20);
  pdf_file_device((temp_dir() / "preview.pdf").string())->preview(sample_document(2));
  EXPECT_EQ(pages_seen, 2);
}

// Pages told apart by their rules: page i (from 1) holds "Hoja i" and a
// rule 1 mm thick across the sheet at row 40 * i.
Document ruled_document(int pages) {
  RecordingBackend recorder;
  recorder.printers = {"recorder"};
  Printer prn(recorder);
  prn.SelectPrinter("recorder", false);
  define_listing_resources(prn);
  prn.DefinePen("gruesa", PenStyle::Solid, 10, Colour{0, 0, 0});
  prn.StartDoc("Listado de prueba");
  prn.SetPage(Orientation::Landscape, kPaperA4, "ft12");
  for (int i = 1; i <= pages; ++i) {
    prn.StartPage();
    prn.Say(20, 20, "Hoja " + std::to_string(i));
    prn.Line(40 * i, 100, 40 * i, 280, "gruesa");
    prn.EndPage();
  }
  prn.EndDoc();
  return recorder.jobs.at(0).document;
}

// The page whose rule the preview's sheet shows, read back from its pixels;
// 0 when it shows none or more than one.
int painted_page(PreviewWindow& window, int pages) {
  QWidget* sheet = window.findChild<QWidget*>("hoja");
  if (!sheet) return 0;
  const QImage image = sheet->grab().toImage();
  const double dots_per_mm = image.width() / 297.0;
  int found = 0;
  for (int i = 1; i <= pages; ++i) {
    const int x = int(190 * dots_per_mm), y = int(40 * i * dots_per_mm);
    if (qGray(image.pixel(x, y)) < 100) found = found ? -1 : i;
    EXPECT_EQ(qGray(image.pixel(x, int((40 * i - 3) * dots_per_mm))), 255) << "page " << i;
  }
  return std::max(found, 0);
}

QString toolbar_text(PreviewWindow& window, const char* name) {
  auto* widget = window.findChild<QWidget*>(name);
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return "?";
}

void click_tool(PreviewWindow& window, const QString& text) {
  for (QToolButton* button : window.findChildren<QToolButton*>())
    if (button->text() == text) return QTest::mouseClick(button, Qt::LeftButton);
  ADD_FAILURE() << "no button " << text.toStdString();
}

// Shows the document's preview on the device and runs `steps` in it once
// it is on screen; the window is closed after them if they left it open.
// Returns once the preview has returned.
void in_preview(Device& device, const Document& document,
                const std::function<void(PreviewWindow&)>& steps) {
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* window = dynamic_cast<PreviewWindow*>(QApplication::activeModalWidget());
    if (!window || !QTest::qWaitForWindowActive(window)) return;
    timer.stop();
    steps(*window);
    if (window->isVisible()) window->reject();
  });
  timer.start(20);
  device.preview(document);
}

TEST(QtPrint, PreviewPaintsThePageShownAndKeysTurnPages) {
  const Document document = ruled_document(3);
  auto device = pdf_file_device((temp_dir() / "unprinted.pdf").string());
  bool ran = false, closed_by_esc = false;
  in_preview(*device, document, [&](PreviewWindow& window) {
    ran = true;
    EXPECT_EQ(window.windowTitle(), "Listado de prueba");
    EXPECT_EQ(toolbar_text(window, "pagina"), "1");
    EXPECT_EQ(toolbar_text(window, "paginas"), "de 3");
    EXPECT_EQ(painted_page(window, 3), 1);

    const auto expect_page = [&](int page, const std::string& after) {
      EXPECT_EQ(window.page(), page) << after;
      EXPECT_EQ(painted_page(window, 3), page) << after;
      EXPECT_EQ(toolbar_text(window, "pagina"), QString::number(page)) << after;
    };
    const struct {
      Qt::Key key;
      int page;
    } strokes[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 3},
                   {Qt::Key_PageUp, 2},   {Qt::Key_Home, 1},     {Qt::Key_PageUp, 1},
                   {Qt::Key_End, 3}};
    for (const auto& stroke : strokes) {
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), stroke.key);
      expect_page(stroke.page, QKeySequence(stroke.key).toString().toStdString());
    }

    // A page number typed in its field; the keys turn pages again after it.
    auto* field = window.findChild<QLineEdit*>("pagina");
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "2");
    QTest::keyClick(field, Qt::Key_Return);
    expect_page(2, "typed 2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    expect_page(1, "PgUp after typing");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closed_by_esc = !window.isVisible();
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(closed_by_esc);
  EXPECT_FALSE(fs::exists(temp_dir() / "unprinted.pdf"));
}

TEST(QtPrint, PreviewOfADocumentWithoutPagesShowsNoneAndCloses) {
  auto device = pdf_file_device((temp_dir() / "unprinted.pdf").string());
  bool closed = false;
  in_preview(*device, Document{"Vacio", {}, nullptr}, [&](PreviewWindow& window) {
    EXPECT_EQ(toolbar_text(window, "pagina"), "0");
    EXPECT_EQ(toolbar_text(window, "paginas"), "de 0");
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home})
      QTest::keyClick(QApplication::focusWidget(), key);
    click_tool(window, "Ancho de página");
    EXPECT_EQ(window.page(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closed = !window.isVisible();
  });
  EXPECT_TRUE(closed);
}

TEST(QtPrint, PreviewZoomsAndFitsTheSheetToTheWindow) {
  auto device = pdf_file_device((temp_dir() / "unprinted.pdf").string());
  in_preview(*device, ruled_document(1), [&](PreviewWindow& window) {
    window.resize(1000, 400);
    QWidget* sheet = window.findChild<QWidget*>("hoja");
    auto* area = window.findChild<QScrollArea*>();
    ASSERT_TRUE(sheet && area);
    const auto fits_in_window = [&] {
      return sheet->width() <= area->viewport()->width() &&
             sheet->height() <= area->viewport()->height();
    };
    // The whole sheet at first, and again as the window grows.
    EXPECT_TRUE(fits_in_window());
    const int whole = sheet->width();
    window.resize(1000, 600);
    EXPECT_TRUE(fits_in_window());
    EXPECT_GT(sheet->width(), whole);
    window.resize(1000, 400);
    EXPECT_EQ(sheet->width(), whole);

    click_tool(window, "Acercar");
    EXPECT_GT(sheet->width(), whole);
    click_tool(window, "Alejar");
    click_tool(window, "Alejar");
    EXPECT_LT(sheet->width(), whole);

    // As wide as the window, taller than it: the sheet scrolls.
    click_tool(window, "Ancho de página");
    EXPECT_GT(sheet->width(), whole * 3 / 2);
    EXPECT_LE(sheet->width(), area->viewport()->width());
    EXPECT_GT(sheet->height(), area->viewport()->height());
    EXPECT_EQ(painted_page(window, 1), 1);

    click_tool(window, "Página entera");
    EXPECT_EQ(sheet->width(), whole);
  });
}

// Each page's text in a PDF, pages apart.
std::vector<std::string> pdf_pages(const fs::path& pdf) {
  const fs::path text = pdf.string() + ".txt";
  std::vector<std::string> pages;
  if (std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()) != 0)
    return pages;
  std::istringstream in(read_all(text));
  for (std::string page; std::getline(in, page, '\f');)
    if (!page.empty() && page != "\n") pages.push_back(page);
  return pages;
}

void expect_every_page(const fs::path& pdf, int pages) {
  const std::vector<std::string> texts = pdf_pages(pdf);
  ASSERT_EQ(int(texts.size()), pages) << pdf;
  for (int i = 1; i <= pages; ++i)
    EXPECT_NE(texts[i - 1].find("Hoja " + std::to_string(i)), std::string::npos) << texts[i - 1];
}

TEST(QtPrint, PreviewPrintsEveryPageOnItsDeviceAndCloses) {
  if (!have_tool("pdftotext")) DZ_CANNOT_REACH("pdftotext (poppler-utils) is not installed");
  const fs::path pdf = temp_dir() / "printed.pdf";
  auto device = pdf_file_device(pdf.string());
  bool closed = false;
  in_preview(*device, ruled_document(3), [&](PreviewWindow& window) {
    click_tool(window, "Imprimir");
    closed = !window.isVisible();
  });
  EXPECT_TRUE(closed);
  expect_every_page(pdf, 3);
}

TEST(QtPrint, PreviewSavesEveryPageInThePdfNamed) {
  if (!have_tool("pdftotext")) DZ_CANNOT_REACH("pdftotext (poppler-utils) is not installed");
  const fs::path saved = temp_dir() / "guardado.pdf";
  auto device = pdf_file_device((temp_dir() / "unprinted.pdf").string());
  QString suggested;
  bool still_open = false;
  in_preview(*device, ruled_document(3), [&](PreviewWindow& window) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      answer.stop();
      suggested = dialog->selectedFiles().value(0);
      // The clerk types the file's path over the name offered and presses Enter.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      // The dialog's completion list, filled by a thread of its own, would
      // take the Enter when it happens to be open by then.
      name->setCompleter(nullptr);
      name->selectAll();
      QTest::keyClicks(name, QString::fromStdString(saved.string()));
      // On a busy machine the dialog may still be taking in the folder typed
      // when the first Enter comes, and let it pass: the clerk presses again.
      for (int press = 0; press < 10 && dialog->isVisible(); ++press) {
        QTest::keyClick(name, Qt::Key_Return);
        if (QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 500)) break;
      }
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the save dialog takes no Enter";
        dialog->reject();
      }
    });
    answer.start(20);
    click_tool(window, "Guardar");
    still_open = window.isVisible();
    click_tool(window, "Cerrar");
  });
  EXPECT_TRUE(suggested.endsWith("/Listado de prueba.pdf")) << suggested.toStdString();
  EXPECT_TRUE(still_open);
  expect_every_page(saved, 3);
  EXPECT_FALSE(fs::exists(temp_dir() / "unprinted.pdf"));
}

// Answers the next modal dialog of type D with `answer` once it is open.
template <class D>
void answer_dialog(QTimer& timer, void (QDialog::*answer)()) {
  // The timer is captured by reference and must outlive the wait; answer is copied because the
  // parameter is gone once this function returns.
  QObject::connect(&timer, &QTimer::timeout, [&timer, answer] {
    if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
      timer.stop();
      (dialog->*answer)();
    }
  });
  timer.start(20);
}

TEST(QtPrint, PrinterDialogCancelledOrAccepted) {
  QtBackend backend;
  {
    // The inner scope destroys this timer and its connection, so a reject still waiting cannot
    // close the second dialog.
    QTimer timer;
    answer_dialog<QPrintDialog>(timer, &QDialog::reject);
    EXPECT_EQ(backend.choose_printer(), nullptr);
  }
  QTimer timer;
  answer_dialog<QPrintDialog>(timer, &QDialog::accept);
  std::unique_ptr<Device> device = backend.choose_printer();
  ASSERT_NE(device, nullptr);
  if (!backend.default_printer().empty()) {
    EXPECT_EQ(device->name(), backend.default_printer());
  }
}

// Where cups-pdf writes this user's jobs: the "Out" setting, ${HOME} being
// the user's home folder as the system records it.
fs::path cups_pdf_folder() {
  std::ifstream conf("/etc/cups/cups-pdf.conf");
  std::string line, folder = "${HOME}/PDF";
  // The last line starting with "Out " wins; without the file or the setting the default above
  // stands.
  while (std::getline(conf, line))
    if (line.rfind("Out ", 0) == 0) folder = line.substr(4);
  const passwd* user = getpwuid(getuid());
  if (auto at = folder.find("${HOME}"); at != std::string::npos)
    folder.replace(at, 7, user ? user->pw_dir : "");
  return folder;
}

TEST(QtPrint, JobReachesTheCupsPdfQueue) {
  QtBackend backend;
  Printer prn(backend);
  const auto& names = prn.printers();
  if (names.empty()) {
    EXPECT_EQ(prn.error(), PrintError::NoPrinter);
  }
  if (std::find(names.begin(), names.end(), "PDF") == names.end())
    DZ_CANNOT_REACH("no CUPS scheduler with a queue named PDF (scripts/test.sh starts one as root)");

  const std::string title = "dzprint" + std::to_string(getpid());
  prn.SetUnits(kMillimetres);
  prn.SelectPrinter("PDF", false);
  prn.DefineFont("ft12", "times new roman", 12);
  prn.StartDoc(title);
  prn.SetPage(Orientation::Landscape, kPaperA4, "ft12");
  prn.StartPage();
  prn.Say(20, 20, "KAVRO Dazazud clientes");
  prn.EndDoc();
  ASSERT_EQ(prn.Error(), 0) << prn.error_text();
  prn.End();

  // cups-pdf names the file after the job's title; text is not read back
  // (its fonts come out as Type 3).
  const fs::path folder = cups_pdf_folder();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  fs::path found;
  while (found.empty() && std::chrono::steady_clock::now() < deadline) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.find(title) == std::string::npos) continue;
      const std::string pdf = read_all(entry.path());
      if (pdf.rfind("%PDF", 0) == 0 && pdf.find("%%EOF") != std::string::npos) found = entry.path();
    }
    if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(found.empty()) << "no finished PDF named after " << title << " in " << folder;
  EXPECT_GT(fs::file_size(found), 0u);
  fs::remove(found);
}

}  // namespace
}  // namespace dz::print

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  std::filesystem::remove_all(dz::print::temp_dir());
  return failed;
}
