#pragma once

#include <string>
#include <vector>

// Fails the system calls of a save one at a time, as SQLite's tests fail its I/O. Linked into
// a test program, it stands in front of the C library's openat, write, pwrite, fsync,
// fdatasync, ftruncate, linkat, renameat, unlinkat and close (and their older names) and
// counts those that concern files under a folder: paths in it, and files opened there.
namespace FaultShim {

// From now on, counts the calls under root; the calls numbered in failing (from 1) fail with
// the error number instead of being made. EINTR fails them once: the caller must call again.
void arm(const std::string &root, std::vector<int> failing = {}, int error = 0);
// Stops; the number of calls counted since arm.
int disarm();
// The calls that order a save, as counted since arm: "sync PATH" (a file opened under root),
// "sync new FOLDER" (a file made unnamed in the folder), "sync folder FOLDER", and
// "rename TO" and "link TO" for what takes a name under root.
std::vector<std::string> journal();

} // namespace FaultShim
