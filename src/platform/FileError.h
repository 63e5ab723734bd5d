#pragma once

#include <QString>

// Why a file could not be read or written, with the path it concerns. The texts are the
// program's file-error messages.
class FileError
{
public:
    enum class Cause {
        Generic,
        FileNotFound,
        BadPath,
        TooManyOpenFiles,
        AccessDenied,
        InvalidFile,
        RemoveCurrentDir,
        DirectoryFull,
        BadSeek,
        HardIO,
        SharingViolation,
        LockViolation,
        DiskFull,
        EndOfFile,
    };

    FileError(Cause cause, QString path);

    // The cause the system's error number stands for.
    static Cause causeOf(int errorNumber);
    static FileError fromErrno(int errorNumber, const QString &path);

    Cause cause() const { return m_cause; }
    const QString &path() const { return m_path; }
    QString message() const;
    // The system's own words for what went wrong, as a command-line tool gives them.
    QString reason() const;

private:
    Cause m_cause;
    QString m_path;
    int m_errorNumber = 0; // 0 where the cause was found without the system's word
};
