#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>

namespace StandardOutput {

std::optional<int> close()
{
    // A write that failed before the last one leaves its error on the stream, and errno as
    // it set it: nothing since has failed.
    const bool failedBefore = std::ferror(stdout) != 0;
    const int before = errno;
    const int flushed = std::fflush(stdout) != 0 ? errno : 0;
    const int closed = std::fclose(stdout) != 0 ? errno : 0;
    if (flushed != 0 || closed != 0)
        return flushed != 0 ? flushed : closed;
    if (failedBefore)
        return before != 0 ? before : EIO;
    return std::nullopt;
}

} // namespace StandardOutput
