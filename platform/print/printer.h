// The printer object: the installed printers, the choice of one (by name or
// in the system's printer dialog, with or without preview), fonts and pens by
// name, and a document of pages on which texts and lines are recorded in
// millimetres from the sheet's top-left corner.
//
// Failures never throw: they are recorded, Error() turns greater than 0 and
// the operation is left undone. Ending the document sends it to the chosen
// printer, or, in preview mode, shows the modal preview of all its pages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value.h"
#include "platform/print/backend.h"
#include "platform/print/document.h"

namespace dz::print {

enum class PrintError {
  None = 0,
  NoPrinter,        // no printer is installed
  Cancelled,        // the printer dialog was cancelled
  NotAvailable,     // the named printer is not available
  NoPrinterChosen,  // a document ended before a printer was chosen
  JobFailed,        // the printer refused the job
  Misuse,           // an unknown font, pen, unit or paper; a call out of order
};

constexpr int kMillimetres = 1;

class Printer {
 public:
  // Lists the installed printers and the default one; records NoPrinter when
  // there is none.
  explicit Printer(Backend& backend);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const std::vector<std::string>& printers() const { return printers_; }
  const std::string& default_printer() const { return default_printer_; }

  void SetUnits(int units);  // kMillimetres, the one unit positions are in
  // An empty name shows the system's printer dialog.
  void SelectPrinter(std::string_view name, bool preview);
  int Error() const { return static_cast<int>(error_); }
  PrintError error() const { return error_; }
  const std::string& error_text() const { return error_text_; }

  void DefineFont(std::string_view name, std::string_view face, double points, bool bold = false,
                  bool italic = false, bool underline = false, bool strikeout = false);
  void DefinePen(std::string_view name, PenStyle style, double width, Colour colour);
  void SelectFont(std::string_view name);
  void SelectPen(std::string_view name);

  void StartDoc(std::string_view name);
  // For the pages started from now on; `font` is the page font.
  void SetPage(Orientation orientation, int paper, std::string_view font);
  void StartPage();
  // The value's text (print_text()) at (row, col); an empty font name means
  // the selected font.
  void Say(double row, double col, const Value& value, Align align = Align::Left,
           std::string_view font = {});
  // The same for a text as it stands, without a value made on the way.
  void SayText(double row, double col, std::string_view text, Align align = Align::Left,
               std::string_view font = {});
  void Line(double row1, double col1, double row2, double col2, std::string_view pen = {});
  void EndPage();
  void EndDoc();
  // Releases the chosen printer, the fonts, the pens and the document.
  void End();

  const Document& document() const { return document_; }
  std::string selected_printer() const;  // "" until one is chosen
  bool preview() const { return preview_; }

 private:
  void fail(PrintError error, std::string text);
  const Font* find_font(std::string_view name);
  const Pen* find_pen(std::string_view name);
  Page* open_page(const char* operation);
  void start_store();

  Backend& backend_;
  std::vector<std::string> printers_;
  std::string default_printer_;
  PrintError error_ = PrintError::None;
  std::string error_text_;

  std::unique_ptr<Device> device_;
  bool preview_ = false;
  // Every font, pen and text defined or recorded since the printer was made
  // or last ended; the documents recorded meanwhile refer to them there.
  std::shared_ptr<DocumentStore> store_;
  std::map<std::string, const Font*> fonts_;  // by upper-case name
  std::map<std::string, const Pen*> pens_;
  const Font* font_;
  const Pen* pen_;

  Document document_;
  bool doc_open_ = false;
  bool page_open_ = false;
  Page next_page_;  // orientation, paper and page font of the next page
};

}  // namespace dz::print
