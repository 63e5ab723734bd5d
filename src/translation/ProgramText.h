#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's texts without Qt, for what either program writes on the command line: the
// translations of the .ts files compiled in, in the first of the languages wanted for
// messages that there is one into, else the English text itself.
namespace ProgramText {

std::string said(const char *context, const char *source);
// The text with %1, %2, ... replaced by the values in their order.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace ProgramText
