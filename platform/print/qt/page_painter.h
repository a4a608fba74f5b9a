// Recorded pages drawn on a QPrinter at sheet coordinates, in the fonts the
// layouts name (Times New Roman and Arial resolve to the metric-compatible
// Liberation families).
#pragma once

#include <QFont>
#include <QPrinter>

#include "platform/print/document.h"

namespace dz::print {

QFont qt_font(const Font& font);

// Paper, orientation and zero margins of the page, drawing from the sheet's
// corner; false when the printer refuses the paper or the orientation.
// Margins a queue cannot give are left as they are.
bool set_sheet(QPrinter& printer, const Page& page);

// Paints every page on the printer (the first page's sheet already set);
// false when the printer could not be opened or a page could not be added.
bool paint_document(QPrinter& printer, const Document& document);

}  // namespace dz::print
