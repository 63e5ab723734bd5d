/*
 * Stands in for the C library's calls that open, write, sync, resize, link, rename, unlink and
 * close files, and hands them on to the real ones. Between arm() and disarm(), calls on paths
 * under root, or on descriptors opened there, are numbered as they come, and those whose number
 * was asked for fail with the chosen errno. A tracked descriptor keeps a description, which a
 * successful sync puts into the journal, beside the names that links and renames made. Count and
 * journal outlast disarm() and are cleared by the next arm().
 */
#include "FaultShim.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not recursive: failsNow and isTracked do not lock, and rely on their caller holding it.
std::mutex guard;
std::atomic<bool> armed{false};
std::string root;
// Numbers of the calls to fail, the first counted call being 1.
std::vector<int> failing;
int failWith = 0;
int counted = 0;
std::set<int> files;               // opened under root while armed
std::map<int, std::string> opened; // what each of them is, for the journal
std::vector<std::string> entries;

template <typename Function> Function real(const char *name)
{
    // RTLD_NEXT looks past this object's own definition; calling the function by its plain name
    // would come straight back here.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool under(const char *path)
{
    // Compares the path as passed, without resolving it. A path shorter than root does not match,
    // and an empty root takes in every path but a null one.
    return path != nullptr && std::string_view(path).substr(0, root.size()) == root;
}

bool isTracked(int fd)
{
    return files.count(fd) != 0;
}

// Counts a call that concerns the files under root; true when this one is to fail.
bool failsNow(bool concerned)
{
    if (!armed || !concerned)
        return false;
    // Counted before the look-up and even when it fails: with failing = {2}, call 1 goes through,
    // call 2 fails, and a retry of it is call 3 and goes through.
    ++counted;
    return std::find(failing.begin(), failing.end(), counted) != failing.end();
}

int failed()
{
    errno = failWith;
    return -1;
}

} // namespace

namespace FaultShim {

void arm(const std::string &folder, std::vector<int> failAt, int error)
{
    const std::lock_guard<std::mutex> lock(guard);
    root = folder;
    failing = std::move(failAt);
    failWith = error;
    counted = 0;
    // Descriptors still open from an earlier run are forgotten, so calls on them are neither
    // counted nor failed.
    files.clear();
    opened.clear();
    entries.clear();
    armed = true;
}

int disarm()
{
    const std::lock_guard<std::mutex> lock(guard);
    armed = false;
    // After a run with no numbers to fail, this tells how many calls there were, and so which
    // numbers can be failed.
    return counted;
}

std::vector<std::string> journal()
{
    const std::lock_guard<std::mutex> lock(guard);
    // For root /r, an unnamed file opened in /r, synced and then linked as /r/a leaves "sync new
    // /r", "link /r/a".
    return entries;
}

} // namespace FaultShim

extern "C" {

// The definitions further down take their C linkage from these declarations, so that they bear the
// very names callers link to.
int open(const char *path, int flags, ...);
int open64(const char *path, int flags, ...);
int openat(int dir, const char *path, int flags, ...);
ssize_t write(int fd, const void *data, size_t size);
ssize_t pwrite(int fd, const void *data, size_t size, off_t offset);
ssize_t pwrite64(int fd, const void *data, size_t size, off_t offset);
int fsync(int fd);
int fdatasync(int fd);
int ftruncate(int fd, off_t length);
int ftruncate64(int fd, off_t length);
int linkat(int fromDir, const char *from, int toDir, const char *to, int flags);
int link(const char *from, const char *to);
int rename(const char *from, const char *to);
int renameat(int fromDir, const char *from, int toDir, const char *to);
int unlink(const char *path);
int unlinkat(int dir, const char *path, int flags);
int close(int fd);
}

namespace {

mode_t modeOf(int flags, va_list arguments)
{
    // A caller passes a mode only with these flags; without them there is no argument to read.
    // O_TMPFILE shares a bit with O_DIRECTORY, hence the comparison with the whole value.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
               ? mode_t(va_arg(arguments, int))
               : 0;
}

template <typename Call> auto onFile(int fd, Call call) -> decltype(call())
{
    {
        // The lock is let go before the real call, so a slow write or sync does not hold up other
        // threads. A call that is to fail never reaches the system.
        const std::lock_guard<std::mutex> lock(guard);
        if (failsNow(isTracked(fd)))
            return failed();
    }
    return call();
}

template <typename Call> int onPath(bool concerned, Call call)
{
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (failsNow(concerned))
            return failed();
    }
    return call();
}

// What the journal calls a file opened so.
std::string kindOf(const char *path, int flags)
{
    // Asked before O_DIRECTORY, whose bit O_TMPFILE contains: the other way round, an unnamed file
    // would be called a folder.
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return std::string("new ") + path;
    if ((flags & O_DIRECTORY) != 0)
        return std::string("folder ") + path;
    return path;
}

