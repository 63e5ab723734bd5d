#pragma once

#include "FileError.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reads a file of any size as raw bytes, in pieces, in file order.
class FileReader
{
public:
    using Sink = std::function<void(std::string_view piece)>;

    // The name "-" reads standard input. Errors name the file by its full path.
    static std::optional<FileError> read(std::string_view fileName, const Sink &sink);

    // A piece of one of the parts of a file.
    using PartSink = std::function<void(size_t part, std::string_view piece)>;
    // A part's pieces have all gone to the sink, or its read failed.
    using PartEnd = std::function<void(size_t part)>;
    using CutTest = std::function<bool(unsigned char byte)>;
    // How many parts readParts would read the file in now: 1 where it cannot be had.
    static size_t partsOf(std::string_view fileName, size_t parts);
    // A regular file in up to as many parts as asked, read at once on as many threads: each
    // part but the first begins after a byte isCut holds for, as near its even share as it
    // may, and the last reads on to the end however long the file has grown. Each part's
    // pieces go to the sink in order, the parts' at once, and then its end, on its thread; a
    // short file, standard input, a pipe or a device comes as part 0 alone. The error is that
    // of the first part that had one.
    static std::optional<FileError> readParts(std::string_view fileName, size_t parts,
                                              const CutTest &isCut, const PartSink &sink,
                                              const PartEnd &ended);
};
