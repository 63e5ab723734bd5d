#include "BoundedReader.h"

#include "SystemIo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// The room a read starts with where the file tells no size; it doubles as the bytes come.
constexpr size_t firstRoom = size_t(64) << 10;

} // namespace

BoundedReader::BoundedReader(Descriptor file, std::string path, const struct stat &info)
    : m_file(std::move(file)), m_path(std::move(path)), m_regular(S_ISREG(info.st_mode)),
      m_sizeHint(m_regular && info.st_size > 0 ? size_t(info.st_size) : 0),
      m_deadline(Clock::now() + patience)
{
}

std::variant<BoundedReader, FileError> BoundedReader::open(const std::string &path)
{
    // Without O_NONBLOCK a named pipe would hold the program until someone writes to it.
    Descriptor file(SystemIo::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isOpen())
        return FileError::fromErrno(errno, path);
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return FileError::fromErrno(errno, path);
    if (S_ISDIR(info.st_mode))
        return FileError::fromErrno(EISDIR, path);
    return BoundedReader(std::move(file), path, info);
}

bool BoundedReader::pastTheMoment() const
{
    return !m_regular && Clock::now() >= m_deadline;
}

std::variant<bool, FileError> BoundedReader::awaitData() const
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    for (;;) {
        const auto left = duration_cast<milliseconds>(m_deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{m_file.get(), POLLIN, 0};
        const int result = ::poll(&ready, 1, int(left));
        if (result >= 0)
            return result > 0;
        if (errno != EINTR)
            return FileError::fromErrno(errno, m_path);
    }
}

BoundedReader::Result BoundedReader::readAll(std::int64_t limit)
{
    // Pipes and the system's own files report a size of 0: only the end of the file counts.
    // A writer that waits for a reader counts only once it runs again: until then the pipe
    // would read as ended.
    if (!m_regular) {
        const auto waited = awaitData();
        if (const FileError *error = std::get_if<FileError>(&waited))
            return *error;
        if (!std::get<bool>(waited))
            return std::string(); // nobody wrote
    }
    const size_t wanted = size_t(limit) + 1; // a byte past the limit tells a longer file
    std::string bytes;
    size_t done = 0;
    while (done < wanted && !pastTheMoment()) {
        if (done == bytes.size())
            bytes.resize(std::min(wanted, std::max({2 * done, m_sizeHint + 1, firstRoom})));
        const auto read =
            SystemIo::readSome(m_file.get(), bytes.data() + done, bytes.size() - done);
        if (const size_t *got = std::get_if<size_t>(&read)) {
            if (*got == 0)
                break;
            done += *got;
            continue;
        }
        if (const int error = std::get<int>(read); error != EAGAIN)
            return FileError::fromErrno(error, m_path);
        const auto waited = awaitData(); // a slow writer: its text is what came in time
        if (const FileError *error = std::get_if<FileError>(&waited))
            return *error;
        if (!std::get<bool>(waited))
            break;
    }
    if (done > size_t(limit))
        return TooLarge{};
    bytes.resize(done);
    return bytes;
}
