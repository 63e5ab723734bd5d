#pragma once

#include "FileError.h"

#include <functional>
#include <optional>
#include <string_view>

// Reads a file of any size as raw bytes, in pieces, in file order.
class FileReader
{
public:
    using Sink = std::function<void(std::string_view piece)>;

    // The name "-" reads standard input. Errors name the file by its full path. Names are
    // as FilePath keeps them.
    static std::optional<FileError> read(const QString &fileName, const Sink &sink);
};
