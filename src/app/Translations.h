#pragma once

#include <QString>

#include <string>
#include <vector>

// The program in the user's language: its own translation and Qt's, for Qt's dialogs and
// buttons, in the first of the languages wanted ("ru_RU", "ru") that the program is
// translated into, so that the two never speak different languages. English, the language
// of the sources, needs none.
namespace Translations {

// Installs both, as far as they are there; true when the program's own was found.
bool install(const std::vector<std::string> &languages);
// One of the program's texts in the first of those languages, before there is an
// application.
QString text(const std::vector<std::string> &languages, const char *context, const char *source);

} // namespace Translations
