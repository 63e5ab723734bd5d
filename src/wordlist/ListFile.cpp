#include "ListFile.h"

#include "CodePage.h"
#include "FileReader.h"
#include "LineAdmission.h"
#include "ListLines.h"
#include "ParallelFor.h"
#include "TextCuts.h"
#include "WordEntries.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <numeric>

std::string ListFile::bytes(const WordEntries &list, const Form &form)
{
    return bytes(list, 0, list.size(), form);
}

namespace {

std::string_view lineEndOf(const ListFile::Form &form)
{
    return ListLines::end.substr(form.lineFeeds ? 1 : 0);
}

// The lines, made in the code page, in the form's encoding.
std::string encoded(std::string bytes, const ListFile::Form &form)
{
    if (form.encoding == TextEncoding::Kind::Utf8) // no mark: a list's lines stand alone
        return TextEncoding{form.encoding, false}.encode(bytes);
    if (form.charset)
        return form.charset->encoded(bytes);
    return bytes;
}

} // namespace

std::string ListFile::bytes(const WordEntries &list, size_t from, size_t to, const Form &form)
{
    std::string bytes;
    list.appendEach(bytes, from, std::min(to, list.size()), lineEndOf(form));
    return encoded(std::move(bytes), form);
}

namespace {

// The most digits a count of 64 bits takes.
constexpr size_t countDigits = std::numeric_limits<uint64_t>::digits10 + 1;

// The lines of the entries each gives, with their counts, each written into room made ahead:
// four appends to a string and a string of the count's digits for each line took ten million
// entries 1.5 s, where their plain lines take 0.6.
template <typename EachEntry> std::string countedLines(std::string_view end, EachEntry eachEntry)
{
    std::string bytes;
    size_t used = 0;
    eachEntry([&](std::string_view entry, uint64_t count) {
        const size_t most = entry.size() + 1 + countDigits + end.size();
        if (bytes.size() - used < most)
            bytes.resize(std::max(bytes.size() * 2, used + most));
        char *at = bytes.data() + used;
        std::memcpy(at, entry.data(), entry.size());
        at += entry.size();
        *at++ = ListFile::countSeparator;
        at = std::to_chars(at, at + countDigits, count).ptr;
        std::memcpy(at, end.data(), end.size());
        used = size_t(at + end.size() - bytes.data());
    });
    bytes.resize(used);
    return bytes;
}

} // namespace

std::string ListFile::countedBytes(const CountedList &list, size_t from, size_t to,
                                   const Form &form)
{
    return encoded(countedLines(lineEndOf(form),
                                [&](const auto &line) {
                                    for (auto entry = list.entries().at(from); entry.index() < to;
                                         ++entry)
                                        line(*entry, list.counts()[entry.index()]);
                                }),
                   form);
}

std::string ListFile::countedBytes(const CountedList &list, const std::vector<size_t> &places,
                                   const Form &form)
{
    return encoded(countedLines(lineEndOf(form),
                                [&](const auto &line) {
                                    for (size_t place : places)
                                        line(list.entries()[place], list.counts()[place]);
                                }),
                   form);
}

namespace {

// The first line of the file that holds a zero byte once decoded: decoding gives one for
// each character the list cannot hold, so that a single search finds every kind. The line's
// own bytes say which kind it was.
std::optional<BadLine> firstBadLine(std::string_view decoded, std::string_view file, bool utf8)
{
    const auto zero = static_cast<const char *>(std::memchr(decoded.data(), 0, decoded.size()));
    if (zero == nullptr)
        return std::nullopt;
    // Decoding keeps every line break, so the line is the same one in both forms.
    const std::string_view before(decoded.data(), size_t(zero - decoded.data()));
    size_t number = 0;
    ListLines::forEach(before, [&](std::string_view) { return ++number, true; });
    if (before.empty() || before.back() == '\r' || before.back() == '\n')
        ++number; // the zero byte begins a line of its own
    std::string_view line;
    size_t seen = 0;
    ListLines::forEach(file, [&](std::string_view each) {
        line = each;
        return ++seen < number;
    });
    if (line.find('\0') != std::string_view::npos)
        return BadLine{number, BadLine::Why::ZeroByte};
    const bool malformed = utf8 && CodePage::decodeUtf8(line).malformedBytes > 0;
    return BadLine{number, malformed ? BadLine::Why::NotUtf8 : BadLine::Why::Unheld};
}

// The bytes in the code page, from UTF-8 after its mark, if any, or from another set.
std::variant<std::string, BadLine> decodedFrom(std::string bytes, const TextEncoding &encoding,
                                               const ByteCharset *charset)
{
    const std::string_view file = encoding.body(bytes);
    std::string decoded;
    if (encoding.isUtf8())
        decoded = CodePage::decodeUtf8(file, '\0').bytes;
    else if (charset != nullptr)
        decoded = charset->decodedMarkingMissing(file);
    else if (auto bad = firstBadLine(bytes, bytes, false))
        return *bad;
    else
        return bytes;
    if (auto bad = firstBadLine(decoded, file, encoding.isUtf8()))
        return *bad;
    return decoded;
}

} // namespace

