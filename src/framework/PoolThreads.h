#pragma once

// The program's commands share their tasks out over Qt's global pool, whose threads stay
// from one command to the next: a fresh thread costs some 70 microseconds here, and "Build
// List" on a full text pane takes four milliseconds in all.
namespace PoolThreads {

// Before any command runs; the pool's threads then stay for as long as the program does.
void install();

} // namespace PoolThreads
