#include "ListFile.h"

#include "CodePage.h"
#include "FileReader.h"
#include "ParallelFor.h"
#include "TextCuts.h"
#include "WordEntries.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char lineEnd[] = "\r\n";
constexpr size_t lineEndLength = sizeof lineEnd - 1;

} // namespace

std::string ListFile::bytes(const WordEntries &list, const Form &form)
{
    return bytes(list, 0, list.size(), form);
}

std::string ListFile::bytes(const WordEntries &list, size_t from, size_t to, const Form &form)
{
    const std::string_view end =
        std::string_view(lineEnd, lineEndLength).substr(form.lineFeeds ? 1 : 0);
    size_t size = 0;
    for (auto entry = list.at(from); entry.index() < to; ++entry)
        size += (*entry).size() + end.size();
    std::string bytes;
    bytes.reserve(size);
    for (auto entry = list.at(from); entry.index() < to; ++entry)
        (bytes += *entry) += end;
    if (form.encoding == TextEncoding::Kind::Utf8) // no mark: a list's lines stand alone
        return TextEncoding{form.encoding, false}.encode(bytes);
    return form.charset ? form.charset->encoded(bytes) : bytes;
}

std::string ListFile::decoded(std::string_view bytes)
{
    const TextEncoding encoding = TextEncoding::detect(bytes);
    if (!encoding.isUtf8())
        return std::string(bytes);
    return CodePage::fromUtf8(encoding.body(bytes));
}

std::vector<std::string> ListFile::entries(std::string_view bytes)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        if (end > start)
            entries.emplace_back(bytes.substr(start, end - start));
        start = end + (bytes.compare(end, 2, lineEnd) == 0 ? lineEndLength : 1);
    }
    return entries;
}

namespace {

// Each line of a part of a list file an entry, appended; whether each sorts after the one
// before.
bool appendLines(std::string_view bytes, WordEntries &entries)
{
    bool ascending = true;
    std::string_view previous;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        if (end > start) {
            const std::string_view line = bytes.substr(start, end - start);
            ascending = ascending && (previous.empty() || CodePage::compare(previous, line) < 0);
            entries.append(line);
            previous = line;
        }
        start = end + (bytes.compare(end, 2, lineEnd) == 0 ? lineEndLength : 1);
    }
    return ascending;
}

} // namespace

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
    return WordEntries().admitted(std::vector<std::string>(entries.begin(), entries.end()));
}

std::optional<FileError> ListFile::read(std::string_view fileName, WordEntries &list,
                                        const Form &form, size_t jobs)
{
    std::string bytes;
    if (auto error = FileReader::read(fileName, [&](std::string_view piece) { bytes += piece; }))
        return error;
    if (form.encoding == TextEncoding::Kind::Utf8) {
        const TextEncoding utf8{
            form.encoding, bytes.compare(0, TextEncoding::mark.size(), TextEncoding::mark) == 0};
        bytes = CodePage::fromUtf8(utf8.body(bytes));
    } else if (form.charset) {
        bytes = form.charset->decoded(bytes);
    }
    list = asList(bytes, jobs);
    return std::nullopt;
}

std::optional<SaveFileWriter::Failure> ListFile::save(std::string_view fileName,
                                                      const WordEntries &list, const Form &form)
{
    return SaveFileWriter::write(fileName, bytes(list, form));
}
