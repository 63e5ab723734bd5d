/*
 * Makes a rank's table on demand and reports the ranks that have one as bits.
 */
#include "PartWords.h"

void PartWords::newTable(size_t rank)
{
    // Emplacing would destroy a table already there, so add checks first.
    m_byLetter[rank].emplace(m_seed, initialSlots, m_tally);
}

uint64_t PartWords::tabledLetters() const
{
    static_assert(letters <= 64, "a bit for each first rank");
    uint64_t tabled = 0;
    // Tables at ranks 1 and 3 give 2 + 8 = 10.
    for (size_t rank = 0; rank < letters; ++rank)
        tabled |= uint64_t(m_byLetter[rank].has_value()) << rank;
    return tabled;
}
