/*
 * Hands a file's bytes to a callback piece by piece, in one loop or on several threads over parts
 * of the file. Each read goes through withFile(), which takes standard input or opens and closes
 * the file, and passes the descriptor on to readAll() or readInParts(). The latter falls back to
 * readAll() when the file is not regular or too short to share out. A sink that stops early is no
 * error.
 */
#include "FileReader.h"

#include "FilePath.h"
#include "ParallelFor.h"
#include "PartedRead.h"
#include "SystemIo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr std::string_view standardInput = "-";

std::optional<FileError> readAll(int fd, const std::string &path,
                                 const FileReader::StoppingSink &sink)
{
    // Left unfilled, so that a short file touches no more of it than it needs.
    const std::unique_ptr<char[]> buffer(new char[FileReader::pieceBytes]);
    for (;;) {
        const auto read = SystemIo::readSome(fd, buffer.get(), FileReader::pieceBytes);
        if (const int *error = std::get_if<int>(&read))
            return FileError::fromErrno(*error, path);
        // Zero bytes mean the end. The piece points into the buffer, which the next read
        // overwrites, so a sink must copy what it wants to keep.
        const size_t got = std::get<size_t>(read);
        if (got == 0 || !sink(std::string_view(buffer.get(), got)))
            return std::nullopt;
    }
}

// A regular file in parts of the share a thread gains from, as many as asked at most; any
// other file in one.
size_t partsFor(const struct stat &status, size_t parts)
{
    if (!S_ISREG(status.st_mode))
        return 1;
    // With the default share of 128 KiB, a file of 1 MiB asked for in 15 parts gets min(15, 8) =
    // 8; one of 100 KiB gives 0, raised to 1.
    return std::max<size_t>(1,
                            std::min(parts, size_t(status.st_size) / ParallelFor::minTextShare()));
}

std::optional<FileError> readInParts(int fd, const std::string &path, size_t parts,
                                     const FileReader::CutTest &isCut,
                                     const FileReader::PartSink &sink,
                                     const FileReader::PartEnd &ended)
{
    struct stat status
    {
    };
    parts = ::fstat(fd, &status) == 0 ? partsFor(status, parts) : 1;
    if (parts <= 1) {
        auto error = readAll(fd, path, [&sink](std::string_view piece) {
            sink(0, piece);
            return true;
        });
        // Comes after a failed read too, so that part 0 has its end either way.
        ended(0);
        return error;
    }
    PartedRead file(fd, path, isCut, sink, ended);
    if (auto error = file.cut(status.st_size, parts))
        return error;
    // One task for each part; run() returns only when all have ended, so firstError() is asked
    // after the last read.
    ParallelFor::run(parts, parts, [&file](size_t thread) { file.run(thread); });
    return file.firstError();
}

// The file opened, or standard input, for a read.
template <typename Read> std::optional<FileError> withFile(std::string_view fileName, Read read)
{
    // Only the bare name means standard input; a file really called that is reached as "./-". The
    // descriptor was not opened here, so it is not closed here.
    if (fileName == standardInput)
        return read(STDIN_FILENO, std::string(fileName));
    if (fileName.empty()) // no name, not the current folder
        return FileError::fromErrno(ENOENT, std::string());
    const std::string path = FilePath::full(fileName);
    const int fd = SystemIo::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileError::fromErrno(errno, path);
    std::optional<FileError> error = read(fd, path);
    SystemIo::close(fd);
    return error;
}

} // namespace

size_t FileReader::partsOf(std::string_view fileName, size_t parts)
{
    struct stat status
    {
    };
    if (fileName == standardInput)
        return ::fstat(STDIN_FILENO, &status) == 0 ? partsFor(status, parts) : 1;
    const std::string path = FilePath::full(fileName);
    // Asked by name without opening, so a named pipe that has no writer cannot hold the caller up.
    return ::stat(path.c_str(), &status) == 0 ? partsFor(status, parts) : 1;
}

std::optional<FileError> FileReader::readParts(std::string_view fileName, size_t parts,
                                               const CutTest &isCut, const PartSink &sink,
                                               const PartEnd &ended)
{
    return withFile(fileName, [&](int fd, const std::string &path) {
        return readInParts(fd, path, parts, isCut, sink, ended);
    });
}

std::optional<FileError> FileReader::read(std::string_view fileName, const Sink &sink)
{
    return readWhile(fileName, [&sink](std::string_view piece) {
        sink(piece);
        return true;
    });
}

std::optional<FileError> FileReader::readWhile(std::string_view fileName, const StoppingSink &sink)
{
    return withFile(fileName,
                    [&](int fd, const std::string &path) { return readAll(fd, path, sink); });
}
