#include "ListAdmission.h"

#include "CodePage.h"
#include "DistinctWords.h"
#include "ParallelFor.h"
#include "WordEntries.h"
#include "WordLetters.h"

#include <algorithm>
#include <array>
#include <numeric>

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

void ListAdmission::add(const DistinctWords &words, std::vector<uint32_t> &sorted,
                        std::function<void()> spent)
{
    m_sets.push_back(Set{&words, &sorted, std::move(spent)});
}

// Entries that begin with a word stand together, from where the word would go; the set
// begins where its first word would.
void ListAdmission::meet(Set &set, std::vector<uint64_t> *listCounts) const
{
    std::vector<uint32_t> &sorted = *set.sorted;
    if (sorted.empty())
        return;
    const DistinctWords &words = *set.words;
    size_t first = 0;
    for (size_t count = m_list.size(); count > 0;) {
        const size_t half = count / 2;
        if (compareWithRanks(m_list[first + half], words.ranksOf(sorted.front())) < 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    WordEntries::const_iterator entry = m_list.at(first);
    const WordEntries::const_iterator last = m_list.end();
    size_t kept = 0;
    for (uint32_t number : sorted) {
        const std::string_view ranks = words.ranksOf(number);
        while (entry != last && compareWithRanks(*entry, ranks) < 0)
            ++entry;
        // Entries are distinct, so the one equal to the word is the first that begins it.
        const bool begun =
            entry != last && compareWithRanks((*entry).substr(0, ranks.size()), ranks) == 0;
        if (listCounts == nullptr ? begun : begun && (*entry).size() == ranks.size()) {
            if (listCounts != nullptr)
                (*listCounts)[entry.index()] += words.countOf(number);
            continue;
        }
        sorted[kept++] = number;
    }
    sorted.resize(kept);
}

// Each set spells its words as entries of its own, each as its ranks' small letters; the
// sets' entries then follow each other.
WordEntries ListAdmission::entries(size_t jobs)
{
    return spelled(jobs, nullptr, nullptr);
}

// Each set's counts stand beside its entries; the sets' words begin with different letters,
// so no two count for the same entry of the list.
ListAdditions ListAdmission::countedEntries(size_t jobs)
{
    ListAdditions additions;
    additions.listCounts.resize(m_list.size());
    additions.entries = spelled(jobs, &additions.counts, &additions.listCounts);
    return additions;
}

// Each letter as its ranks' small letter.
WordEntries ListAdmission::spelledSet(const Set &set)
{
    const LettersByRank &letters = lettersByRank();
    const DistinctWords &words = *set.words;
    WordEntries entries;
    entries.reserve(set.sorted->size());
    std::string word;
    const std::vector<uint32_t> &numbers = *set.sorted;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The words are far apart: where one begins is asked for well ahead, then its
        // letters, which that tells.
        if (i + 32 < numbers.size())
            words.prefetchBounds(numbers[i + 32]);
        if (i + 16 < numbers.size())
            words.prefetchRanks(numbers[i + 16]);
        const std::string_view ranks = words.ranksOf(numbers[i]);
        word.resize(ranks.size());
        std::transform(ranks.begin(), ranks.end(), word.begin(),
                       [&letters](char rank) { return letters.letter[uint8_t(rank)]; });
        entries.append(word);
    }
    return entries;
}

// A set's words and numbers go once it is spelled and counted, while others are being
// spelled: the entries made never stand beside all the words they are made from.
WordEntries ListAdmission::spelled(size_t jobs, std::vector<uint64_t> *counts,
                                   std::vector<uint64_t> *listCounts)
{
    std::vector<WordEntries> bySet(m_sets.size());
    std::vector<std::vector<uint64_t>> countsBySet(counts ? m_sets.size() : 0);
    ParallelFor::run(m_sets.size(), jobs, [&](size_t set) {
        meet(m_sets[set], listCounts);
        bySet[set] = spelledSet(m_sets[set]);
        if (counts) {
            countsBySet[set].reserve(m_sets[set].sorted->size());
            for (uint32_t number : *m_sets[set].sorted)
                countsBySet[set].push_back(m_sets[set].words->countOf(number));
        }
        if (m_sets[set].spent)
            m_sets[set].spent();
    });
    WordEntries all;
    if (counts)
        counts->reserve(std::accumulate(
            countsBySet.begin(), countsBySet.end(), size_t(0),
            [](size_t sum, const std::vector<uint64_t> &each) { return sum + each.size(); }));
    for (size_t set = 0; set < m_sets.size(); ++set) {
        if (counts)
            counts->insert(counts->end(), countsBySet[set].begin(), countsBySet[set].end());
        all.appendAll(std::move(bySet[set]));
    }
    return all;
}
