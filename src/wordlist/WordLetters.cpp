/*
 * Squeezes the collation ranks of the word letters into consecutive places from 1, in one table
 * that answers all but lowerLetter.
 */
#include "WordLetters.h"

#include "CodePage.h"

namespace {

// Each letter comes with its capital, so the places are half as many as the letters.
static_assert(wordLetters.size() / 2 < (1 << letterRankBits));

struct LetterRanks
{
    std::array<unsigned char, 256> ranks{};
    std::array<unsigned char, 1 << letterRankBits> collation{};

    LetterRanks()
    {
        std::array<bool, 256> used{};
        for (unsigned char letter : wordLetters)
            used[CodePage::rank(letter)] = true;
        std::array<unsigned char, 256> place{};
        unsigned char next = 0;
        // Ascending ranks keep places in collation order: if the lowest used were 40 and 43, they
        // would get places 1 and 2, and collation[2] would be 43.
        for (int rank = 1; rank < 256; ++rank) {
            if (used[size_t(rank)]) {
                place[size_t(rank)] = ++next;
                collation[next] = static_cast<unsigned char>(rank);
            }
        }
        for (unsigned char letter : wordLetters)
            ranks[letter] = place[CodePage::rank(letter)];
    }
};

const LetterRanks &table()
{
    // Built on the first call, once even when threads race to it.
    static const LetterRanks instance;
    return instance;
}

} // namespace

bool IsWordLetter(char c)
{
    // Without the cast, bytes from 0x80 up would index below zero where char is signed.
    return table().ranks[static_cast<unsigned char>(c)] != 0;
}

char lowerLetter(char letter)
{
    return char(CodePage::toLower(static_cast<unsigned char>(letter)));
}

const unsigned char *letterRanks()
{
    return table().ranks.data();
}

const unsigned char *collationRanks()
{
    return table().collation.data();
}
