#include "StopWords.h"

#include "WordEntries.h"
#include "WordLetters.h"

StopWords::StopWords(const WordEntries &entries)
{
    const unsigned char *rank = letterRanks();
    std::string ranks;
    for (std::string_view entry : entries) {
        ranks.clear();
        for (char c : entry)
            ranks += char(rank[static_cast<unsigned char>(c)]);
        if (ranks.find('\0') == std::string::npos)
            m_ranks.insert(ranks);
    }
}
