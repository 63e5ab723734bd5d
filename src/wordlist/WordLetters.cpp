#include "WordLetters.h"

#include "CodePage.h"

namespace {

struct LetterRanks
{
    std::array<unsigned char, 256> ranks{};

    LetterRanks()
    {
        for (unsigned char letter : wordLetters)
            ranks[letter] = CodePage::rank(letter);
    }
};

const LetterRanks &table()
{
    static const LetterRanks instance;
    return instance;
}

} // namespace

bool IsWordLetter(char c)
{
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
