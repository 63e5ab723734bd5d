#pragma once

#include "CodePage.h"

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The code page's text as Qt's widgets hold it: one UTF-16 unit to a byte.
namespace CodePage {

QString toUnicode(std::string_view bytes);
// A character the code page lacks, the zero character included, becomes "?".
std::string fromUnicode(QStringView text);

// The characters of a text that the code page lacks, the zero character included: how many,
// and the first of them (two UTF-16 units for one beyond U+FFFF).
struct Unheld
{
    qsizetype count = 0;
    QString first;
};
Unheld unheldIn(QStringView text);
// How a character is named beside its glyph: "U+4E2D".
QString codePointOf(QStringView character);

} // namespace CodePage
