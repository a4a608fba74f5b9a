// Recorded pages drawn at sheet coordinates, on a printer or on a window, in
// the fonts the layouts name (Times New Roman and Arial resolve to the
// metric-compatible Liberation families).
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <string_view>

#include "platform/print/document.h"

namespace dz::print {

// A recorded text (Windows-1252) as Qt holds it.
QString qt_text(std::string_view cp1252);
QFont qt_font(const Font& font);

// Paper, orientation and zero margins of the page, drawing from the sheet's
// corner; false when the printer refuses the paper or the orientation.
// Margins a queue cannot give are left as they are.
bool set_sheet(QPrinter& printer, const Page& page);

// Paints the page's texts and lines with the sheet's corner at the painter's
// origin, a millimetre being as many of the device's logical dots as the
// device's resolution makes it (before the painter's own scaling).
void paint_page(QPainter& painter, const Page& page);

// Paints every page on the printer (the first page's sheet already set);
// false when the printer could not be opened or a page could not be added.
bool paint_document(QPrinter& printer, const Document& document);

}  // namespace dz::print
