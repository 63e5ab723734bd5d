#pragma once

#include <QLocale>

class QTranslator;

// Where the program's translations are found, beside the installed programs or in the
// build.
namespace ProgramTranslation {

// Loads the program's translation for the locale's languages; false where there is none.
bool load(QTranslator &translator, const QLocale &locale);

} // namespace ProgramTranslation
