#pragma once

#include "FileError.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// Folders of the program's own in the user's state folder, for what must outlive a process
// that was killed: $XDG_STATE_HOME/vorbalin/NAME, else ~/.local/state/vorbalin/NAME, else
// vorbalin-UID/NAME in $TMPDIR (or /tmp), which must be the user's alone.
class StateFolder
{
public:
    // The folder, made with what leads to it where missing.
    static std::variant<std::string, FileError> made(const char *name);
    // The folder where it is there to be read; none where it is not, or not the user's alone.
    static std::optional<std::string> existing(const char *name);
    // The names in a folder, "." and ".." included; none where it cannot be read.
    static std::vector<std::string> namesIn(const std::string &folder);
};
