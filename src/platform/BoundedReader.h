#pragma once

#include "Descriptor.h"
#include "FileError.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

// Reads a whole file for a command the user waits for: never more than a limit, and a file
// that is no regular file (a pipe, a device) for at most a moment from the open, after which
// its text is what arrived. A named pipe without a writer reads as empty; nothing blocks.
class BoundedReader
{
public:
    // A pipe's writer gets this long, from the open, to give all it has.
    static constexpr std::chrono::milliseconds patience{2000};

    struct TooLarge
    {
    };
    using Result = std::variant<std::string, TooLarge, FileError>;

    // Opens the file; a folder is refused as a file that may not be read.
    static std::variant<BoundedReader, FileError> open(const std::string &path);

    // The bytes up to the file's end, whatever size it claims, or up to the moment.
    Result readAll(std::int64_t limit);
    const std::string &path() const { return m_path; }

private:
    using Clock = std::chrono::steady_clock;

    BoundedReader(Descriptor file, std::string path, const struct stat &info);
    // Whether more came before the moment ran out; false also when it has.
    std::variant<bool, FileError> awaitData() const;
    bool pastTheMoment() const;

    Descriptor m_file;
    std::string m_path;
    bool m_regular;
    size_t m_sizeHint; // what a regular file claims, for the room its bytes are read into
    Clock::time_point m_deadline;
};
