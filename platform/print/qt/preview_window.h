// The print kit's modal preview window on Qt. It shows one page of a
// recorded document at a time and paints it from the document's operations
// whenever it is on screen: nothing is rendered ahead and no page is kept
// as a picture, so a document of thousands of pages opens as fast as one of
// a single page. Its toolbar turns the pages (also PgUp, PgDn, Home, End, or
// a page number typed in), zooms, prints the whole document on the device
// it was chosen for, saves it as a PDF file and closes (also Esc).
#pragma once

#include <QDialog>

#include "platform/print/backend.h"
#include "platform/print/document.h"

class QLabel;
class QLineEdit;
class QScrollArea;

namespace dz::print {

class PreviewWindow : public QDialog {
 public:
  // Both must outlive the window.
  PreviewWindow(const Document& document, Device& device, QWidget* parent = nullptr);

  int page() const { return page_count() > 0 ? page_ + 1 : 0; }  // the page shown, from 1
  int page_count() const { return int(document_.pages.size()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Sheet;
  enum class Fit { None, WholePage, PageWidth };

  void add_toolbar();
  void show_page(int index);  // from 0, held within the document
  void go_to_typed_page();
  void zoom_by(double factor);
  void fit(Fit fit);
  void apply_zoom();
  void print_document();
  void save_document();

  const Document& document_;
  Device& device_;
  int page_ = 0;
  Fit fit_ = Fit::WholePage;
  double dots_per_mm_ = 2;  // on screen, at the current zoom
  Sheet* sheet_;
  QScrollArea* scroll_;
  QLineEdit* page_field_ = nullptr;
  QLabel* page_count_label_ = nullptr;
};

}  // namespace dz::print
