#include "ParallelFor.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// New threads, as many as asked: when one cannot be had, those there are do the work.
void newThreads(size_t count, const std::function<void()> &work)
{
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error &) {
            break;
        }
    }
    work();
    for (std::thread &thread : threads)
        thread.join();
}

ParallelFor::Threads threadSource = newThreads;
// A new thread costs some 70 microseconds, the page faults of its buffers and tables, and
// its part's words to merge with the others'; 128 KiB of real Russian takes a thread about a
// millisecond. With the threads' heaps grown a mebibyte at a time (vorbalin-list's main),
// from outside: 1 MiB on 7 threads 12 ms against 18 on one, 4 MiB on 15 threads 27 ms
// against 41 on one. Each part holds its own copy of the text's common words: 4 MiB peaks
// at 17 MB against 6.
size_t textShare = size_t(128) << 10;

} // namespace

void ParallelFor::useThreads(Threads threads, size_t minTextShare)
{
    threadSource = threads;
    textShare = minTextShare;
}

size_t ParallelFor::minTextShare()
{
    return textShare;
}

size_t ParallelFor::processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return std::max(1U, std::thread::hardware_concurrency());
    return size_t(std::max(1, CPU_COUNT(&set)));
}

void ParallelFor::run(size_t tasks, size_t jobs, const std::function<void(size_t task)> &task)
{
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> thrown(tasks);
    // An exception may not leave a thread: it is kept by its task's place.
    const std::function<void()> work = [&] {
        for (size_t t = next++; t < tasks; t = next++) {
            try {
                task(t);
            } catch (...) {
                thrown[t] = std::current_exception();
            }
        }
    };
    const size_t threads = std::min(std::max<size_t>(jobs, 1), tasks);
    if (threads > 1)
        threadSource(threads - 1, work);
    else
        work();
    for (const std::exception_ptr &exception : thrown) {
        if (exception)
            std::rethrow_exception(exception);
    }
}
