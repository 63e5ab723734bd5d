#pragma once

#include "FileError.h"

#include <optional>
#include <string>
#include <string_view>

// Writes a whole file so that it is complete or not there at all: the bytes go to a new
// file beside the target, unnamed until it is whole, which replaces the target only once
// every byte is on the disk. The new file takes over the old one's owner, group and
// permissions (not set-user-ID or set-group-ID). On failure the old file is unchanged and
// nothing is left behind. Where no new file can take the old one's place (the folder takes
// no new file, a sticky folder keeps the name, other hard links share the file), a writable
// file is rewritten in place after a backup copy of its old bytes, which puts them back
// should that fail. A target that is not a regular file is never touched, and a link that
// another user planted in a sticky folder is not followed.
class SaveFileWriter
{
public:
    struct Failure
    {
        enum class Stage { Create, Write };
        Stage stage;
        FileError error;
    };

    // Who may read a file that the save makes: as the user's umask lets, or the user alone.
    enum class Access { Shared, Private };

    // Errors name the file by its full path.
    static std::optional<Failure> write(std::string_view fileName, std::string_view bytes,
                                        Access access = Access::Shared);
};
