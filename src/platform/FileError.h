#pragma once

#include <string>

// Why a file could not be read or written, with the path it concerns, by its bytes. The
// texts are the program's file-error messages, in English; each face of the program
// translates them.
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
        // A folder of the program's own that is something else, or not the user's alone.
        NotAFolder,
        FolderIsALink,
        OthersFolder,
        FolderOpenToOthers,
        NotOwnFile,
        DamagedRecord,
    };

    FileError(Cause cause, std::string path);

    // The cause the system's error number stands for.
    static Cause causeOf(int errorNumber);
    static FileError fromErrno(int errorNumber, std::string path);
    // A name that stands for something a save must leave as it is (a folder, a device, a
    // named pipe): access denied to the program's messages, as a tool says it its own reason.
    static FileError notRegularFile(std::string path);

    Cause cause() const { return m_cause; }
    const std::string &path() const { return m_path; }
    // The message for the cause, %1 standing for the file's name.
    const char *messageSource() const;
    // The system's own words for what went wrong, as a command-line tool gives them; empty
    // where the program found the cause itself.
    std::string systemReason() const;
    // The tool's short reason for a cause the program found itself, to be translated;
    // nullptr where there is none.
    const char *reasonSource() const { return m_reasonSource; }

private:
    Cause m_cause;
    std::string m_path;
    int m_errorNumber = 0; // 0 where the cause was found without the system's word
    const char *m_reasonSource = nullptr;
};
