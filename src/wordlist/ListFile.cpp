#include "ListFile.h"

#include "CodePage.h"
#include "FileReader.h"
#include "WordEntries.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char lineEnd[] = "\r\n";
constexpr qsizetype lineEndLength = sizeof lineEnd - 1;

} // namespace

QByteArray ListFile::bytes(const WordEntries &list, const Form &form)
{
    return bytes(list, 0, list.size(), form);
}

QByteArray ListFile::bytes(const WordEntries &list, size_t from, size_t to, const Form &form)
{
    const char *const end = form.lineFeeds ? lineEnd + 1 : lineEnd;
    const qsizetype endLength = lineEnd + lineEndLength - end;
    qsizetype size = 0;
    for (size_t entry = from; entry < to; ++entry)
        size += qsizetype(list[entry].size()) + endLength;
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    for (size_t entry = from; entry < to; ++entry) {
        out = std::copy(list[entry].begin(), list[entry].end(), out);
        out = std::copy(end, end + endLength, out);
    }
    if (form.encoding == TextEncoding::Kind::Utf8) // no mark: a list's lines stand alone
        return TextEncoding{form.encoding, false}.encode(
            std::string_view(bytes.constData(), size_t(size)));
    return bytes;
}

std::string ListFile::decoded(std::string_view bytes)
{
    const TextEncoding encoding = TextEncoding::detect(bytes);
    if (!encoding.isUtf8())
        return std::string(bytes);
    return CodePage::fromUtf8(encoding.body(bytes)).toStdString();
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

WordEntries ListFile::asList(std::string bytes)
{
    // The lines close up in place, each entry right after the one before. As many ends as
    // there are line ends, and one for a last line without: the room is taken once.
    std::vector<size_t> ends;
    ends.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    size_t kept = 0;
    bool ascending = true;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        if (end > start) {
            const size_t begin = kept;
            std::memmove(bytes.data() + kept, bytes.data() + start, end - start);
            kept += end - start;
            if (!ends.empty()) {
                const size_t before = ends.size() > 1 ? ends[ends.size() - 2] : 0;
                ascending =
                    ascending &&
                    CodePage::compare(std::string_view(bytes).substr(before, begin - before),
                                      std::string_view(bytes).substr(begin, kept - begin)) < 0;
            }
            ends.push_back(kept);
        }
        start = end + (bytes.compare(end, 2, lineEnd) == 0 ? lineEndLength : 1);
    }
    bytes.resize(kept);
    WordEntries entries(std::move(bytes), std::move(ends));
    if (ascending)
        return entries;
    return WordEntries().admitted(std::vector<std::string>(entries.begin(), entries.end()));
}

std::optional<FileError> ListFile::read(const QString &fileName, WordEntries &list,
                                        TextEncoding::Kind encoding)
{
    std::string bytes;
    if (auto error = FileReader::read(fileName, [&](std::string_view piece) { bytes += piece; }))
        return error;
    if (encoding == TextEncoding::Kind::Utf8) {
        const TextEncoding utf8{
            encoding, bytes.compare(0, TextEncoding::mark.size(), TextEncoding::mark) == 0};
        const QByteArray decoded = CodePage::fromUtf8(utf8.body(bytes));
        bytes.assign(decoded.constData(), size_t(decoded.size()));
    }
    list = asList(std::move(bytes));
    return std::nullopt;
}

std::optional<SaveFileWriter::Failure> ListFile::save(const QString &fileName,
                                                      const WordEntries &list, const Form &form)
{
    return SaveFileWriter::write(fileName, bytes(list, form));
}
