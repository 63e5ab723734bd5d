#include "PartWords.h"

void PartWords::newTable(size_t rank)
{
    m_byLetter[rank].emplace(m_seed, initialSlots, m_tally);
    m_tabled |= uint64_t(1) << rank;
}
