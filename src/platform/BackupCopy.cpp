#include "BackupCopy.h"

#include "FilePath.h"
#include "ProcessStamp.h"
#include "StateFolder.h"
#include "SystemIo.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const folderName = "backup";
const QByteArray recordSuffix = ".origin";
constexpr mode_t privateFile = 0600;
// Between the record's two lines; no path holds it.
constexpr char separator = '\0';

QByteArray recordOf(const QByteArray &copy)
{
    return copy + recordSuffix;
}

// A write that makes no progress without an error number means the disk is full.
FileError failure(int errorNumber, const QByteArray &path)
{
    return FileError::fromErrno(errorNumber != 0 ? errorNumber : ENOSPC,
                                FilePath::fromNative(path));
}

// The record: the making process, then the file's path.
std::optional<int> writeRecord(const QByteArray &copy, const QString &origin)
{
    auto made = NewFile::create(recordOf(copy), privateFile);
    if (const int *error = std::get_if<int>(&made))
        return *error;
    NewFile &record = std::get<NewFile>(made);
    const QByteArray text = QByteArray::fromStdString(ProcessStamp::current().text()) + separator +
                            FilePath::toNative(origin);
    if (auto error = SystemIo::writeAll(record.fd(), text.constData(), size_t(text.size()), 0))
        return *error == 0 ? ENOSPC : *error;
    if (const int error = SystemIo::sync(record.fd()))
        return error;
    if (const int error = record.nameExactly(recordOf(copy)))
        return error;
    record.release();
    return std::nullopt;
}

QByteArray contents(const QByteArray &path)
{
    std::ifstream file(path.toStdString(), std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

} // namespace

BackupCopy::BackupCopy(Descriptor copy, QByteArray path)
    : m_copy(std::move(copy)), m_path(std::move(path))
{
}

std::variant<QByteArray, FileError> BackupCopy::folder()
{
    return StateFolder::made(folderName);
}

std::variant<BackupCopy, FileError> BackupCopy::make(int fd, const QString &origin)
{
    const auto where = folder();
    if (const FileError *error = std::get_if<FileError>(&where))
        return *error;
    const QByteArray stem =
        std::get<QByteArray>(where) + '/' + FilePath::toNative(FilePath::fileName(origin));
    auto made = NewFile::create(stem, privateFile);
    if (const int *error = std::get_if<int>(&made))
        return failure(*error, stem);
    NewFile &copy = std::get<NewFile>(made);
    if (auto error = SystemIo::copy(fd, copy.fd()))
        return failure(*error, stem);
    if (const int error = SystemIo::sync(copy.fd()))
        return failure(error, stem);
    const auto named = copy.name();
    if (const int *error = std::get_if<int>(&named))
        return failure(*error, stem);
    const QByteArray &path = std::get<QByteArray>(named);
    if (auto error = writeRecord(path, origin))
        return failure(*error, recordOf(path));
    copy.release();
    return BackupCopy(copy.takeFile(), path);
}

std::optional<int> BackupCopy::restoreInto(int fd) const
{
    return SystemIo::copy(m_copy.get(), fd);
}

void BackupCopy::discard()
{
    // The record first: a copy without one is never told of.
    ::unlink(recordOf(m_path).constData());
    ::unlink(m_path.constData());
}

std::vector<BackupCopy::Leftover> BackupCopy::leftovers()
{
    std::vector<Leftover> found;
    const std::optional<QByteArray> where = StateFolder::existing(folderName);
    if (!where)
        return found;
    const QByteArray &folder = *where;
    for (const QByteArray &name : StateFolder::namesIn(folder)) {
        if (!name.endsWith(recordSuffix))
            continue;
        const QByteArray record = folder + '/' + name;
        const QByteArray text = contents(record);
        const qsizetype split = text.indexOf(separator);
        const auto stamp = ProcessStamp::parse(text.left(split).toStdString());
        if (split < 0 || !stamp || stamp->isRunning())
            continue;
        const QByteArray copy = record.chopped(recordSuffix.size());
        if (::access(copy.constData(), F_OK) != 0) {
            ::unlink(record.constData()); // the copy was taken away: nothing is left to tell
            continue;
        }
        found.push_back({FilePath::fromNative(text.mid(split + 1)), FilePath::fromNative(copy)});
    }
    return found;
}
