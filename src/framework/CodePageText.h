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

} // namespace CodePage
