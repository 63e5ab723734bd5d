#pragma once

#include "Simd.h"

#include <QString>

#include <cstdlib>

// The tests of the fast kernels run once for each level VORBALIN_SIMD names; where the
// processor lacks the level named, the run would repeat a lower one and says so instead.
namespace SimdLevels {

// What the processor lacks of the level named; empty where it has it or none is named.
inline QString missing()
{
    const char *named = std::getenv("VORBALIN_SIMD");
    if (named == nullptr ||
        QString::fromLatin1(named) == QString::fromLatin1(Simd::name(Simd::level())))
        return {};
    return QStringLiteral("the processor lacks %1").arg(QString::fromLatin1(named));
}

} // namespace SimdLevels
