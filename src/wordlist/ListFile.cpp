#include "ListFile.h"

#include "CodePage.h"
#include "FileReader.h"
#include "LineAdmission.h"
#include "ParallelFor.h"
#include "TextCuts.h"
#include "WordEntries.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

constexpr char lineEnd[] = "\r\n";
constexpr size_t lineEndLength = sizeof lineEnd - 1;

} // namespace

std::string ListFile::bytes(const WordEntries &list, const Form &form)
{
    return bytes(list, 0, list.size(), form);
}

namespace {

std::string_view lineEndOf(const ListFile::Form &form)
{
    return std::string_view(lineEnd, lineEndLength).substr(form.lineFeeds ? 1 : 0);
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

std::string ListFile::decoded(std::string bytes)
{
    const TextEncoding encoding = TextEncoding::detect(bytes);
    if (!encoding.isUtf8())
        return bytes;
    return CodePage::fromUtf8(encoding.body(bytes));
}

namespace {

// Each line in turn, empty ones too, without its end: CR LF, a lone CR or a lone LF. It
// stops where the visit says so.
template <typename Visit> void forEachLine(std::string_view bytes, Visit visit)
{
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        if (!visit(bytes.substr(start, end - start)))
            return;
        start = end + (bytes.compare(end, 2, lineEnd) == 0 ? lineEndLength : 1);
    }
}

// Each line of a part of a list file an entry, appended; whether each sorts after the one
// before.
bool appendLines(std::string_view bytes, WordEntries &entries)
{
    bool ascending = true;
    std::string_view previous;
    forEachLine(bytes, [&](std::string_view line) {
        if (line.empty())
            return true;
        ascending = ascending && (previous.empty() || CodePage::compare(previous, line) < 0);
        entries.append(line);
        previous = line;
        return true;
    });
    return ascending;
}

// The count after an entry's tab, in decimal digits alone.
std::optional<BadCount::Why> readCount(std::string_view digits, uint64_t &count)
{
    const char *const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, count);
    if (error == std::errc::result_out_of_range)
        return BadCount::Why::TooLarge;
    if (digits.empty() || error != std::errc() || stop != end)
        return BadCount::Why::NotANumber;
    return std::nullopt;
}

} // namespace

std::vector<std::string> ListFile::entries(std::string_view bytes)
{
    std::vector<std::string> entries;
    forEachLine(bytes, [&entries](std::string_view line) {
        if (!line.empty())
            entries.emplace_back(line);
        return true;
    });
    return entries;
}

// The parts, cut after a line feed, are read on threads of their own: the list is in order
// when each part is and each begins after the one before ends.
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
            appendLines(text.substr(cuts[part], cuts[part + 1] - cuts[part]), lists[part]);
    });
    bool inOrder = std::all_of(ascending.begin(), ascending.end(), [](char a) { return a; });
    WordEntries entries;
    for (WordEntries &list : lists) {
        if (list.empty())
            continue;
        inOrder = inOrder &&
                  (entries.empty() || CodePage::compare(entries[entries.size() - 1], list[0]) < 0);
        entries.appendAll(std::move(list));
    }
    if (inOrder)
        return entries;
    return LineAdmission::of(entries, LineAdmission::Places::Unwanted).entries;
}

namespace {

// A list file's bytes in the code page, from the form's encoding.
std::optional<FileError> readDecoded(std::string_view fileName, const ListFile::Form &form,
                                     std::string &bytes)
{
    if (auto error = FileReader::read(fileName, [&](std::string_view piece) { bytes += piece; }))
        return error;
    if (form.encoding == TextEncoding::Kind::Utf8) {
        const TextEncoding utf8{
            form.encoding, bytes.compare(0, TextEncoding::mark.size(), TextEncoding::mark) == 0};
        bytes = CodePage::fromUtf8(utf8.body(bytes));
    } else if (form.charset) {
        bytes = form.charset->decoded(bytes);
    }
    return std::nullopt;
}

} // namespace

std::optional<FileError> ListFile::read(std::string_view fileName, WordEntries &list,
                                        const Form &form, size_t jobs)
{
    std::string bytes;
    if (auto error = readDecoded(fileName, form, bytes))
        return error;
    list = asList(bytes, jobs);
    return std::nullopt;
}

std::variant<CountedList, BadCount, FileError> ListFile::readCounted(std::string_view fileName,
                                                                     const Form &form)
{
    std::string bytes;
    if (auto error = readDecoded(fileName, form, bytes))
        return *error;
    auto read = asCountedList(bytes);
    if (auto *list = std::get_if<CountedList>(&read))
        return std::move(*list);
    return std::get<BadCount>(read);
}

std::variant<CountedList, BadCount> ListFile::asCountedList(std::string_view text)
{
    WordEntries lines;
    std::vector<uint64_t> counts;
    std::vector<size_t> numbers; // of the lines the entries stand on, to name one
    size_t number = 0;
    std::optional<BadCount> bad;
    forEachLine(text, [&](std::string_view line) {
        ++number;
        const size_t tab = line.rfind(countSeparator);
        uint64_t count = 0;
        if (tab != std::string_view::npos) {
            if (const auto why = readCount(line.substr(tab + 1), count)) {
                bad = BadCount{number, *why};
                return false;
            }
            if (tab == 0) { // a count of nothing: no line is that
                bad = BadCount{number, BadCount::Why::NoEntry};
                return false;
            }
            line = line.substr(0, tab);
        }
        if (!line.empty()) {
            lines.append(line);
            counts.push_back(count);
            numbers.push_back(number);
        }
        return true;
    });
    if (bad)
        return *bad;
    // Lines of a list in order, as -c writes it, are its entries; any other file's go by
    // the add rule.
    bool inOrder = true;
    for (auto line = lines.begin(), next = lines.begin(); inOrder && ++next != lines.end(); ++line)
        inOrder = CodePage::compare(*line, *next) < 0;
    if (inOrder)
        return CountedList(std::move(lines), std::move(counts));
    LineAdmission::Admitted admitted = LineAdmission::of(lines, LineAdmission::Places::Wanted);
    std::vector<uint64_t> sums(admitted.entries.size());
    for (size_t line = 0; line < counts.size(); ++line) {
        const size_t place = admitted.placeOf[line];
        if (place != LineAdmission::refused &&
            __builtin_add_overflow(sums[place], counts[line], &sums[place]))
            return BadCount{numbers[line], BadCount::Why::TooLarge};
    }
    return CountedList(std::move(admitted.entries), std::move(sums));
}

std::optional<SaveFileWriter::Failure> ListFile::save(std::string_view fileName,
                                                      const WordEntries &list, const Form &form)
{
    return SaveFileWriter::write(fileName, bytes(list, form));
}
