// The list vorbalin-list builds from one file into an empty list, built the straightforward
// way: a hash set of the distinct words with where each first occurs, one sort, one prefix
// filter. The yardstick the benchmark holds the whole process against.

#include "CodePage.h"
#include "WordLetters.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Words = std::unordered_map<std::string, size_t>; // word, its first occurrence

// Each byte's small letter, zero for a byte that is no letter.
struct SmallLetters
{
    std::array<char, 256> of{};

    SmallLetters()
    {
        for (int c = 0; c < 256; ++c)
            of[size_t(c)] = IsWordLetter(char(c)) ? lowerLetter(char(c)) : '\0';
    }
};

Words distinctWords(std::FILE *file)
{
    const SmallLetters small;
    Words words;
    std::vector<char> buffer(1 << 20);
    std::string word;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
        for (size_t i = 0; i < got; ++i) {
            if (const char letter = small.of[uint8_t(buffer[i])]) {
                word += letter;
            } else if (!word.empty()) {
                words.try_emplace(word, words.size());
                word.clear();
            }
        }
    }
    if (!word.empty())
        words.try_emplace(word, words.size());
    return words;
}

bool collatesBefore(const std::string &a, const std::string &b)
{
    const unsigned char *rank = CodePage::rankTable();
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [rank](char x, char y) { return rank[uint8_t(x)] < rank[uint8_t(y)]; });
}

} // namespace

int main(int argc, char **argv)
{
    std::FILE *file = argc == 2 ? std::fopen(argv[1], "rb") : nullptr;
    if (!file)
        return 2;
    const Words words = distinctWords(file);
    std::fclose(file);

    std::vector<Words::const_iterator> sorted;
    sorted.reserve(words.size());
    for (auto it = words.begin(); it != words.end(); ++it)
        sorted.push_back(it);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return collatesBefore(a->first, b->first); });

    // A word is refused when a longer word that begins with it came first; those follow it.
    for (size_t i = 0; i < sorted.size(); ++i) {
        const std::string &word = sorted[i]->first;
        bool refused = false;
        for (size_t j = i + 1;
             !refused && j < sorted.size() && sorted[j]->first.compare(0, word.size(), word) == 0;
             ++j)
            refused = sorted[j]->second < sorted[i]->second;
        if (!refused)
            std::fwrite((word + "\r\n").data(), 1, word.size() + 2, stdout);
    }
    return 0;
}
