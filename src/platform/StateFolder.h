#pragma once

#include "FileError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Folders of the program's own in the user's state folder, for what must outlive a process
// that was killed: $XDG_STATE_HOME/vorbalin/NAME, else ~/.local/state/vorbalin/NAME, else
// vorbalin-UID/NAME in $TMPDIR (or /tmp). Each folder of the program's must be the user's
// alone: owned by the user, written by nobody else, not a link. Another user who could
// write there could plant a link that sends a copy into any file of the user's, or read it.
class StateFolder
{
public:
    // The folder, made with what leads to it where missing; an error names the folder that
    // could not be made or is not the user's alone.
    static std::variant<std::string, FileError> made(const char *name);
    // The folder where it is there and the user's alone; none otherwise.
    static std::optional<std::string> existing(const char *name);
    // The names in a folder, "." and ".." left out; none where it cannot be read.
    static std::vector<std::string> namesIn(const std::string &folder);
    // Takes the folder away when it is empty, and the program's own above it likewise, so
    // that a normal end leaves nothing behind; a folder in use stays.
    static void removeIfEmpty(const std::string &folder);

    // Where this process's files in the folder stand while they have no name of their own:
    // ".PID-START", which tells whose they are.
    static std::string temporaryStem(const std::string &folder);
    // Whether a name in such a folder is a temporary one of a process that no longer runs.
    static bool isDeadTemporary(const std::string &name);

    // The bytes of a file in such a folder: a regular file of the user's of at most limit
    // bytes, never through a link, never waiting on a pipe.
    static std::variant<std::string, FileError> read(const std::string &path, std::int64_t limit);
    // Puts a new file with the bytes in the place of whatever the name held, never writing
    // through it; the file is whole when it takes the name.
    static std::optional<FileError> replace(const std::string &path, std::string_view bytes);
    // Whether a regular file of the user's stands there (not through a link); the error
    // names it where something else does, none where nothing does.
    static std::variant<bool, FileError> holdsOwnFile(const std::string &path);
};
