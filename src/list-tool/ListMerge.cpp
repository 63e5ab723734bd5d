/*
 * Merges sorted list files into one sorted counted list, handed to the sink in batches so that it
 * need not be held whole. Each file is first opened and read up to its first entry; then a heap of
 * source indices gives the smallest entry, equal entries of other sources add their counts to it,
 * and the sources used move on. A bad line, a read error or an overflowing count ends the run at
 * once, when the sink may already have had earlier batches.
 */
#include "ListMerge.h"

#include "CodePage.h"
#include "CountedList.h"
#include "FilePath.h"
#include "ListLines.h"
#include "SystemIo.h"
#include "WordEntries.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <queue>
#include <unistd.h>

namespace {

// A read's piece; a line longer than it is put together across reads.
constexpr size_t pieceBytes = size_t(64) << 10;
// Entries written together: few enough that the batch stays small beside the sources'
// pieces, many enough that a write carries some tens of kilobytes.
constexpr size_t batchEntries = 4096;
constexpr std::string_view standardInput = "-";

} // namespace

// One file: its lines in turn, each checked to come after the one before.
class ListMerge::Source
{
public:
    Source(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {}
    // The source owns its descriptor, except standard input, which stays open for the process.
    ~Source()
    {
        if (m_fd != STDIN_FILENO)
            SystemIo::close(m_fd);
    }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;

    const std::string &name() const { return m_name; }
    bool ended() const { return m_ended; }
    // A view into m_entry, good only until next() is called, which moves the string out.
    std::string_view entry() const { return m_entry; }
    uint64_t count() const { return m_count; }

    // The next entry of the file, or its end.
    std::optional<Failure> next(const ListFile::Form &form)
    {
        std::string previous = std::move(m_entry);
        for (;;) {
            std::string_view line;
            bool got = false;
            if (auto error = nextLine(line, got))
                return error;
            if (!got) {
                m_ended = true;
                return std::nullopt;
            }
            // Blank lines count too, so that a reported number is the line's place in the file.
            ++m_number;
            // A UTF-8 list may begin with the mark, as ListFile reads it.
            if (m_number == 1 && form.encoding == TextEncoding::Kind::Utf8 &&
                line.substr(0, TextEncoding::mark.size()) == TextEncoding::mark)
                line.remove_prefix(TextEncoding::mark.size());
            if (line.empty())
                continue;
            if (auto why = ListFile::decodedLine(line, form, m_decoded))
                return bad(*why);
            std::string_view entry;
            if (auto why = ListFile::countedLine(m_decoded, entry, m_count))
                return bad(*why);
            if (entry.empty())
                continue;
            // An equal entry is refused as well: "b" after "b" fails just as "a" after "b" does.
            // The merge relies on this, taking one entry at most from a source in each round.
            if (!previous.empty() && CodePage::compare(previous, entry) >= 0)
                return bad(BadLine::Why::OutOfOrder);
            m_entry.assign(entry);
            return std::nullopt;
        }
    }

private:
    Failure bad(BadLine::Why why) const { return bad(why, m_number); }
    Failure bad(BadLine::Why why, size_t line) const
    {
        return BadLineOf{m_name, BadLine{line, why}};
    }

    // A line ends in CR LF, a lone CR or a lone LF; a CR at the end of what was read waits
    // for the next byte.
    std::optional<Failure> nextLine(std::string_view &line, bool &got)
    {
        for (size_t scanned = m_at;;) {
            const size_t end = m_buffer.find_first_of(ListLines::end, scanned);
            // With "ab\r" read so far, the CR may be half of a CR LF. Ending the line now would
            // make a following LF look like an empty line and put the line numbers out by one.
            const bool crAtEnd = end != std::string::npos && m_buffer[end] == '\r' &&
                                 end + 1 == m_buffer.size() && !m_atEnd;
            if (end != std::string::npos && !crAtEnd) {
                line = std::string_view(m_buffer).substr(m_at, end - m_at);
                const bool crlf =
                    m_buffer[end] == '\r' && end + 1 < m_buffer.size() && m_buffer[end + 1] == '\n';
                m_at = end + (crlf ? 2 : 1);
                got = true;
                return std::nullopt;
            }
            // Tested before each further read, so that a file without line ends cannot fill the
            // memory. The line is not counted yet, hence m_number + 1.
            if (m_buffer.size() - m_at > ListFile::longestLine)
                return bad(BadLine::Why::TooLong, m_number + 1);
            if (m_atEnd) {
                got = m_at < m_buffer.size();
                line = std::string_view(m_buffer).substr(m_at);
                m_at = m_buffer.size();
                return std::nullopt;
            }
            // readMore drops the m_at bytes before this line, so the new position is counted from
            // the line's start: with m_at 10 and 50 bytes held it is 40, or 39 where a CR must be
            // looked at again.
            scanned = m_buffer.size() - m_at - (crAtEnd ? 1 : 0);
            if (auto error = readMore())
                return error;
        }
    }

    // Moves the unfinished line to the front and appends up to one piece; earlier views into
    // m_buffer are void afterwards.
    std::optional<Failure> readMore()
    {
        m_buffer.erase(0, m_at);
        m_at = 0;
        const size_t had = m_buffer.size();
        m_buffer.resize(had + pieceBytes);
        const auto read = SystemIo::readSome(m_fd, m_buffer.data() + had, pieceBytes);
        if (const int *error = std::get_if<int>(&read))
            return FileError::fromErrno(*error, m_name);
        const size_t taken = std::get<size_t>(read);
        m_buffer.resize(had + taken);
        m_atEnd = taken == 0;
        return std::nullopt;
    }

    int m_fd;
    std::string m_name;
    std::string m_buffer;
    size_t m_at = 0; // where the next line begins
    // No more bytes will come, though m_buffer may still hold lines; m_ended says that the entries
    // are used up.
    bool m_atEnd = false;
    bool m_ended = false;
    size_t m_number = 0;
    std::string m_decoded;
    std::string m_entry;
    uint64_t m_count = 0;
};

ListMerge::ListMerge(std::vector<std::string> files, ListFile::Form form)
    : m_files(std::move(files)), m_form(std::move(form))
{
}

// Defined here, where Source is a complete type that the owning pointers can delete.
ListMerge::~ListMerge() = default;

std::optional<ListMerge::Failure> ListMerge::run(const Sink &sink)
{
    if (auto failure = openAll())
        return failure;
    return mergeInto(sink);
}

std::optional<ListMerge::Failure> ListMerge::openAll()
{
    for (const std::string &file : m_files) {
        const std::string path = FilePath::full(file);
        // "-" is standard input, as for the texts: a list piped from a map's run.
        const int fd =
            file == standardInput ? STDIN_FILENO : SystemIo::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return FileError::fromErrno(errno, path);
        m_sources.push_back(std::make_unique<Source>(fd, file));
        // Reading the first entry now fills the source for the heap, and reports a bad start of
        // any file before the sink is given anything.
        if (auto failure = m_sources.back()->next(m_form))
            return failure;
    }
    return std::nullopt;
}

// The sources by their head entry, the first file first among equal ones.
std::optional<ListMerge::Failure> ListMerge::mergeInto(const Sink &sink)
{
    // priority_queue keeps the greatest on top, so ordering by "later" brings up the smallest
    // entry, and the lowest index among equal ones.
    const auto later = [this](size_t a, size_t b) {
        const int order = CodePage::compare(m_sources[a]->entry(), m_sources[b]->entry());
        return order > 0 || (order == 0 && a > b);
    };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> heads(later);
    for (size_t source = 0; source < m_sources.size(); ++source) {
        if (!m_sources[source]->ended())
            heads.push(source);
    }
    WordEntries entries;
    std::vector<uint64_t> counts;
    while (!heads.empty()) {
        const size_t first = heads.top();
        heads.pop();
        entries.append(m_sources[first]->entry());
        counts.push_back(m_sources[first]->count());
        std::vector<size_t> taken{first};
        while (!heads.empty() && CodePage::compare(m_sources[heads.top()]->entry(),
                                                   entries[entries.size() - 1]) == 0) {
            const size_t same = heads.top();
            heads.pop();
            if (__builtin_add_overflow(counts.back(), m_sources[same]->count(), &counts.back()))
                return CountPasses{std::string(m_sources[same]->entry())};
            taken.push_back(same);
        }
        // The heap's order reads the sources' current entries, so a source may move on only while
        // it is off the heap, and goes back once its new entry is in place.
        for (size_t source : taken) {
            if (auto failure = m_sources[source]->next(m_form))
                return failure;
            if (!m_sources[source]->ended())
                heads.push(source);
        }
        // The heap has been refilled by now, so an empty one means that no source has entries left
        // and the last, smaller batch is due: 5000 merged entries go out as 4096 and 904. Without
        // any entries the sink is not called.
        if (entries.size() == batchEntries || heads.empty()) {
            if (auto error = sink(CountedList(std::move(entries), std::move(counts))))
                return *error;
            // Both were moved from, so they are set to a known empty state before the next batch.
            entries = WordEntries();
            counts.clear();
        }
    }
    return std::nullopt;
}
