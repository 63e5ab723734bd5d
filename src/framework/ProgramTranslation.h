#pragma once

#include <string>
#include <vector>

class QTranslator;

// Where the program's translations are found, beside the installed programs or in the
// build.
namespace ProgramTranslation {

// Loads the program's translation into the first of the languages ("ru_RU", "ru") that
// there is one for: that language, as the translation's file names it; empty where there is
// none.
std::string load(QTranslator &translator, const std::vector<std::string> &languages);

} // namespace ProgramTranslation
