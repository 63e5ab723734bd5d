#pragma once

#include "FileError.h"
#include "NewFile.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The old bytes of a file that is about to be written over in place, kept whole in a folder
// of the user's own until the new bytes are on the disk, as an editor's write backup is.
// Beside each copy a record names the file it came from and the process that made it, so
// that a copy left by a process that was killed can be told to the user at the next start.
//
// The record is on the disk before its copy has a name, and outlives it: a copy is never
// without its record, whatever moment a process is killed at. A record without a copy is a
// save that had not begun, or had ended, and goes at the next start; so do the temporary
// names a dead process left, which begin with its stamp.
class BackupCopy
{
public:
    // A copy that was left behind: where the old content of which file is.
    struct Leftover
    {
        std::string file;
        std::string copy;
    };
    // What the next start finds: copies to tell, and files that it could not take as
    // copies or records, each to be told by its error.
    struct Findings
    {
        std::vector<Leftover> copies;
        std::vector<FileError> problems;
    };

    // The state folder's "backup" (StateFolder), made when missing.
    static std::variant<std::string, FileError> folder();

    // Copies the open file, whose full path is origin, and makes the copy's record; both
    // are on the disk when this returns.
    static std::variant<BackupCopy, FileError> make(int fd, const std::string &origin);

    // Writes the old bytes back over the file; the error number of the first failure.
    std::optional<int> restoreInto(int fd) const;
    // The new bytes are on the disk, or the old ones back: the copy and its record go.
    void discard();

    // The copies of processes that no longer run; what those processes left unfinished
    // goes.
    static Findings leftovers();

private:
    BackupCopy(Descriptor copy, std::string path);
    // One try at make, in the folder as it is now.
    static std::variant<BackupCopy, FileError> makeIn(int fd, const std::string &origin);

    Descriptor m_copy;
    std::string m_path;
};
