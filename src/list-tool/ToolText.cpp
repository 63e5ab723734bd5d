/*
 * Texts stay UTF-8 while they are looked up, filled in and prefixed; only write converts them, as
 * the last step before the stream.
 */
#include "ToolText.h"

#include "LocaleCharset.h"

namespace ToolText {

std::string said(const char *source, std::initializer_list<std::string_view> values)
{
    return ProgramText::filled(ProgramText::said("ListTool", source), values);
}

void say(const std::string &message)
{
    write(stderr, "vorbalin-list: " + message + "\n");
}

void write(std::FILE *stream, const std::string &text)
{
    std::fputs(LocaleCharset::fromUtf8(text).c_str(), stream);
}

} // namespace ToolText
