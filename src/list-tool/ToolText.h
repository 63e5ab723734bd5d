#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The tool's texts in the user's language, from the program's translations compiled in: the
// language the environment names for messages (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG),
// the English text where there is no translation into it.
namespace ToolText {

std::string said(const char *context, const char *source);
// The text with %1, %2, ... replaced by the values in their order.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace ToolText
