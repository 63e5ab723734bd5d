#pragma once

#include <cstddef>
#include <functional>

// Tasks shared out over threads of their own, as plain std::thread does it: each thread
// takes the next task left until none is, so a long task does not hold up the others.
namespace ParallelFor {

// The processors this process may run on, as taskset or a container leaves them; at least 1.
size_t processors();

// Runs work on this thread and on as many more as given, at once, and returns once each has
// ended.
using Threads = void (*)(size_t count, const std::function<void()> &work);
// Where the threads come from: new ones for each run unless a program that keeps threads
// gives its own, with the bytes of text a thread's share must have to gain more than it
// costs. Before any run.
void useThreads(Threads threads, size_t minTextShare);
// The bytes of text a thread's share must have to gain more than it costs.
size_t minTextShare();

// Runs task(0) to task(tasks - 1) on at most jobs threads, this one among them, and returns
// when all are done. An exception a task throws is thrown here, after the other tasks have
// ended; the first task's that threw, when several did.
void run(size_t tasks, size_t jobs, const std::function<void(size_t task)> &task);

} // namespace ParallelFor
