#include "ReferenceBuild.h"

#include "CodePage.h"
#include "WordLetters.h"

#include <algorithm>

namespace ReferenceBuild {

void addWord(std::vector<std::string> &entries, std::string_view word)
{
    for (const std::string &entry : entries) {
        if (CodePage::startsWith(entry, word))
            return;
    }
    auto place = entries.begin();
    while (place != entries.end() && CodePage::compare(*place, word) <= 0)
        ++place;
    entries.insert(place, std::string(word));
}

void build(std::vector<std::string> &entries, std::string_view text)
{
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && IsWordLetter(text[i])) {
            word += lowerLetter(text[i]);
        } else if (!word.empty()) {
            addWord(entries, word);
            word.clear();
        }
    }
}

} // namespace ReferenceBuild
