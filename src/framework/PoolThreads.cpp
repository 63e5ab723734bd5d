#include "PoolThreads.h"

#include "ParallelFor.h"

#include <functional>

#include <QSemaphore>
#include <QThreadPool>

namespace {

// Only threads the pool has free, or can start, take part: a task queued behind a busy pool
// would be waited for, and the work is shared out as it is taken, so this thread does what
// the others do not.
void runOnPool(size_t count, const std::function<void()> &work)
{
    QSemaphore ended;
    int started = 0;
    const auto task = [&] {
        work();
        ended.release();
    };
    try {
        while (size_t(started) < count && QThreadPool::globalInstance()->tryStart(task))
            ++started;
    } catch (...) {
        work(); // the tasks started are waited for, whatever went wrong
        ended.acquire(started);
        throw;
    }
    work();
    ended.acquire(started);
}

} // namespace

void PoolThreads::install()
{
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    // A pool thread is woken in microseconds: 64 KiB of text pays for it.
    ParallelFor::useThreads(runOnPool, size_t(64) << 10);
}
