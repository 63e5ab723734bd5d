#include "Simd.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace Simd {
namespace {

bool always()
{
    return true;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
bool hasAvx2()
{
    return __builtin_cpu_supports("avx2");
}

bool hasSsse3()
{
    return __builtin_cpu_supports("ssse3");
}
#else
bool hasAvx2()
{
    return false;
}

bool hasSsse3()
{
    return false;
}
#endif

struct LevelInfo
{
    Level level;
    const char *name;
    bool (*supported)();
};

// The one check of the processor, in the order of Level.
constexpr LevelInfo levels[] = {
    {Level::Avx2, "avx2", hasAvx2},
    {Level::Ssse3, "ssse3", hasSsse3},
    {Level::Plain, "plain", always},
};
static_assert(std::size(levels) == size_t(Level::Plain) + 1);

// The first level the processor has from the one named on: the best, where none is named
// or the name is unknown.
Level chosen()
{
    const char *setting = std::getenv("VORBALIN_SIMD");
    size_t from = 0;
    for (size_t i = 0; setting != nullptr && i < std::size(levels); ++i) {
        if (std::strcmp(setting, levels[i].name) == 0)
            from = i;
    }
    for (size_t i = from; i < std::size(levels); ++i) {
        if (levels[i].supported())
            return levels[i].level;
    }
    return Level::Plain;
}

} // namespace

Level level()
{
    static const Level level = chosen();
    return level;
}

bool has(Level level)
{
    return levels[int(level)].supported();
}

const char *name(Level level)
{
    return levels[int(level)].name;
}

} // namespace Simd
