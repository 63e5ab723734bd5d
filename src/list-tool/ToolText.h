#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

// The tool's texts in the user's language, from the program's translations compiled in: the
// first of the languages wanted for messages that there is a translation into, else the
// English text; written in the locale's character set.
namespace ToolText {

std::string said(const char *context, const char *source);
// A message on standard error, after the tool's name.
void say(const std::string &message);
// The text, UTF-8 here, in the locale's character set.
void write(std::FILE *stream, const std::string &text);
// The text with %1, %2, ... replaced by the values in their order.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace ToolText
