/*
 * Reads the environment anew on each call to wanted(). A variable that is set but empty counts as
 * unset, so chosenLocale() goes on to the next one. The locale is checked first, and the list is
 * then split at its colons, its order and any duplicates kept.
 */
#include "MessageLanguages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace MessageLanguages {
namespace {

// In the order the C library reads them for the locale of messages.
constexpr const char *localeVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr std::string_view plainLocales[] = {"C", "POSIX"};

std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string_view chosenLocale()
{
    for (const char *name : localeVariables) {
        if (const std::string_view value = environment(name); !value.empty())
            return value;
    }
    return plainLocales[0];
}

bool isPlain(std::string_view locale)
{
    for (const std::string_view plain : plainLocales) {
        if (locale == plain)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> wanted()
{
    const std::string_view locale = chosenLocale();
    if (isPlain(locale))
        return {};
    const std::string_view languages = environment("LANGUAGE");
    std::string_view list = languages.empty() ? locale : languages;
    std::vector<std::string> wanted;
    while (!list.empty()) {
        const size_t end = std::min(list.find(':'), list.size());
        const std::string_view entry = list.substr(0, end);
        // Without a '.' or '@' the whole entry is kept. "C.UTF-8" becomes "C" here and is dropped.
        const std::string_view language = entry.substr(0, entry.find_first_of(".@"));
        if (!language.empty() && !isPlain(language))
            wanted.emplace_back(language);
        // The last entry has no colon to remove: "de:ru_RU" loses 3 characters, then the 5 left.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return wanted;
}

} // namespace MessageLanguages
