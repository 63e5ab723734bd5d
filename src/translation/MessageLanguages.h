#pragma once

#include <string>
#include <vector>

// The languages the user wants messages in, first choice first, as the C library's gettext
// chooses them, so that both programs speak as the system's own tools do: the locale that
// LC_ALL, else LC_MESSAGES, else LANG names decides, and LANGUAGE, a list such as
// "de:ru_RU", takes its place unless that locale is C or POSIX, whose output is the
// program's own English whatever LANGUAGE says.
namespace MessageLanguages {

// Each without its character set and modifier ("ru_RU.UTF-8@x" as "ru_RU"); none for C.
std::vector<std::string> wanted();

} // namespace MessageLanguages
