#include "platform/print/qt/preview_window.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "platform/print/qt/page_painter.h"
#include "platform/print/qt/qt_backend.h"

namespace dz::print {
namespace {

constexpr double kZoomStep = 1.25;
constexpr double kLeastDotsPerMm = 0.5, kMostDotsPerMm = 40;
constexpr int kSheetMargin = 12;  // grey around the sheet, in pixels

}  // namespace

// The white sheet of the page shown, painted straight from its operations.
class PreviewWindow::Sheet : public QWidget {
 public:
  explicit Sheet(QWidget* parent) : QWidget(parent) { setObjectName("hoja"); }

  void show_page(const Page* page, double dots_per_mm) {
    page_ = page;
    dots_per_mm_ = dots_per_mm;
    const SheetSize size = page ? page->sheet() : SheetSize{0, 0};
    setFixedSize(int(size.width_mm * dots_per_mm + 0.5), int(size.height_mm * dots_per_mm + 0.5));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!page_) return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The painter draws a millimetre as the screen's resolution makes it;
    // scaled, as the zoom makes it.
    painter.scale(dots_per_mm_ / (logicalDpiX() / 25.4), dots_per_mm_ / (logicalDpiY() / 25.4));
    paint_page(painter, *page_);
  }

 private:
  const Page* page_ = nullptr;
  double dots_per_mm_ = 1;
};

PreviewWindow::PreviewWindow(const Document& document, Device& device, QWidget* parent)
    : QDialog(parent), document_(document), device_(device) {
  setWindowTitle(qt_text(document.name));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setModal(true);

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setFocusPolicy(Qt::StrongFocus);
  sheet_ = new Sheet(scroll_);
  scroll_->setWidget(sheet_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  add_toolbar();
  layout->addWidget(scroll_, 1);
  scroll_->setFocus();

  if (const QScreen* screen = this->screen()) resize(screen->availableGeometry().size() * 0.85);
  show_page(0);
}

void PreviewWindow::add_toolbar() {
  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto add = [&](const QString& text, const QKeySequence& key, std::function<void()> act) {
    QAction* action = bar->addAction(text);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(act));
  };
  add(QStringLiteral("Primera"), Qt::Key_Home, [this] { show_page(0); });
  add(QStringLiteral("Anterior"), Qt::Key_PageUp, [this] { show_page(page_ - 1); });

  page_field_ = new QLineEdit(bar);
  page_field_->setObjectName("pagina");
  page_field_->setValidator(
      new QRegularExpressionValidator(QRegularExpression("\\d{0,7}"), page_field_));
  page_field_->setAlignment(Qt::AlignRight);
  page_field_->setFixedWidth(page_field_->fontMetrics().horizontalAdvance("0000000") + 12);
  connect(page_field_, &QLineEdit::returnPressed, this, [this] { go_to_typed_page(); });
  bar->addWidget(page_field_);
  page_count_label_ = new QLabel(QStringLiteral("de %1").arg(page_count()), bar);
  page_count_label_->setObjectName("paginas");
  page_count_label_->setContentsMargins(4, 0, 4, 0);
  bar->addWidget(page_count_label_);

  add(QStringLiteral("Siguiente"), Qt::Key_PageDown, [this] { show_page(page_ + 1); });
  add(QStringLiteral("Última"), Qt::Key_End, [this] { show_page(page_count() - 1); });
  bar->addSeparator();
  add(QStringLiteral("Acercar"), QKeySequence::ZoomIn, [this] { zoom_by(kZoomStep); });
  add(QStringLiteral("Alejar"), QKeySequence::ZoomOut, [this] { zoom_by(1 / kZoomStep); });
  add(QStringLiteral("Página entera"), {}, [this] { fit(Fit::WholePage); });
  add(QStringLiteral("Ancho de página"), {}, [this] { fit(Fit::PageWidth); });
  bar->addSeparator();
  add(QStringLiteral("Imprimir"), QKeySequence::Print, [this] { print_document(); });
  add(QStringLiteral("Guardar"), QKeySequence::Save, [this] { save_document(); });
  add(QStringLiteral("Cerrar"), {}, [this] { reject(); });
  layout()->addWidget(bar);
}

void PreviewWindow::show_page(int index) {
  page_ = std::clamp(index, 0, std::max(page_count() - 1, 0));
  page_field_->setText(QString::number(page()));
  apply_zoom();
  scroll_->verticalScrollBar()->setValue(0);
}

// A number typed in the page field turns to that page (the first or the
// last when it lies beyond them); the field then shows the page turned to,
// and the keys turn pages again.
void PreviewWindow::go_to_typed_page() {
  bool number = false;
  const int typed = page_field_->text().toInt(&number);
  show_page(number ? typed - 1 : page_);
  scroll_->setFocus();
}

void PreviewWindow::zoom_by(double factor) {
  fit_ = Fit::None;
  dots_per_mm_ = std::clamp(dots_per_mm_ * factor, kLeastDotsPerMm, kMostDotsPerMm);
  apply_zoom();
}

void PreviewWindow::fit(Fit fit) {
  fit_ = fit;
  apply_zoom();
}

// The sheet at the zoom chosen, or at the one that fits it in the window.
void PreviewWindow::apply_zoom() {
  const Page* page = page_count() > 0 ? &document_.pages[page_] : nullptr;
  if (page && fit_ != Fit::None) {
    const SheetSize sheet = page->sheet();
    QSize room = scroll_->maximumViewportSize() - QSize(2 * kSheetMargin, 2 * kSheetMargin);
    // A sheet as wide as the window leaves room for the scroll bar it needs.
    if (fit_ == Fit::PageWidth) room.rwidth() -= scroll_->verticalScrollBar()->sizeHint().width();
    const double across = room.width() / sheet.width_mm, down = room.height() / sheet.height_mm;
    dots_per_mm_ =
        std::max(fit_ == Fit::PageWidth ? across : std::min(across, down), kLeastDotsPerMm);
  }
  sheet_->show_page(page, dots_per_mm_);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (fit_ != Fit::None) apply_zoom();
}

// The whole document on the device, as one job; the preview closes once it
// is sent.
void PreviewWindow::print_document() {
  if (device_.print(document_)) return accept();
  QMessageBox::warning(
      this, windowTitle(),
      QStringLiteral("No se pudo imprimir el documento en %1").arg(qt_text(device_.name())));
}

// The whole document in a PDF file the user names.
void PreviewWindow::save_document() {
  QFileDialog dialog(this, QStringLiteral("Guardar como PDF"), QDir::homePath(),
                     QStringLiteral("Documentos PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(qt_text(document_.name) + QStringLiteral(".pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  if (!pdf_file_device(path.toStdString())->print(document_))
    QMessageBox::warning(this, windowTitle(), QStringLiteral("No se pudo guardar %1").arg(path));
}

}  // namespace dz::print