// Counts an open under root, fails it or makes it; a file opened there is tracked.
template <typename Open> int openedAs(const char *path, int flags, Open open)
{
    // Held over the real open as well, so that no arm() or disarm() falls between counting the
    // call and tracking its descriptor.
    const std::lock_guard<std::mutex> lock(guard);
    if (failsNow(under(path)))
        return failed();
    const int fd = open();
    // failsNow is also false when unarmed or outside root, so both are asked again here.
    if (fd >= 0 && armed && under(path)) {
        files.insert(fd);
        opened[fd] = kindOf(path, flags);
    }
    return fd;
}

// The call made, in the journal, where it concerns root.
void note(const std::string &entry)
{
    const std::lock_guard<std::mutex> lock(guard);
    if (armed)
        entries.push_back(entry);
}

void noteSync(int fd)
{
    const std::lock_guard<std::mutex> lock(guard);
    // The check also keeps opened[fd] from adding an empty description for an untracked
    // descriptor.
    if (armed && isTracked(fd))
        entries.push_back("sync " + opened[fd]);
}

using OpenCall = int (*)(const char *, int, ...);
using OpenAtCall = int (*)(int, const char *, int, ...);

} // namespace

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    // The mode is always handed on; it is 0 where the flags call for none, and the real open then
    // ignores it.
    return openedAs(path, flags, [&] { return real<OpenCall>("open")(path, flags, mode); });
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openedAs(path, flags, [&] { return real<OpenCall>("open64")(path, flags, mode); });
}

int openat(int dir, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openedAs(path, flags,
                    [&] { return real<OpenAtCall>("openat")(dir, path, flags, mode); });
}

ssize_t write(int fd, const void *data, size_t size)
{
    return onFile(fd, [&]() -> ssize_t { return real<decltype(&write)>("write")(fd, data, size); });
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    return onFile(
        fd, [&]() -> ssize_t { return real<decltype(&pwrite)>("pwrite")(fd, data, size, offset); });
}

ssize_t pwrite64(int fd, const void *data, size_t size, off_t offset)
{
    return onFile(fd, [&]() -> ssize_t {
        return real<decltype(&pwrite64)>("pwrite64")(fd, data, size, offset);
    });
}

int fsync(int fd)
{
    const int result = onFile(fd, [&] { return real<decltype(&fsync)>("fsync")(fd); });
    // Only a sync that succeeded is noted, so the journal's order shows what had been synced
    // before a name was given.
    if (result == 0)
        noteSync(fd);
    return result;
}

int fdatasync(int fd)
{
    const int result = onFile(fd, [&] { return real<decltype(&fdatasync)>("fdatasync")(fd); });
    if (result == 0)
        noteSync(fd);
    return result;
}

int ftruncate(int fd, off_t length)
{
    return onFile(fd, [&] { return real<decltype(&ftruncate)>("ftruncate")(fd, length); });
}

int ftruncate64(int fd, off_t length)
{
    return onFile(fd, [&] { return real<decltype(&ftruncate64)>("ftruncate64")(fd, length); });
}

// A name given, in the journal when it is made.
template <typename Call> int naming(const char *kind, const char *to, Call call)
{
    // The new name decides, not the old one: an unnamed file linked through /proc into root is
    // counted, a rename out of root is not.
    const int result = onPath(under(to), call);
    if (result == 0 && under(to))
        note(std::string(kind) + " " + to);
    return result;
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    return naming("link", to, [&] {
        return real<decltype(&linkat)>("linkat")(fromDir, from, toDir, to, flags);
    });
}

int link(const char *from, const char *to)
{
    return naming("link", to, [&] { return real<decltype(&link)>("link")(from, to); });
}

int rename(const char *from, const char *to)
{
    return naming("rename", to, [&] { return real<decltype(&rename)>("rename")(from, to); });
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    return naming("rename", to,
                  [&] { return real<decltype(&renameat)>("renameat")(fromDir, from, toDir, to); });
}

int unlink(const char *path)
{
    // Counted and failed like the others, but a removal leaves no journal entry.
    return onPath(under(path), [&] { return real<decltype(&unlink)>("unlink")(path); });
}

int unlinkat(int dir, const char *path, int flags)
{
    return onPath(under(path),
                  [&] { return real<decltype(&unlinkat)>("unlinkat")(dir, path, flags); });
}

// A close that fails has closed the file all the same, as the system's does.
int close(int fd)
{
    bool fails = false;
    {
        const std::lock_guard<std::mutex> lock(guard);
        fails = failsNow(isTracked(fd));
        // Forgotten before the real close: once closed, the number may go to a file another thread
        // opens, and erasing it then would drop that file's tracking.
        files.erase(fd);
        opened.erase(fd);
    }
    const int result = real<decltype(&close)>("close")(fd);
    // failed() runs after the real close, which could otherwise overwrite the errno it sets.
    return fails ? failed() : result;
}