std::variant<std::string, BadLine> ListFile::decoded(std::string bytes)
{
    const TextEncoding encoding = TextEncoding::detect(bytes);
    return decodedFrom(std::move(bytes), encoding, nullptr);
}

namespace {

// The lines of a part of a list file, each an entry appended, up to the first that does not
// sort after the one before; whether there was none.
bool appendAscending(std::string_view bytes, WordEntries &entries)
{
    bool ascending = true;
    std::string_view previous;
    ListLines::forEach(bytes, [&](std::string_view line) {
        if (line.empty())
            return true;
        ascending = previous.empty() || CodePage::compare(previous, line) < 0;
        if (ascending)
            entries.append(line);
        previous = line;
        return ascending;
    });
    return ascending;
}

// The list of a text too long for its lines' places in 32 bits: its lines become entries
// in file order first.
WordEntries admittedInFileOrder(std::string_view text)
{
    WordEntries lines;
    ListLines::forEach(text, [&lines](std::string_view line) {
        if (!line.empty())
            lines.append(line);
        return true;
    });
    return LineAdmission::of(lines, LineAdmission::Places::Unwanted).entries;
}

// The count after an entry's tab, in decimal digits alone.
std::optional<BadLine::Why> readCount(std::string_view digits, uint64_t &count)
{
    const char *const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, count);
    if (error == std::errc::result_out_of_range)
        return BadLine::Why::TooLarge;
    if (digits.empty() || error != std::errc() || stop != end)
        return BadLine::Why::NotANumber;
    return std::nullopt;
}

} // namespace

std::vector<std::string> ListFile::entries(std::string_view bytes)
{
    std::vector<std::string> entries;
    ListLines::forEach(bytes, [&entries](std::string_view line) {
        if (!line.empty())
            entries.emplace_back(line);
        return true;
    });
    return entries;
}

// The parts, cut after a line feed, are read on threads of their own: the list is in order
// when each part is and each begins after the one before ends. A part stops at its first
// line out of order, and the lines of a text out of order are then sorted from the text
// itself (LineAdmission).
WordEntries ListFile::asList(std::string_view text, size_t jobs)
{
    const size_t parts = std::clamp<size_t>(text.size() / ParallelFor::minTextShare(), 1, jobs);
    const std::vector<size_t> cuts =
        textCuts(text, parts, [](unsigned char byte) { return byte == '\n'; });
    std::vector<WordEntries> lists(parts);
    std::vector<char> ascending(parts);
    ParallelFor::run(parts, jobs, [&](size_t part) {
        lists[part].reserve(
            size_t(std::count(text.begin() + std::ptrdiff_t(cuts[part]),
                              text.begin() + std::ptrdiff_t(cuts[part + 1]), '\n')) +
            1);
        ascending[part] =
            appendAscending(text.substr(cuts[part], cuts[part + 1] - cuts[part]), lists[part]);
    });
    bool inOrder = std::all_of(ascending.begin(), ascending.end(), [](char a) { return a; });
    std::string_view last;
    for (const WordEntries &list : lists) {
        if (!inOrder || list.empty())
            continue;
        inOrder = last.empty() || CodePage::compare(last, list[0]) < 0;
        last = list[list.size() - 1];
    }
    if (!inOrder) {
        lists.clear();
        return text.size() <= LineAdmission::largestText ? LineAdmission::ofText(text, jobs)
                                                         : admittedInFileOrder(text);
    }
    WordEntries entries;
    for (WordEntries &list : lists)
        entries.appendAll(std::move(list));
    return entries;
}

namespace {

// A list file's bytes in the code page, from the form's encoding.
std::variant<std::string, BadLine, FileError> readDecoded(std::string_view fileName,
                                                          const ListFile::Form &form)
{
    std::string bytes;
    std::optional<BadLine> tooLong;
    size_t lineStart = 0; // where the line read so far begins
    size_t lines = 0;
    auto error = FileReader::readWhile(fileName, [&](std::string_view piece) {
        const size_t from = bytes.size();
        bytes += piece;
        for (size_t at = bytes.find_first_of(ListLines::end, from); at != std::string::npos;
             at = bytes.find_first_of(ListLines::end, at + 1)) {
            if (!(bytes[at] == '\n' && at > 0 && bytes[at - 1] == '\r'))
                ++lines; // CR LF ends one line
            lineStart = at + 1;
        }
        if (bytes.size() - lineStart > ListFile::longestLine)
            tooLong = BadLine{lines + 1, BadLine::Why::TooLong};
        return !tooLong;
    });
    if (error)
        return *error;
    if (tooLong)
        return *tooLong;
    const TextEncoding encoding{
        form.encoding, form.encoding == TextEncoding::Kind::Utf8 &&
                           bytes.compare(0, TextEncoding::mark.size(), TextEncoding::mark) == 0};
    auto decoded = decodedFrom(std::move(bytes), encoding, form.charset.get());
    if (auto *bad = std::get_if<BadLine>(&decoded))
        return *bad;
    return std::move(std::get<std::string>(decoded));
}

} // namespace

