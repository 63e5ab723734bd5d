#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

class WordEntries;

// Words that a build neither offers to the list nor counts: the entries of a stop list, by
// their letters' ranks, as a build's table holds its words. An entry that is no word (one
// with a byte that is not a letter) stops nothing.
class StopWords
{
public:
    explicit StopWords(const WordEntries &entries);

    bool empty() const { return m_ranks.empty(); }
    bool has(std::string_view ranks) const { return m_ranks.count(std::string(ranks)) != 0; }

private:
    std::unordered_set<std::string> m_ranks;
};
