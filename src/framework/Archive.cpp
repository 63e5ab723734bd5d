#include "Archive.h"

#include "ArchiveException.h"
#include "FilePath.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a pipe may keep the program waiting between two pieces of its text.
constexpr int pipeWait = 2000; // ms

} // namespace

Archive::Archive(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}

Archive::Archive(Archive &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_pipe(other.m_pipe), m_path(std::move(other.m_path)),
      m_written(std::move(other.m_written))
{
}

Archive::~Archive()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Archive Archive::loading(const QString &path)
{
    // Without O_NONBLOCK a named pipe would hold the program until someone writes to it.
    const int fd = ::open(FilePath::toNative(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw ArchiveException(FileError::fromErrno(errno, path));
    Archive archive(fd, path);
    struct stat info;
    if (::fstat(fd, &info) != 0)
        throw ArchiveException(FileError::fromErrno(errno, path));
    if (S_ISDIR(info.st_mode))
        throw ArchiveException(FileError(FileError::Cause::AccessDenied, path));
    archive.m_pipe = S_ISFIFO(info.st_mode);
    return archive;
}

Archive Archive::storing()
{
    return Archive(-1, QString());
}

bool Archive::awaitData() const
{
    pollfd ready{m_fd, POLLIN, 0};
    int result;
    do
        result = ::poll(&ready, 1, pipeWait);
    while (result < 0 && errno == EINTR);
    if (result < 0)
        throw ArchiveException(FileError::fromErrno(errno, m_path));
    return result > 0;
}

QByteArray Archive::readAll(qint64 limit)
{
    // Pipes and the system's own files report a size of 0: only the end of the file counts.
    // A writer that waits for a reader counts only once it runs again: until then the pipe
    // would read as ended.
    if (m_pipe && !awaitData())
        return {}; // nobody wrote
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(m_fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got == 0)
            break;
        if (got > 0) {
            done += got;
            continue;
        }
        const int errorNumber = errno;
        if (errorNumber == EINTR)
            continue;
        if (errorNumber != EAGAIN)
            throw ArchiveException(FileError::fromErrno(errorNumber, m_path));
        // A pipe whose writer is slow: its text is what came before it fell silent.
        if (!awaitData())
            break;
    }
    if (done > limit)
        throw ArchiveException(ArchiveException::Kind::TooLarge);
    bytes.truncate(done);
    return bytes;
}

void Archive::write(const QByteArray &bytes)
{
    m_written += bytes;
}
