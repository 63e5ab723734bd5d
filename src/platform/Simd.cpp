#include "Simd.h"

#include <cstdlib>
#include <cstring>

namespace Simd {

bool allowed()
{
    static const bool on = [] {
        const char *setting = std::getenv("VORBALIN_SIMD");
        return setting == nullptr || std::strcmp(setting, "off") != 0;
    }();
    return on;
}

} // namespace Simd
