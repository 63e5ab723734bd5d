#include "PartWords.h"

DistinctWords &PartWords::newTable(size_t rank)
{
    m_byLetter[rank] = std::make_unique<DistinctWords>(m_seed, initialSlots);
    return *m_byLetter[rank];
}
