#pragma once

#include <cstddef>
#include <string>

// Real running text in Windows-1251: Debian's fortune cookies, Russian (fortunes-ru) and
// English (fortunes), cut or repeated to the size asked for. Empty when the package is
// not installed.
namespace RealText {

std::string russian(size_t bytes);
std::string english(size_t bytes);

// What to install when the text is missing.
constexpr char russianPackage[] = "fortunes-ru";
constexpr char englishPackage[] = "fortunes";

// What a benchmark says when it is.
std::string missing(const char *package);

} // namespace RealText
