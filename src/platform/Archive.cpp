/*
 * Wraps one file descriptor for a load, or a byte buffer for a store; a descriptor of -1 marks the
 * storing kind. Loading opens the file, turns folders away and then hands out bytes from the
 * current position, while storing touches no file and only gathers what is written. System
 * failures leave as exceptions that carry the path.
 */
#include "Archive.h"

#include "ArchiveException.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Archive::Archive(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}

// The source is left with -1, so that its destructor does not close the descriptor a second time.
Archive::Archive(Archive &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)),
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
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw ArchiveException(FileError::fromErrno(errno, path));
    // From here the archive owns the descriptor, and the throws below close it.
    Archive archive(fd, path);
    struct stat info;
    if (::fstat(fd, &info) != 0)
        throw ArchiveException(FileError::fromErrno(errno, path));
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode))
        throw ArchiveException(FileError(FileError::Cause::AccessDenied, path));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return archive;
}

Archive Archive::storing()
{
    return Archive(-1, QString());
}

qint64 Archive::length() const
{
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        throw ArchiveException(FileError::fromErrno(errno, m_path));
    return info.st_size;
}

QByteArray Archive::read(qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 done = 0;
    // One call may give fewer bytes than asked, as pipes do, so reading goes on until count is
    // reached or a call returns 0, the end of the file.
    while (done < count) {
        const ssize_t got = ::read(m_fd, bytes.data() + done, size_t(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ArchiveException(FileError::fromErrno(errno, m_path));
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

void Archive::write(const QByteArray &bytes)
{
    m_written += bytes;
}
