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
    // The same, up to a piece after which the sink says to stop (false): a file that can
    // have no end, such as a device, is read no further than its reader needs.
    using StoppingSink = std::function<bool(std::string_view piece)>;
    static std::optional<FileError> readWhile(std::string_view fileName, const StoppingSink &sink);

    // A piece of one of the parts of a file.
    using PartSink = std::function<void(size_t part, std::string_view piece)>;
    // A part's pieces have all gone to the sink, or its read failed.
    using PartEnd = std::function<void(size_t part)>;
    using CutTest = std::function<bool(unsigned char byte)>;
    // 64 KiB a read: the buffer is new pages for each run and each thread. A mebibyte's cost
    // a short file's run 200 page faults more, and 128 KiB on fifteen threads 0.7 MB more of
    // the peak, as fast.
    static constexpr size_t pieceBytes = size_t(1) << 16;

    // How many threads readParts would read the file on now: 1 where it cannot be had.
    static size_t partsOf(std::string_view fileName, size_t parts);
    // The numbers the parts of a file read on so many threads may have: those below this.
    static size_t partNumbers(size_t parts);
    // A regular file read at once on up to as many threads as asked, in parts: each part
    // but the first begins after a byte isCut holds for, and the last reads on to the end
    // however long the file has grown. A thread begins with a part of an even share and may
    // then take over the end of another's (PartedRead): the parts are numbered in file
    // order, with gaps. Each part's pieces go to the sink in order, the parts' at once, and
    // then its end, on its thread; a short file, standard input, a pipe or a device comes as
    // part 0 alone. The error is that of the first part that had one.
    static std::optional<FileError> readParts(std::string_view fileName, size_t parts,
                                              const CutTest &isCut, const PartSink &sink,
                                              const PartEnd &ended);
};
