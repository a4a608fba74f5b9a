#include "platform/print/qt/page_painter.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>

#include "platform/base/text.h"

namespace dz::print {
namespace {

QString family_of(const std::string& face) {
  const std::string key = lower(alltrim(face));
  if (key == "times new roman") return QStringLiteral("Liberation Serif");
  if (key == "arial") return QStringLiteral("Liberation Sans");
  if (key == "courier new") return QStringLiteral("Liberation Mono");
  return qt_text(face);
}

Qt::PenStyle qt_style(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Solid: break;
  }
  return Qt::SolidLine;
}

// Millimetres on the sheet to device pixels of the painter.
class SheetScale {
 public:
  // At 600 logical dpi this gives 600 / 25.4 = 23.62 pixels per millimetre, so 10 mm falls near
  // pixel 236. Each axis has its own factor because the two resolutions can differ.
  explicit SheetScale(const QPaintDevice& device)
      : x_(device.logicalDpiX() / 25.4), y_(device.logicalDpiY() / 25.4) {}
  double x(double mm) const { return mm * x_; }
  double y(double mm) const { return mm * y_; }

 private:
  double x_, y_;
};

// The painter's font with its metrics, made again only when a text's font
// differs from the last one's (a listing's texts share a handful of fonts).
class TextFont {
 public:
  explicit TextFont(QPainter& painter) : painter_(painter), metrics_(painter.font(), painter.device()) {}

  const QFontMetricsF& use(const Font* font) {
    if (font != current_) {
      current_ = font;
      const QFont qfont = qt_font(*font);
      painter_.setFont(qfont);
      metrics_ = QFontMetricsF(qfont, painter_.device());
    }
    return metrics_;
  }

 private:
  QPainter& painter_;
  const Font* current_ = nullptr;
  QFontMetricsF metrics_;
};

void paint_text(QPainter& painter, const SheetScale& scale, double baseline_offset, TextFont& fonts,
                const TextOp& op) {
  const QString text = qt_text(op.text);
  const double width = fonts.use(op.font).horizontalAdvance(text);
  double x = scale.x(op.col);
  if (op.align == Align::Right) x -= width;
  if (op.align == Align::Centre) x -= width / 2;
  painter.drawText(QPointF(x, scale.y(op.row) + baseline_offset), text);
}

void paint_line(QPainter& painter, const SheetScale& scale, const LineOp& op) {
  const Pen& kept = *op.pen;
  QPen pen(QColor(kept.colour.red, kept.colour.green, kept.colour.blue));
  pen.setWidthF(scale.x(kept.width / 10));
  pen.setStyle(qt_style(kept.style));
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.drawLine(QPointF(scale.x(op.col1), scale.y(op.row1)),
                   QPointF(scale.x(op.col2), scale.y(op.row2)));
}

}  // namespace

QString qt_text(std::string_view cp1252) {
  return QString::fromStdString(utf8_from_cp1252(cp1252));
}

QFont qt_font(const Font& font) {
  QFont qfont(family_of(font.face));
  // QFont accepts only positive sizes, so zero or less becomes 12 points.
  qfont.setPointSizeF(font.points > 0 ? font.points : 12);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strikeout);
  return qfont;
}

bool set_sheet(QPrinter& printer, const Page& page) {
  printer.setFullPage(true);
  const bool paper = printer.setPageSize(QPageSize(QPageSize::A4));
  const bool orientation = printer.setPageOrientation(
      page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  return paper && orientation;
}

void paint_page(QPainter& painter, const Page& page) {
  const SheetScale scale(*painter.device());
  const double ascent = QFontMetricsF(qt_font(page.page_font), painter.device()).ascent();
  TextFont fonts(painter);
  for (const DrawOp& op : page.ops) {
    if (const TextOp* text = std::get_if<TextOp>(&op)) {
      painter.setPen(QPen(Qt::black));
      paint_text(painter, scale, ascent, fonts, *text);
    } else {
      paint_line(painter, scale, std::get<LineOp>(op));
    }
  }
}

bool paint_document(QPrinter& printer, const Document& document) {
  if (document.pages.empty()) return true;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (size_t i = 0; i < document.pages.size(); ++i) {
    const Page& page = document.pages[i];
    if (i > 0) {
      const bool turned = page.orientation != document.pages[i - 1].orientation;
      if ((turned && !set_sheet(printer, page)) || !printer.newPage()) return false;
    }
    painter.save();
    // Where the printer keeps its origin at the printable area, move it back
    // to the sheet's corner.
    painter.translate(printer.paperRect(QPrinter::DevicePixel).topLeft() -
                      printer.pageRect(QPrinter::DevicePixel).topLeft());
    paint_page(painter, page);
    painter.restore();
  }
  return painter.end();
}

}  // namespace dz::print
