#include "platform/print/printer.h"

#include "platform/base/text.h"
#include "platform/print/print_text.h"

namespace dz::print {
namespace {

const Font kDefaultFont{"", "times new roman", 12};

}  // namespace

Printer::Printer(Backend& backend)
    : backend_(backend),
      printers_(backend.printer_names()),
      default_printer_(backend.default_printer()) {
  start_store();
  if (printers_.empty()) fail(PrintError::NoPrinter, "No hay impresoras instaladas");
}

// A document still open is dropped, not printed, because End() sends nothing.
Printer::~Printer() { End(); }

// A store of its own with the default font and pen selected, and no page
// set up yet.
void Printer::start_store() {
  store_ = std::make_shared<DocumentStore>();
  fonts_.clear();
  pens_.clear();
  font_ = store_->keep(kDefaultFont);
  pen_ = store_->keep(Pen{});
  next_page_ = Page{};
  next_page_.page_font = kDefaultFont;
}

void Printer::fail(PrintError error, std::string text) {
  error_ = error;
  error_text_ = std::move(text);
}

void Printer::SetUnits(int units) {
  if (units != kMillimetres) fail(PrintError::Misuse, "Unidades desconocidas: " + std::to_string(units));
}

void Printer::SelectPrinter(std::string_view name, bool preview) {
  preview_ = preview;
  if (printers_.empty()) return fail(PrintError::NoPrinter, "No hay impresoras instaladas");
  std::unique_ptr<Device> device =
      name.empty() ? backend_.choose_printer() : backend_.open_printer(name);
  // A failed choice leaves the earlier device in place, so cancelling the dialog does not lose it.
  if (device) {
    device_ = std::move(device);
  } else if (name.empty()) {
    fail(PrintError::Cancelled, "Seleccion de impresora cancelada");
  } else {
    fail(PrintError::NotAvailable, "La impresora " + std::string(name) + " no esta disponible");
  }
}

std::string Printer::selected_printer() const { return device_ ? device_->name() : ""; }

void Printer::DefineFont(std::string_view name, std::string_view face, double points, bool bold,
                         bool italic, bool underline, bool strikeout) {
  fonts_[upper(name)] = store_->keep(
      Font{std::string(name), std::string(face), points, bold, italic, underline, strikeout});
}

void Printer::DefinePen(std::string_view name, PenStyle style, double width, Colour colour) {
  pens_[upper(name)] = store_->keep(Pen{std::string(name), style, width, colour});
}

const Font* Printer::find_font(std::string_view name) {
  auto it = fonts_.find(upper(name));
  if (it != fonts_.end()) return it->second;
  fail(PrintError::Misuse, "Fuente no definida: " + std::string(name));
  return nullptr;
}

const Pen* Printer::find_pen(std::string_view name) {
  auto it = pens_.find(upper(name));
  if (it != pens_.end()) return it->second;
  fail(PrintError::Misuse, "Pluma no definida: " + std::string(name));
  return nullptr;
}

void Printer::SelectFont(std::string_view name) {
  if (const Font* font = find_font(name)) font_ = font;
}

void Printer::SelectPen(std::string_view name) {
  if (const Pen* pen = find_pen(name)) pen_ = pen;
}

void Printer::StartDoc(std::string_view name) {
  document_ = Document{std::string(name), {}, store_};
  doc_open_ = true;
  page_open_ = false;
}

// Each setting is applied on its own: an unknown paper or font keeps its previous value while the
// orientation still changes.
void Printer::SetPage(Orientation orientation, int paper, std::string_view font) {
  next_page_.orientation = orientation;
  if (paper == kPaperA4)
    next_page_.paper = paper;
  else
    fail(PrintError::Misuse, "Papel desconocido: " + std::to_string(paper));
  if (const Font* page_font = find_font(font)) next_page_.page_font = *page_font;
}

void Printer::StartPage() {
  if (!doc_open_) return fail(PrintError::Misuse, "StartPage sin documento");
  if (page_open_) EndPage();
  // Pages of one document mostly hold as many operations as the one before.
  const size_t expected = document_.pages.empty() ? 0 : document_.pages.back().ops.size();
  document_.pages.push_back(next_page_);
  document_.pages.back().ops.reserve(expected);
  page_open_ = true;
}

// The pointer holds only until the next StartPage(), which may reallocate the pages.
Page* Printer::open_page(const char* operation) {
  if (page_open_) return &document_.pages.back();
  fail(PrintError::Misuse, std::string(operation) + " fuera de una pagina");
  return nullptr;
}

void Printer::Say(double row, double col, const Value& value, Align align, std::string_view font) {
  if (value.is_text()) return SayText(row, col, value.text(), align, font);
  SayText(row, col, print_text(value), align, font);
}

void Printer::SayText(double row, double col, std::string_view text, Align align, std::string_view font) {
  Page* page = open_page("Say");
  if (!page) return;
  const Font* chosen = font.empty() ? font_ : find_font(font);
  page->ops.push_back(TextOp{row, col, store_->keep_text(text), align, chosen ? chosen : font_});
}

void Printer::Line(double row1, double col1, double row2, double col2, std::string_view pen) {
  Page* page = open_page("Line");
  if (!page) return;
  const Pen* chosen = pen.empty() ? pen_ : find_pen(pen);
  page->ops.push_back(LineOp{row1, col1, row2, col2, chosen ? chosen : pen_});
}

void Printer::EndPage() { page_open_ = false; }

void Printer::EndDoc() {
  if (!doc_open_) return fail(PrintError::Misuse, "EndDoc sin documento");
  EndPage();
  // Closed before the checks below, so after a failed job another EndDoc() is Misuse; the pages
  // stay readable through document().
  doc_open_ = false;
  if (!device_) return fail(PrintError::NoPrinterChosen, "No se ha elegido impresora");
  if (preview_) {
    device_->preview(document_);
  } else if (!device_->print(document_)) {
    fail(PrintError::JobFailed, "No se pudo imprimir " + document_.name + " en " + device_->name());
  }
}

void Printer::End() {
  device_.reset();
  document_ = Document{};
  doc_open_ = page_open_ = false;
  start_store();
}

}  // namespace dz::print
