/*
 * Text crosses in both directions by way of UTF-8, the form that both QString and the base
 * conversions understand; fonts and colours are copied field by field.
 */
#include "platform/window/qt/qt_text.h"

#include "platform/base/text.h"

namespace dz::window {

QString qt_text(std::string_view cp1252) {
  return QString::fromStdString(utf8_from_cp1252(cp1252));
}

std::string kit_text(const QString& text) { return cp1252_from_utf8(text.toStdString()); }

QColor qt_color(Color color) { return QColor(red_of(color), green_of(color), blue_of(color)); }

QFont qt_font(const Font& font) {
  QFont qt(qt_text(font.name), font.size);
  qt.setBold(font.bold);
  qt.setItalic(font.italic);
  qt.setUnderline(font.underline);
  qt.setStrikeOut(font.strikeout);
  return qt;
}

Qt::Alignment qt_alignment(Align alignment, Qt::Alignment vertical) {
  switch (alignment) {
    case Align::Left: return Qt::AlignLeft | vertical;
    case Align::Center: return Qt::AlignHCenter | vertical;
    case Align::Right: return Qt::AlignRight | vertical;
  }
  // Reached only by a value outside the enumeration, which then counts as left.
  return Qt::AlignLeft | vertical;
}

}  // namespace dz::window
