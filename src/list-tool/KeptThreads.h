#pragma once

#include <cstddef>
#include <functional>

// Threads started at the first run that needs them and kept, waiting, for the runs after it:
// a build runs its threads four times over, and new threads, started one after another,
// cost some 70 microseconds each, and their heaps' first page faults, every time. A run
// while another is under way, from one of its tasks, is done on the thread that asks.
namespace KeptThreads {

// As ParallelFor::Threads: work on this thread and on up to as many more, until each ends.
void run(size_t count, const std::function<void()> &work);

} // namespace KeptThreads
