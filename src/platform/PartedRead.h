#pragma once

#include "FileError.h"
#include "FileReader.h"

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A regular file read in parts on threads, each thread a part from where it begins to where
// the next does. Threads of one machine do not run alike: on 1 GiB of Russian on fifteen the
// parts ended from 240 to 470 ms after the start. So a thread whose part is done takes over
// the second half of what is left of the part with most left, where each half is worth a
// part of its own. A part taken over is numbered between the one it was cut from and the
// next, so that the numbers stay in file order (FileReader::partNumbers). Part of FileReader.
class PartedRead
{
public:
    PartedRead(int fd, const std::string &path, const FileReader::CutTest &isCut,
               const FileReader::PartSink &sink, const FileReader::PartEnd &ended);

    // The file of so many bytes cut into as many parts as threads.
    std::optional<FileError> cut(off_t size, size_t threads);
    // On each of the threads at once, by its number: its part, and those it takes over.
    void run(size_t thread);
    // After the threads: the error of the first part that had one.
    std::optional<FileError> firstError() const;

private:
    // Each part's bytes left: where the next piece begins and where the part ends; the
    // part's number, and the next part's, between which a part taken over is numbered.
    struct Part
    {
        std::mutex mutex;
        off_t from = 0;
        off_t to = 0;
        size_t number = 0;
        size_t nextNumber = 0;
    };
    // A piece of a part, taken under its lock; none once it is done.
    struct Piece
    {
        off_t at;
        size_t size;
    };

    std::variant<off_t, int> cutFrom(off_t at, off_t end) const;
    std::optional<Piece> take(Part &part);
    void read(Part &part, char *buffer);
    Part *takeOver();
    off_t left(Part &part);

    int m_fd;
    const std::string &m_path;
    const FileReader::CutTest &m_isCut;
    const FileReader::PartSink &m_sink;
    const FileReader::PartEnd &m_ended;
    off_t m_size = 0;
    std::mutex m_takingOver; // one thread at a time looks for a part to take over
    std::deque<Part> m_parts;
    std::vector<Part *> m_first; // each thread's first part, taken before they start
    std::vector<std::optional<FileError>> m_errors; // by part number
    std::atomic<bool> m_failed{false};
};
