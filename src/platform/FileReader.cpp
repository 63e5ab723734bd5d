#include "FileReader.h"

#include "FilePath.h"
#include "ParallelFor.h"
#include "SystemIo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// 128 KiB a read: the buffer is new pages for each run and each part, and a mebibyte's cost
// a short file's run 200 page faults more.
constexpr size_t pieceSize = size_t(1) << 17;
constexpr std::string_view standardInput = "-";

std::optional<FileError> readAll(int fd, const std::string &path, const FileReader::Sink &sink)
{
    // Left unfilled, so that a short file touches no more of it than it needs.
    const std::unique_ptr<char[]> buffer(new char[pieceSize]);
    for (;;) {
        const auto read = SystemIo::readSome(fd, buffer.get(), pieceSize);
        if (const int *error = std::get_if<int>(&read))
            return FileError::fromErrno(*error, path);
        const size_t got = std::get<size_t>(read);
        if (got == 0)
            return std::nullopt;
        sink(std::string_view(buffer.get(), got));
    }
}

// A regular file in parts of the share a thread gains from, as many as asked at most; any
// other file in one.
size_t partsFor(const struct stat &status, size_t parts)
{
    if (!S_ISREG(status.st_mode))
        return 1;
    return std::max<size_t>(1,
                            std::min(parts, size_t(status.st_size) / ParallelFor::minTextShare()));
}

// A read at an offset as the system gives it: the bytes it took, or the error number.
std::variant<size_t, int> readAt(int fd, char *into, size_t size, off_t offset)
{
    for (;;) {
        const ssize_t got = ::pread(fd, into, size, offset);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            return errno;
    }
}

// A regular file cut into parts, read on threads.
class PartedFile
{
public:
    PartedFile(int fd, const std::string &path, FileReader::CutTest isCut)
        : m_fd(fd), m_path(path), m_isCut(std::move(isCut))
    {
    }

    // Where each part begins, and after the last an end that is never reached.
    std::optional<FileError> cut(off_t size, size_t parts, std::vector<off_t> &cuts) const
    {
        cuts.assign(parts + 1, std::numeric_limits<off_t>::max());
        cuts[0] = 0;
        for (size_t part = 1; part < parts; ++part) {
            const off_t share = size / off_t(parts) * off_t(part);
            const auto found = cutFrom(std::max<off_t>(cuts[part - 1], share - 1), size);
            if (const int *error = std::get_if<int>(&found))
                return FileError::fromErrno(*error, m_path);
            cuts[part] = std::max(cuts[part - 1], std::get<off_t>(found));
        }
        return std::nullopt;
    }

    // One part, from where it begins to where the next does, in pieces.
    std::optional<FileError> read(size_t part, off_t from, off_t to,
                                  const FileReader::PartSink &sink) const
    {
        const std::unique_ptr<char[]> buffer(new char[pieceSize]);
        while (from < to) {
            const size_t wanted = size_t(std::min<off_t>(off_t(pieceSize), to - from));
            const auto got = readAt(m_fd, buffer.get(), wanted, from);
            if (const int *error = std::get_if<int>(&got))
                return FileError::fromErrno(*error, m_path);
            if (std::get<size_t>(got) == 0)
                return std::nullopt; // the file has shrunk
            sink(part, std::string_view(buffer.get(), std::get<size_t>(got)));
            from += off_t(std::get<size_t>(got));
        }
        return std::nullopt;
    }

private:
    // Just after the first byte to cut after, from an offset on; the size if there is none.
    std::variant<off_t, int> cutFrom(off_t at, off_t size) const
    {
        char window[4096];
        while (at < size) {
            const auto got = readAt(m_fd, window, sizeof window, at);
            if (const int *error = std::get_if<int>(&got))
                return *error;
            const size_t length = std::get<size_t>(got);
            if (length == 0)
                break;
            for (size_t i = 0; i < length; ++i) {
                if (m_isCut(uint8_t(window[i])))
                    return at + off_t(i) + 1;
            }
            at += off_t(length);
        }
        return size;
    }

    int m_fd;
    const std::string &m_path;
    FileReader::CutTest m_isCut;
};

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
        auto error = readAll(fd, path, [&sink](std::string_view piece) { sink(0, piece); });
        ended(0);
        return error;
    }
    const PartedFile file(fd, path, isCut);
    std::vector<off_t> cuts;
    if (auto error = file.cut(status.st_size, parts, cuts))
        return error;
    std::vector<std::optional<FileError>> errors(parts);
    ParallelFor::run(parts, parts, [&](size_t part) {
        errors[part] = file.read(part, cuts[part], cuts[part + 1], sink);
        ended(part);
    });
    for (std::optional<FileError> &error : errors) {
        if (error)
            return error;
    }
    return std::nullopt;
}

// The file opened, or standard input, for a read.
template <typename Read> std::optional<FileError> withFile(std::string_view fileName, Read read)
{
    if (fileName == standardInput)
        return read(STDIN_FILENO, std::string(fileName));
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
    return withFile(fileName,
                    [&](int fd, const std::string &path) { return readAll(fd, path, sink); });
}
