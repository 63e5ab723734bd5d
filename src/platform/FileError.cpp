/*
 * Sorts system error numbers into a small set of causes and gives each cause one English message.
 * An error made by fromErrno() keeps its number as well, so messageSource() gives the broad text
 * and systemReason() the exact one. With the number left at 0 systemReason() is empty, and
 * notRegularFile() sets a short reason of its own instead. Messages are found by position, which
 * ties the table to the order of the Cause enum.
 */
#include "FileError.h"

#include "TranslatableText.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

using C = FileError::Cause;

// The causes the program finds in its own state folders: what stands where its folder goes.
constexpr const char *notAFolder =
    QT_TRANSLATE_NOOP("FileError", "%1 is a file, not a folder. It is not used.");
constexpr const char *folderIsALink =
    QT_TRANSLATE_NOOP("FileError", "%1 is a link, not a folder of the user's own. It is not used.");
constexpr const char *othersFolder =
    QT_TRANSLATE_NOOP("FileError", "%1 belongs to another user. It is not used.");
constexpr const char *folderOpenToOthers =
    QT_TRANSLATE_NOOP("FileError", "%1 may be written by other users. It is not used.");
constexpr const char *notOwnFile = QT_TRANSLATE_NOOP(
    "FileError", "%1 is not a regular file of the user's of a fitting size; it is skipped.");
constexpr const char *damagedRecord =
    QT_TRANSLATE_NOOP("FileError", "%1 is damaged or has no record of the file it came from; "
                                   "it is left as it is.");

// In the order of the causes.
constexpr const char *messages[] = {
    QT_TRANSLATE_NOOP("FileError", "An unknown error occurred while accessing %1."),
    QT_TRANSLATE_NOOP("FileError", "%1 was not found."),
    QT_TRANSLATE_NOOP("FileError", "%1 contains an invalid path."),
    QT_TRANSLATE_NOOP("FileError", "%1 could not be opened because there are too many open files."),
    QT_TRANSLATE_NOOP("FileError", "Access to %1 was denied."),
    QT_TRANSLATE_NOOP("FileError", "An invalid file handle was associated with %1."),
    QT_TRANSLATE_NOOP("FileError", "%1 could not be removed because it is the current directory."),
    QT_TRANSLATE_NOOP("FileError", "%1 could not be created because the directory is full."),
    QT_TRANSLATE_NOOP("FileError", "Seek failed on %1"),
    QT_TRANSLATE_NOOP("FileError", "A hardware I/O error was reported while accessing %1."),
    QT_TRANSLATE_NOOP("FileError", "A sharing violation occurred while accessing %1."),
    QT_TRANSLATE_NOOP("FileError", "A locking violation occurred while accessing %1."),
    QT_TRANSLATE_NOOP("FileError", "Disk full while accessing %1."),
    QT_TRANSLATE_NOOP("FileError", "An attempt was made to access %1 past its end."),
    notAFolder,
    folderIsALink,
    othersFolder,
    folderOpenToOthers,
    notOwnFile,
    damagedRecord,
};
// Causes run from 0 to DamagedRecord, which is 19, so the table needs 20 entries. This catches a
// cause put before DamagedRecord without a message, but not two messages in the wrong order; a
// cause added after it must take its place here.
static_assert(std::size(messages) == size_t(C::DamagedRecord) + 1);

} // namespace

FileError::FileError(Cause cause, std::string path) : m_cause(cause), m_path(std::move(path)) {}

FileError::Cause FileError::causeOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return C::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return C::BadPath;
    case EMFILE:
    case ENFILE:
        return C::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // What the system answers when a folder is opened for writing.
    case EISDIR:
        return C::AccessDenied;
    case EBADF:
        return C::InvalidFile;
    case ENOSPC:
    // A used-up quota counts as a full disk, though the disk itself may have room.
    case EDQUOT:
        return C::DiskFull;
    case EIO:
        return C::HardIO;
    case ESPIPE:
        return C::BadSeek;
    case ETXTBSY:
    case EBUSY:
        return C::SharingViolation;
    case ENOLCK:
    case EDEADLK:
        return C::LockViolation;
    default:
        return C::Generic;
    }
}

// EROFS and EACCES both become AccessDenied with the same message, yet the kept number still lets
// systemReason() tell a read-only file system from a missing permission.
FileError FileError::fromErrno(int errorNumber, std::string path)
{
    FileError error(causeOf(errorNumber), std::move(path));
    error.m_errorNumber = errorNumber;
    return error;
}

FileError FileError::notRegularFile(std::string path)
{
    FileError error(Cause::AccessDenied, std::move(path));
    error.m_reasonSource = QT_TRANSLATE_NOOP("FileError", "not a regular file");
    return error;
}

const char *FileError::messageSource() const
{
    // The literals last as long as the program, so the pointer may be kept.
    return messages[static_cast<int>(m_cause)];
}

std::string FileError::systemReason() const
{
    // Copied at once, since a later strerror call may overwrite the text it returned.
    return m_errorNumber != 0 ? std::string(std::strerror(m_errorNumber)) : std::string();
}