std::variant<std::monostate, BadLine, FileError>
ListFile::read(std::string_view fileName, WordEntries &list, const Form &form, size_t jobs)
{
    auto read = readDecoded(fileName, form);
    if (auto *bad = std::get_if<BadLine>(&read))
        return *bad;
    if (auto *error = std::get_if<FileError>(&read))
        return *error;
    list = asList(std::get<std::string>(read), jobs);
    return {};
}

std::variant<CountedList, BadLine, FileError> ListFile::readCounted(std::string_view fileName,
                                                                    const Form &form)
{
    auto bytes = readDecoded(fileName, form);
    if (auto *bad = std::get_if<BadLine>(&bytes))
        return *bad;
    if (auto *error = std::get_if<FileError>(&bytes))
        return *error;
    auto read = asCountedList(std::get<std::string>(bytes));
    if (auto *list = std::get_if<CountedList>(&read))
        return std::move(*list);
    return std::get<BadLine>(read);
}

namespace {

// Lines out of order: sorted, those of one order (equal without regard to case) one entry,
// spelled as the first of them in the file, with their counts added.
std::variant<CountedList, BadLine> summedLines(const WordEntries &lines,
                                               const std::vector<uint64_t> &counts,
                                               const std::vector<size_t> &numbers)
{
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&lines](size_t a, size_t b) {
        return CodePage::compare(lines[a], lines[b]) < 0;
    });
    WordEntries entries;
    std::vector<uint64_t> sums;
    for (size_t at = 0; at < order.size(); ++at) {
        const size_t line = order[at];
        if (at > 0 && CodePage::compare(lines[order[at - 1]], lines[line]) == 0) {
            if (__builtin_add_overflow(sums.back(), counts[line], &sums.back()))
                return BadLine{numbers[line], BadLine::Why::TooLarge};
            continue;
        }
        entries.append(lines[line]);
        sums.push_back(counts[line]);
    }
    return CountedList(std::move(entries), std::move(sums));
}

} // namespace

std::variant<CountedList, BadLine> ListFile::asCountedList(std::string_view text)
{
    WordEntries lines;
    std::vector<uint64_t> counts;
    std::vector<size_t> numbers; // of the lines the entries stand on, to name one
    size_t number = 0;
    std::optional<BadLine> bad;
    ListLines::forEach(text, [&](std::string_view line) {
        ++number;
        std::string_view entry;
        uint64_t count = 0;
        if (const auto why = countedLine(line, entry, count)) {
            bad = BadLine{number, *why};
            return false;
        }
        if (!entry.empty()) {
            lines.append(entry);
            counts.push_back(count);
            numbers.push_back(number);
        }
        return true;
    });
    if (bad)
        return *bad;
    // Lines of a list in order, as -c writes it, are its entries; any other file's are
    // sorted, and equal lines, without regard to case, are one entry with their counts added.
    bool inOrder = true;
    for (size_t line = 1; inOrder && line < lines.size(); ++line)
        inOrder = CodePage::compare(lines[line - 1], lines[line]) < 0;
    if (inOrder)
        return CountedList(std::move(lines), std::move(counts));
    return summedLines(lines, counts, numbers);
}

std::optional<BadLine::Why> ListFile::countedLine(std::string_view line, std::string_view &entry,
                                                  uint64_t &count)
{
    count = 0;
    const size_t tab = line.rfind(countSeparator);
    if (tab != std::string_view::npos) {
        if (const auto why = readCount(line.substr(tab + 1), count))
            return why;
        if (tab == 0) // a count of nothing: no line is that
            return BadLine::Why::NoEntry;
        line = line.substr(0, tab);
    }
    entry = line;
    return std::nullopt;
}

std::optional<BadLine::Why> ListFile::decodedLine(std::string_view line, const Form &form,
                                                  std::string &decoded)
{
    if (line.find('\0') != std::string_view::npos)
        return BadLine::Why::ZeroByte;
    if (form.encoding == TextEncoding::Kind::Utf8) {
        const CodePage::Decoded utf8 = CodePage::decodeUtf8(line, '\0');
        if (utf8.malformedBytes > 0)
            return BadLine::Why::NotUtf8;
        if (utf8.unheldCharacters > 0)
            return BadLine::Why::Unheld;
        decoded = utf8.bytes;
    } else if (form.charset) {
        decoded = form.charset->decodedMarkingMissing(line);
        if (decoded.find('\0') != std::string::npos)
            return BadLine::Why::Unheld;
    } else {
        decoded.assign(line);
    }
    return std::nullopt;
}

std::optional<SaveFileWriter::Failure> ListFile::save(std::string_view fileName,
                                                      const WordEntries &list, const Form &form)
{
    return SaveFileWriter::write(fileName, bytes(list, form));
}
