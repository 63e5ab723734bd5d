#pragma once

#include <string>
#include <vector>

// The program's window in the user's language: its own translation, found beside the
// installed program or in the build, and Qt's, for Qt's dialogs and buttons, both in the
// first of the languages wanted ("ru_RU", "ru") that the program is translated into, so that
// the two never speak different languages. English, the language of the sources, needs none.
namespace ProgramTranslation {

// Installs both, as far as they are there, in place of those before; true when the
// program's own was found.
bool install(const std::vector<std::string> &languages);

} // namespace ProgramTranslation
