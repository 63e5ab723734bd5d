#pragma once

#include "ProgramText.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

// What the tool writes for people, in their language and their locale's character set.
namespace ToolText {

// One of the tool's own texts, with %1, %2, ... filled in.
std::string said(const char *source, std::initializer_list<std::string_view> values = {});
// A message on standard error, after the tool's name.
void say(const std::string &message);
// The text, UTF-8 here, in the locale's character set.
void write(std::FILE *stream, const std::string &text);

} // namespace ToolText
