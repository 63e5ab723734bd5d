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
constexpr std::string_view recordSuffix = ".origin";
constexpr mode_t privateFile = 0600;
// Between the record's two lines; no path holds it.
constexpr char separator = '\0';

bool isRecord(const std::string &name)
{
    return name.size() > recordSuffix.size() &&
           std::string_view(name).substr(name.size() - recordSuffix.size()) == recordSuffix;
}

std::string recordOf(const std::string &copy)
{
    return copy + std::string(recordSuffix);
}

// A write that makes no progress without an error number means the disk is full.
FileError failure(int errorNumber, const std::string &path)
{
    return FileError::fromErrno(errorNumber != 0 ? errorNumber : ENOSPC, path);
}

// The record: the making process, then the file's path.
std::optional<int> writeRecord(const std::string &copy, const std::string &origin)
{
    auto made = NewFile::create(recordOf(copy), privateFile);
    if (const int *error = std::get_if<int>(&made))
        return *error;
    NewFile &record = std::get<NewFile>(made);
    const std::string text = ProcessStamp::current().text() + separator + origin;
    if (auto error = SystemIo::writeAll(record.fd(), text.data(), text.size(), 0))
        return *error == 0 ? ENOSPC : *error;
    if (const int error = SystemIo::sync(record.fd()))
        return error;
    if (const int error = record.nameExactly(recordOf(copy)))
        return error;
    record.release();
    return std::nullopt;
}

std::string contents(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

BackupCopy::BackupCopy(Descriptor copy, std::string path)
    : m_copy(std::move(copy)), m_path(std::move(path))
{
}

std::variant<std::string, FileError> BackupCopy::folder()
{
    return StateFolder::made(folderName);
}

std::variant<BackupCopy, FileError> BackupCopy::make(int fd, const std::string &origin)
{
    const auto where = folder();
    if (const FileError *error = std::get_if<FileError>(&where))
        return *error;
    const std::string stem =
        std::get<std::string>(where) + '/' + std::string(FilePath::fileName(origin));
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
    const std::string &path = std::get<std::string>(named);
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
    ::unlink(recordOf(m_path).c_str());
    ::unlink(m_path.c_str());
}

std::vector<BackupCopy::Leftover> BackupCopy::leftovers()
{
    std::vector<Leftover> found;
    const std::optional<std::string> where = StateFolder::existing(folderName);
    if (!where)
        return found;
    const std::string &folder = *where;
    for (const std::string &name : StateFolder::namesIn(folder)) {
        if (!isRecord(name))
            continue;
        std::string record = folder;
        (record += '/') += name;
        const std::string text = contents(record);
        const size_t split = text.find(separator);
        if (split == std::string::npos)
            continue;
        const auto stamp = ProcessStamp::parse(text.substr(0, split));
        if (!stamp || stamp->isRunning())
            continue;
        const std::string copy = record.substr(0, record.size() - recordSuffix.size());
        if (::access(copy.c_str(), F_OK) != 0) {
            ::unlink(record.c_str()); // the copy was taken away: nothing is left to tell
            continue;
        }
        found.push_back({text.substr(split + 1), copy});
    }
    return found;
}
