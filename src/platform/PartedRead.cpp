#include "PartedRead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Numbers for a part of an even share and the parts taken over within it: a take-over halves
// the numbers left between a part and the next, so seven at most.
constexpr size_t numbersPerPart = 8;
// A part of its own costs its tables, some 1.7 MB for 17 MB of real Russian, and their
// merging; 4 MiB is some 17 ms of a thread's work.
constexpr off_t leastTakenOver = off_t(4) << 20;
constexpr off_t noEnd = std::numeric_limits<off_t>::max();

// A read at an offset as the system gives it: the bytes it took, or the error number.
std::variant<size_t, int> readAt(int fd, char *into, size_t size, off_t offset)
{
    for (;;) {
        const ssize_t got = ::pread(fd, into, size, offset);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            return errno;
    }
}

} // namespace

size_t FileReader::partNumbers(size_t parts)
{
    return std::max<size_t>(parts, 1) * numbersPerPart;
}

PartedRead::PartedRead(int fd, const std::string &path, const FileReader::CutTest &isCut,
                       const FileReader::PartSink &sink, const FileReader::PartEnd &ended)
    : m_fd(fd), m_path(path), m_isCut(isCut), m_sink(sink), m_ended(ended)
{
}

// Each part but the first begins after a cut, as near its even share as it may; the last
// reads on to the end however long the file has grown.
std::optional<FileError> PartedRead::cut(off_t size, size_t threads)
{
    m_size = size;
    m_errors.assign(FileReader::partNumbers(threads), std::nullopt);
    off_t from = 0;
    for (size_t thread = 0; thread < threads; ++thread) {
        off_t to = noEnd;
        if (thread + 1 < threads) {
            const off_t share = size / off_t(threads) * off_t(thread + 1);
            const auto found = cutFrom(std::max<off_t>(from, share - 1), size);
            if (const int *error = std::get_if<int>(&found))
                return FileError::fromErrno(*error, m_path);
            to = std::max(from, std::get<off_t>(found));
        }
        Part &part = m_parts.emplace_back();
        part.from = from;
        part.to = to;
        part.number = thread * numbersPerPart;
        part.nextNumber = part.number + numbersPerPart;
        m_first.push_back(&part);
        from = to;
    }
    return std::nullopt;
}

// Just after the first byte to cut after, from an offset on; the end if there is none.
std::variant<off_t, int> PartedRead::cutFrom(off_t at, off_t end) const
{
    char window[4096];
    while (at < end) {
        const auto got = readAt(m_fd, window, size_t(std::min<off_t>(sizeof window, end - at)), at);
        if (const int *error = std::get_if<int>(&got))
            return *error;
        const size_t length = std::get<size_t>(got);
        if (length == 0)
            break;
        for (size_t i = 0; i < length; ++i) {
            if (m_isCut(uint8_t(window[i])))
                return at + off_t(i) + 1;
        }
        at += off_t(length);
    }
    return end;
}

void PartedRead::run(size_t thread)
{
    const std::unique_ptr<char[]> buffer(new char[FileReader::pieceBytes]);
    for (Part *part = m_first[thread]; part != nullptr; part = takeOver()) {
        read(*part, buffer.get());
        m_ended(part->number);
    }
}

// The pieces are taken under the part's lock, so that a take-over never cuts into one.
std::optional<PartedRead::Piece> PartedRead::take(Part &part)
{
    const std::lock_guard<std::mutex> lock(part.mutex);
    if (part.from >= part.to)
        return std::nullopt;
    const Piece piece{part.from,
                      size_t(std::min<off_t>(off_t(FileReader::pieceBytes), part.to - part.from))};
    part.from += off_t(piece.size);
    return piece;
}

void PartedRead::read(Part &part, char *buffer)
{
    while (const std::optional<Piece> piece = take(part)) {
        size_t got = 0;
        while (got < piece->size) {
            const auto read = readAt(m_fd, buffer + got, piece->size - got, piece->at + off_t(got));
            if (const int *error = std::get_if<int>(&read)) {
                m_errors[part.number] = FileError::fromErrno(*error, m_path);
                m_failed = true;
                return;
            }
            if (std::get<size_t>(read) == 0)
                break; // the file has shrunk
            got += std::get<size_t>(read);
        }
        if (got > 0)
            m_sink(part.number, std::string_view(buffer, got));
        if (got < piece->size)
            return;
    }
}

// What is left of a part, within the file as it was when it was cut.
off_t PartedRead::left(Part &part)
{
    const std::lock_guard<std::mutex> lock(part.mutex);
    return std::min(part.to, m_size) - part.from;
}

// The second half of what is left of the part with most left, as a part of its own; none
// when no part has enough left, or its rest has no cut.
PartedRead::Part *PartedRead::takeOver()
{
    const std::lock_guard<std::mutex> lock(m_takingOver);
    if (m_failed)
        return nullptr;
    Part *most = nullptr;
    off_t mostLeft = 0;
    for (Part &part : m_parts) {
        const off_t bytes = left(part);
        if (part.nextNumber - part.number > 1 && bytes > mostLeft) {
            most = &part;
            mostLeft = bytes;
        }
    }
    if (most == nullptr || mostLeft < 2 * leastTakenOver)
        return nullptr;
    const off_t end = std::min(most->to, m_size);
    const auto found = cutFrom(end - mostLeft / 2 - 1, end);
    if (std::holds_alternative<int>(found) || std::get<off_t>(found) >= end)
        return nullptr; // its read meets the error, or the rest is one word
    const off_t cut = std::get<off_t>(found);
    const std::lock_guard<std::mutex> cutting(most->mutex);
    if (cut <= most->from)
        return nullptr; // read past it meanwhile
    Part &taken = m_parts.emplace_back();
    taken.from = cut;
    taken.to = std::exchange(most->to, cut);
    taken.number = most->number + (most->nextNumber - most->number) / 2;
    taken.nextNumber = std::exchange(most->nextNumber, taken.number);
    return &taken;
}

std::optional<FileError> PartedRead::firstError() const
{
    for (const std::optional<FileError> &error : m_errors) {
        if (error)
            return error;
    }
    return std::nullopt;
}
