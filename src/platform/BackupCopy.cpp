#include "BackupCopy.h"

#include "FilePath.h"
#include "ProcessStamp.h"
#include "StateFolder.h"
#include "SystemIo.h"

#include <cerrno>
#include <climits>

namespace {

const char *const folderName = "backup";
constexpr std::string_view recordSuffix = ".origin";
constexpr mode_t privateFile = 0600;
// Between the record's two lines; no path holds it.
constexpr char separator = '\0';
// A stamp, the separator and the longest path the system takes, with room to spare.
constexpr std::int64_t recordLimit = std::int64_t(2) * PATH_MAX;

bool isRecord(const std::string &name)
{
    return name.size() > recordSuffix.size() &&
           std::string_view(name).substr(name.size() - recordSuffix.size()) == recordSuffix;
}

std::string copyOf(const std::string &record)
{
    return record.substr(0, record.size() - recordSuffix.size());
}

// A write that makes no progress without an error number means the disk is full.
FileError failure(int errorNumber, const std::string &path)
{
    return FileError::fromErrno(errorNumber != 0 ? errorNumber : ENOSPC, path);
}

// A new file in the folder, whole and on the disk but not yet named; filled by write.
template <typename Write>
std::variant<NewFile, FileError> written(const std::string &folder, const std::string &stem,
                                         Write write)
{
    auto made = NewFile::create(stem, privateFile, StateFolder::temporaryStem(folder));
    if (const int *error = std::get_if<int>(&made))
        return failure(*error, stem);
    NewFile &file = std::get<NewFile>(made);
    if (auto error = write(file.fd()))
        return failure(*error, stem);
    if (const int error = SystemIo::sync(file.fd()))
        return failure(error, stem);
    return std::move(file);
}

// A record as it was written: the making process, then the file's path.
struct Record
{
    ProcessStamp stamp;
    std::string origin;
};

std::optional<Record> parsed(const std::string &text)
{
    const size_t split = text.find(separator);
    if (split == std::string::npos || split + 1 == text.size())
        return std::nullopt;
    const auto stamp = ProcessStamp::parse(text.substr(0, split));
    if (!stamp)
        return std::nullopt;
    return Record{*stamp, text.substr(split + 1)};
}

void takeRecord(const std::string &folder, const std::string &name, BackupCopy::Findings &found)
{
    const std::string record = folder + '/' + name;
    const auto text = StateFolder::read(record, recordLimit);
    if (const FileError *error = std::get_if<FileError>(&text)) {
        if (error->cause() != FileError::Cause::FileNotFound) // gone meanwhile: a save ended
            found.problems.push_back(*error);
        return;
    }
    const std::optional<Record> parts = parsed(std::get<std::string>(text));
    if (!parts) {
        found.problems.emplace_back(FileError::Cause::DamagedRecord, record);
        return;
    }
    if (parts->stamp.isRunning())
        return;
    const std::string copy = copyOf(record);
    const auto there = StateFolder::holdsOwnFile(copy);
    if (const FileError *error = std::get_if<FileError>(&there))
        found.problems.push_back(*error);
    else if (std::get<bool>(there))
        found.copies.push_back({parts->origin, copy});
    else
        SystemIo::unlink(record); // the save had not begun, or had ended
}

// A copy no record claims; its record is made before it and goes after it, so one that is
// missing now was never written whole or was taken away.
void takeStray(const std::string &folder, const std::string &name, BackupCopy::Findings &found)
{
    const std::string copy = folder + '/' + name;
    const auto claimed = StateFolder::holdsOwnFile(copy + std::string(recordSuffix));
    if (!std::holds_alternative<bool>(claimed) || std::get<bool>(claimed))
        return; // its record is there after all, and told of on its own
    const auto there = StateFolder::holdsOwnFile(copy);
    if (const FileError *error = std::get_if<FileError>(&there))
        found.problems.push_back(*error);
    else if (std::get<bool>(there))
        found.problems.emplace_back(FileError::Cause::DamagedRecord, copy);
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
    // Another process's discard takes the folder away once it is empty, which may be between
    // making it and making a file in it: it is made again.
    constexpr int folderTries = 8;
    std::variant<BackupCopy, FileError> made = FileError(FileError::Cause::FileNotFound, {});
    for (int tries = 0; tries < folderTries; ++tries) {
        made = makeIn(fd, origin);
        const FileError *error = std::get_if<FileError>(&made);
        if (error == nullptr || error->cause() != FileError::Cause::FileNotFound)
            break;
    }
    return made;
}

std::variant<BackupCopy, FileError> BackupCopy::makeIn(int fd, const std::string &origin)
{
    const auto where = folder();
    if (const FileError *error = std::get_if<FileError>(&where))
        return *error;
    const std::string &place = std::get<std::string>(where);
    const std::string stem = place + '/' + std::string(FilePath::fileName(origin));
    const std::string text = ProcessStamp::current().text() + separator + origin;
    auto record = written(place, stem, [&](int into) {
        return SystemIo::writeAll(into, text.data(), text.size(), 0);
    });
    if (const FileError *error = std::get_if<FileError>(&record))
        return *error;
    const auto recordName = std::get<NewFile>(record).name(recordSuffix);
    if (const int *error = std::get_if<int>(&recordName))
        return failure(*error, stem);
    const std::string path = copyOf(std::get<std::string>(recordName));
    auto copy = written(place, stem, [fd](int into) { return SystemIo::copy(fd, into); });
    if (const FileError *error = std::get_if<FileError>(&copy))
        return *error;
    if (const int error = std::get<NewFile>(copy).nameExactly(path))
        return failure(error, path);
    std::get<NewFile>(record).release();
    std::get<NewFile>(copy).release();
    BackupCopy made(std::get<NewFile>(copy).takeFile(), path);
    // The record and the copy are named in the folder: on the disk before the file is
    // written over, or a power cut could leave neither.
    if (const int error = SystemIo::syncFolder(place)) {
        made.discard();
        return failure(error, place);
    }
    return made;
}

std::optional<int> BackupCopy::restoreInto(int fd) const
{
    return SystemIo::copy(m_copy.get(), fd);
}

void BackupCopy::discard()
{
    // The copy first: a copy without its record would be told of as damaged. A copy that
    // cannot be taken away keeps its record, and the next start tells where it is.
    if (SystemIo::unlink(m_path) != 0)
        return;
    SystemIo::unlink(m_path + std::string(recordSuffix));
    StateFolder::removeIfEmpty(m_path.substr(0, m_path.rfind('/')));
}

BackupCopy::Findings BackupCopy::leftovers()
{
    Findings found;
    const std::optional<std::string> where = StateFolder::existing(folderName);
    if (!where)
        return found;
    for (const std::string &name : StateFolder::namesIn(*where)) {
        if (StateFolder::isDeadTemporary(name))
            SystemIo::unlink(*where + '/' + name);
        else if (isRecord(name))
            takeRecord(*where, name, found);
        else if (name.front() != '.')
            takeStray(*where, name, found);
    }
    return found;
}
