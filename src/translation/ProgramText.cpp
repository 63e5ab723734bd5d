/*
 * Looks texts up in a table compiled in and fills the numbered places in a text. said() settles
 * the language through chosenLanguage(), then scans the table for the context and the source
 * together. filled() uses neither the table nor the language.
 */
#include "ProgramText.h"

#include "MessageLanguages.h"

#include <cstring>
#include <optional>

namespace ProgramText {
namespace {

struct Translation
{
    const char *language; // as the .ts file names it: "ru_RU"
    const char *context;
    const char *source;
    const char *text;
};

constexpr Translation translations[] = {
#include "ProgramTexts.inc"
};

std::string_view languagePart(std::string_view name)
{
    return name.substr(0, name.find('_'));
}

// The translation's language that serves a wanted one: the same, or of the same language.
std::optional<std::string_view> servingLanguage(std::string_view wanted)
{
    for (const Translation &translation : translations) {
        if (translation.language == wanted)
            return translation.language;
    }
    // Only after no exact match: wanted "de_AT" takes the first entry whose part before '_' is
    // "de".
    for (const Translation &translation : translations) {
        if (!wanted.empty() && languagePart(translation.language) == languagePart(wanted))
            return translation.language;
    }
    return std::nullopt;
}

std::optional<std::string_view> chosenLanguage()
{
    for (const std::string &wanted : MessageLanguages::wanted()) {
        if (const auto language = servingLanguage(wanted))
            return language;
    }
    return std::nullopt;
}

} // namespace

std::string said(const char *context, const char *source)
{
    // Chosen at the first call and kept, so a later change of the environment has no effect. The
    // view points into the table, not into the wanted names, which are gone by then.
    static const std::optional<std::string_view> language = chosenLanguage();
    if (language) {
        for (const Translation &translation : translations) {
            if (translation.language == *language &&
                std::strcmp(translation.context, context) == 0 &&
                std::strcmp(translation.source, source) == 0)
                return translation.text;
        }
    }
    return source;
}

std::string filled(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A character below '1' wraps to a huge index and is left as text, as is "%3" with two
        // values. Values put in are not searched for places themselves.
        const size_t index = i + 1 < text.size() ? size_t(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && index < values.size()) {
            out += values.begin()[index];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace ProgramText
