#include "PoolThreads.h"

#include "ParallelFor.h"

#include <functional>

#include <QSemaphore>
#include <QThreadPool>

namespace {

void runOnPool(size_t count, const std::function<void()> &work)
{
    QSemaphore ended;
    int started = 0;
    try {
        for (; size_t(started) < count; ++started) {
            QThreadPool::globalInstance()->start([&] {
                work();
                ended.release();
            });
        }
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
