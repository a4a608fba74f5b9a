// Conversions where the kit's values meet Qt: Windows-1252 text to and
// from QString, kit colours, fonts and alignments to their Qt forms.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/window/color.h"
#include "platform/window/control.h"

namespace dz::window {

QString qt_text(std::string_view cp1252);
// Characters without a Windows-1252 form become '?'.
std::string kit_text(const QString& text);

QColor qt_color(Color color);
QFont qt_font(const Font& font);
// Horizontal alignment with the given vertical one.
Qt::Alignment qt_alignment(Align alignment, Qt::Alignment vertical = Qt::AlignVCenter);

}  // namespace dz::window
