#include "platform/print/qt/qt_backend.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/base/text.h"
#include "platform/print/qt/page_painter.h"
#include "platform/print/qt/preview_window.h"

namespace dz::print {
namespace {

std::string cp1252(const QString& text) { return cp1252_from_utf8(text.toStdString()); }

class QtDevice : public Device {
 public:
  explicit QtDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

  std::string name() const override {
    if (printer_->outputFormat() == QPrinter::PdfFormat) return cp1252(printer_->outputFileName());
    return cp1252(printer_->printerName());
  }

  bool print(const Document& document) override {
    if (!prepare(document)) return false;
    return paint_document(*printer_, document);
  }

  void preview(const Document& document) override {
    PreviewWindow window(document, *this, QApplication::activeWindow());
    window.exec();
  }

 private:
  bool prepare(const Document& document) {
    printer_->setDocName(qt_text(document.name));
    return document.pages.empty() || set_sheet(*printer_, document.pages.front());
  }

  std::unique_ptr<QPrinter> printer_;
};

}  // namespace

std::vector<std::string> QtBackend::printer_names() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(cp1252(name));
  return names;
}

std::string QtBackend::default_printer() { return cp1252(QPrinterInfo::defaultPrinterName()); }

std::unique_ptr<Device> QtBackend::open_printer(std::string_view name) {
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    // Compared after conversion, since printer_names() gives names in that encoding; the match is
    // exact, case included.
    if (cp1252(info.printerName()) != name) continue;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid()) return nullptr;
    return std::make_unique<QtDevice>(std::move(printer));
  }
  return nullptr;
}

std::unique_ptr<Device> QtBackend::choose_printer() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), QApplication::activeWindow());
  // The dialog stores the user's choices in the printer it was given, so an accepted printer needs
  // no further setup; cancelling destroys it.
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return std::make_unique<QtDevice>(std::move(printer));
}

std::unique_ptr<Device> pdf_file_device(const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Set explicitly so that a path without a .pdf suffix also produces a PDF.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  return std::make_unique<QtDevice>(std::move(printer));
}

}  // namespace dz::print
