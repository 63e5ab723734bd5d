#include "ListAdmission.h"

#include "CodePage.h"
#include "DistinctWords.h"
#include "ParallelFor.h"
#include "WordEntries.h"
#include "WordLetters.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The small letter each letter rank stands for.
struct LettersByRank
{
    std::array<char, 256> letter{};

    LettersByRank()
    {
        for (unsigned char c : wordLetters)
            letter[letterRanks()[c]] = lowerLetter(char(c));
    }
};

const LettersByRank &lettersByRank()
{
    static const LettersByRank instance;
    return instance;
}

// How an entry of the list stands against a word given as ranks.
int compareWithRanks(std::string_view entry, std::string_view ranks)
{
    const unsigned char *rank = CodePage::rankTable();
    const unsigned char *letterRank = collationRanks();
    const size_t common = std::min(entry.size(), ranks.size());
    for (size_t i = 0; i < common; ++i) {
        const int d = rank[static_cast<unsigned char>(entry[i])] -
                      letterRank[static_cast<unsigned char>(ranks[i])];
        if (d != 0)
            return d;
    }
    return entry.size() < ranks.size() ? -1 : entry.size() > ranks.size() ? 1 : 0;
}

} // namespace

void ListAdmission::add(const DistinctWords &words, std::vector<uint32_t> &sorted)
{
    m_sets.push_back(Set{&words, &sorted});
}

// Entries that begin with a word stand together, from where the word would go; the set
// begins where its first word would.
void ListAdmission::meet(Set &set) const
{
    std::vector<uint32_t> &sorted = *set.sorted;
    if (sorted.empty())
        return;
    const DistinctWords &words = *set.words;
    size_t entry = 0;
    for (size_t count = m_list.size(); count > 0;) {
        const size_t half = count / 2;
        if (compareWithRanks(m_list[entry + half], words.ranksOf(sorted.front())) < 0) {
            entry += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    size_t kept = 0;
    for (uint32_t number : sorted) {
        const std::string_view ranks = words.ranksOf(number);
        while (entry < m_list.size() && compareWithRanks(m_list[entry], ranks) < 0)
            ++entry;
        if (entry < m_list.size() &&
            compareWithRanks(m_list[entry].substr(0, ranks.size()), ranks) == 0)
            continue;
        sorted[kept++] = number;
        set.bytes += ranks.size();
    }
    sorted.resize(kept);
}

// Each set spells its words where they go among all: each as its ranks' small letters.
WordEntries ListAdmission::entries(size_t jobs)
{
    ParallelFor::run(m_sets.size(), jobs, [this](size_t set) { meet(m_sets[set]); });
    std::vector<size_t> firstEntry(m_sets.size() + 1);
    std::vector<size_t> firstByte(m_sets.size() + 1);
    for (size_t set = 0; set < m_sets.size(); ++set) {
        firstEntry[set + 1] = firstEntry[set] + m_sets[set].sorted->size();
        firstByte[set + 1] = firstByte[set] + m_sets[set].bytes;
    }
    std::string spelled(firstByte.back(), '\0');
    std::vector<size_t> ends(firstEntry.back());
    const LettersByRank &letters = lettersByRank();
    ParallelFor::run(m_sets.size(), jobs, [&](size_t set) {
        const DistinctWords &words = *m_sets[set].words;
        char *const begin = spelled.data() + firstByte[set];
        char *end = begin;
        size_t *entryEnd = ends.data() + firstEntry[set];
        for (uint32_t number : *m_sets[set].sorted) {
            const std::string_view ranks = words.ranksOf(number);
            std::memcpy(end, ranks.data(), ranks.size());
            end += ranks.size();
            *entryEnd++ = size_t(end - spelled.data());
        }
        for (char *c = begin; c != end; ++c)
            *c = letters.letter[uint8_t(*c)];
    });
    return WordEntries(std::move(spelled), std::move(ends));
}
