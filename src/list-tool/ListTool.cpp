#include "ListTool.h"

#include "BackupCopy.h"
#include "BuiltList.h"
#include "CodePage.h"
#include "FilePath.h"
#include "FileReader.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "ListMerge.h"
#include "ParallelBuild.h"
#include "ParallelFor.h"
#include "StandardOutput.h"
#include "StopWords.h"
#include "SystemIo.h"
#include "ToolOptions.h"
#include "ToolText.h"
#include "TranslatableText.h"
#include "Utf8Stream.h"
#include "WordEntries.h"
#include "WordLetters.h"
#include "WordTally.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <malloc.h>
#include <new>
#include <optional>
#include <unistd.h>
#include <variant>

namespace {

// A character the code page lacks, and a byte that is not UTF-8, is a non-letter.
constexpr char separator = '?';
constexpr std::string_view standardStream = "-";
const char *const inputName = QT_TRANSLATE_NOOP("ListTool", "standard input");
const char *const usageLine = QT_TRANSLATE_NOOP(
    "ListTool", "usage: vorbalin-list [-c] [--by-count] [-e ENCODING] [-j N] [--lf]\n"
                "                     [-l LISTFILE]... [-x LISTFILE]... [-o LISTFILE] [FILE...]\n"
                "       vorbalin-list --merge [-e ENCODING] [--lf] [-o LISTFILE] LISTFILE...\n");
const char *const helpText = QT_TRANSLATE_NOOP(
    "ListTool",
    "Builds one word list from the FILEs in order, as \"Build List\" once for each file\n"
    "would, and writes it as a list file: each entry followed by CR LF. A FILE of \"-\",\n"
    "or no FILE at all, reads standard input. A word is a run of the Latin and Russian\n"
    "letters, lowercased; every other character separates words. The list's order puts\n"
    "ё after е and is not the C library's byte order: sort it with\n"
    "LC_ALL=C sort before join or comm.\n"
    "\n"
    "  -c, --counts a frequency list: every distinct word once, a tab, and how often it\n"
    "               occurs in the FILEs, added to its count in the -l LISTFILEs; no\n"
    "               word is refused for another, so lists of parts add up in any order\n"
    "  --by-count   the same lines by descending count, those of one count in list\n"
    "               order: a report, not a list to read back with -l\n"
    "  -e, --encoding=ENCODING\n"
    "               cp1251 (the default), utf-8 or any single-byte encoding that\n"
    "               iconv knows (koi8-r, koi8-u, cp866, iso-8859-5, maccyrillic...):\n"
    "               how the FILEs, the LISTFILEs and the list written are encoded; a\n"
    "               character that Windows-1251 lacks, and a byte that is not UTF-8,\n"
    "               separates words\n"
    "  -j, --jobs=N build on N threads, by default as many as the processors it may\n"
    "               use; the list is the same for every N\n"
    "  --lf         end each entry with LF alone, for grep, comm, join and pipelines\n"
    "  -l LISTFILE  start from the entries of list files, in the order given; with\n"
    "               counts, each line is the entry, a tab and its count, as -c writes it\n"
    "  -x, --exclude=LISTFILE\n"
    "               stop words: words equal to an entry of these list files are\n"
    "               neither listed nor counted, and refuse no other word\n"
    "  -o LISTFILE  write the list there, whole or not at all, not to standard output\n"
    "  --merge      the FILEs are counted lists in the list's order, as -c writes them:\n"
    "               merged as they are read, in memory that does not grow with them\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "A value follows its option as the next argument or joined to it: -j 4, -j4,\n"
    "--jobs 4, --jobs=4. A long option may be shortened while no other begins the same\n"
    "(--enc), and short options may be written together, one that takes a value last.\n");

using ToolText::said;

// What is wrong with a line of an -l list, by BadLine::Why.
const char *const badLineTexts[] = {
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: a zero byte, which no entry holds"),
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: a character that Windows-1251 lacks"),
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: bytes that are not UTF-8"),
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: the count is not a number"),
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: the count passes %3"),
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: a count without an entry"),
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: not after the line before in the list's order"),
    QT_TRANSLATE_NOOP("ListTool", "%1:%2: a line longer than any entry, %4 bytes"),
};
static_assert(std::size(badLineTexts) == size_t(BadLine::Why::TooLong) + 1);

std::string outputName()
{
    return ProgramText::said("StandardOutput", StandardOutput::name);
}

// A file as the user named it; the standard streams by what they are, and no name as the
// shell writes it, as coreutils show it.
std::string nameOf(std::string_view file, const std::string &stream)
{
    if (file.empty())
        return "''";
    return file == standardStream ? stream : FilePath::display(file);
}

// The reason, as the system's own tools give it: the system's words, or the tool's own.
std::string reasonOf(const FileError &error)
{
    if (error.reasonSource() != nullptr)
        return ProgramText::said("FileError", error.reasonSource());
    return error.systemReason();
}

// As the system's own tools say it: the program, the file, the reason; a cause the program
// found itself without a short reason is its own sentence, which names the file.
void report(const std::string &name, const FileError &error)
{
    const std::string reason = reasonOf(error);
    if (reason.empty())
        ToolText::say(ProgramText::filled(ProgramText::said("FileError", error.messageSource()),
                                          {FilePath::display(error.path())}));
    else
        ToolText::say(name + ": " + reason);
}

std::optional<FileError> writeAll(int descriptor, std::string_view bytes)
{
    const auto error = SystemIo::writeAll(descriptor, bytes.data(), bytes.size());
    if (!error)
        return std::nullopt;
    return FileError::fromErrno(*error != 0 ? *error : ENOSPC, std::string(standardStream));
}

// A batch of entries at a time, so that the list's bytes are never all in memory beside it.
std::optional<FileError> writeToStream(int descriptor, const BuiltList &list,
                                       const ListFile::Form &form)
{
    constexpr size_t batch = 4096;
    const size_t count = list.size();
    for (size_t from = 0; from < count; from += batch) {
        if (auto error =
                writeAll(descriptor, list.lines(from, std::min(count, from + batch), form)))
            return error;
    }
    return std::nullopt;
}

// The descriptor an -o names when it names a stream this process has open: /dev/stdout,
// /dev/stderr, /dev/fd/N or /proc/self/fd/N. Such a name is a link to whatever the stream
// is, a file the shell opened included: replaced by a new file, it would lose what the
// shell wrote there before and after.
std::optional<int> openStreamNamed(const std::string &name)
{
    static constexpr std::pair<std::string_view, int> named[] = {{"/dev/stdout", STDOUT_FILENO},
                                                                 {"/dev/stderr", STDERR_FILENO}};
    for (const auto &[path, descriptor] : named) {
        if (name == path)
            return descriptor;
    }
    static constexpr std::string_view folders[] = {"/dev/fd/", "/proc/self/fd/"};
    for (std::string_view folder : folders) {
        if (name.compare(0, folder.size(), folder) != 0)
            continue;
        const std::string_view number = std::string_view(name).substr(folder.size());
        int descriptor = -1;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), descriptor);
        if (error == std::errc() && end == number.data() + number.size() &&
            ::fcntl(descriptor, F_GETFD) != -1)
            return descriptor;
    }
    return std::nullopt;
}

// An entry whose count would pass what 64 bits hold.
struct CountPassed
{
    std::string entry;
};
using BuildFailure = std::variant<FileError, CountPassed>;

void report(const std::string &name, const BuildFailure &failure)
{
    if (const auto *error = std::get_if<FileError>(&failure)) {
        report(name, *error);
        return;
    }
    ToolText::say(said(QT_TRANSLATE_NOOP("ListTool", "%1: the count of %2 would pass %3"),
                       {name, CodePage::toUtf8(std::get<CountPassed>(failure).entry),
                        std::to_string(std::numeric_limits<uint64_t>::max())}));
}

std::optional<BuildFailure> takeInto(BuiltList &list, ListAdditions additions)
{
    if (std::optional<std::string> passed = list.take(std::move(additions)))
        return CountPassed{std::move(*passed)};
    return std::nullopt;
}

// What reading a file found of its encoding: bytes that were not UTF-8, or a file given as
// Windows-1251 that looks like UTF-8.
void tellEncoding(const std::string &file, bool utf8, const Utf8Stream &stream)
{
    const size_t malformed = stream.malformedBytes();
    if (utf8 && malformed > 0)
        ToolText::say(said(
            malformed == 1
                ? QT_TRANSLATE_NOOP("ListTool", "%1: %2 byte was not UTF-8, read as a separator")
                : QT_TRANSLATE_NOOP("ListTool", "%1: %2 bytes were not UTF-8, read as separators"),
            {nameOf(file, said(inputName)), std::to_string(malformed)}));
    if (!utf8 && stream.looksLikeUtf8())
        ToolText::say(said(
            QT_TRANSLATE_NOOP("ListTool", "%1 looks like UTF-8; give -e utf-8 to read it as such"),
            {nameOf(file, said(inputName))}));
}

bool isUtf8(const ListFile::Form &form)
{
    return form.encoding == TextEncoding::Kind::Utf8;
}

// A piece of a file for the build: decoded from UTF-8 as it comes, or looked at and given
// as it is, through the table of another single-byte set where one is named.
template <typename Feed>
void feedPiece(Utf8Stream &stream, const ListFile::Form &form, std::string_view piece, Feed feed)
{
    if (isUtf8(form)) {
        feed(stream.decode(piece, separator));
        return;
    }
    stream.look(piece);
    if (form.charset)
        feed(form.charset->decoded(piece));
    else
        feed(piece);
}

// Files too short to gain from threads are fed to one build, a separator after each, and
// put into the list together. A build of one text after another is the build of their words
// one after the other, counted or not; and each put-in walks the whole list so far, which a
// corpus of 8,000 files of a kilobyte paid for each file: 6.9 s against 0.2 s for their
// concatenation.
class SmallFiles
{
public:
    explicit SmallFiles(WordTally tally) : m_builder(tally) {}

    // One file's words for the build: as they are, or decoded from UTF-8 as they come.
    std::optional<FileError> feed(const std::string &file, const ListFile::Form &form)
    {
        const bool utf8 = isUtf8(form);
        Utf8Stream stream;
        auto error = FileReader::read(file, [&](std::string_view piece) {
            m_fed += piece.size();
            feedPiece(stream, form, piece, [this](std::string_view text) { m_builder.feed(text); });
        });
        if (utf8)
            m_builder.feed(stream.finish(separator));
        m_builder.feed(std::string_view(&separator, 1)); // no word runs on into the next file
        m_last = file;
        if (error)
            return error;
        tellEncoding(file, utf8, stream);
        return std::nullopt;
    }

    // Enough fed that the put-in costs little beside it: a few threads' shares.
    bool full() const { return m_fed >= batchBytes; }

    // The last file fed since the put-in, to name; empty when none was.
    const std::string &last() const { return m_last; }

    // Puts what was fed into the list: a count that would pass 64 bits puts nothing in.
    std::optional<BuildFailure> putInto(BuiltList &list)
    {
        if (m_last.empty())
            return std::nullopt;
        m_fed = 0;
        m_last.clear();
        return takeInto(list, list.added(m_builder));
    }

private:
    static constexpr size_t batchBytes = size_t(4) << 20;

    ListBuilder m_builder;
    size_t m_fed = 0;
    std::string m_last; // the last file fed, to name
};

// Where a file may be cut for a thread: after a non-letter, and in UTF-8 after one of one
// byte, where no sequence runs on.
bool cutsWindows1251(unsigned char byte)
{
    return !IsWordLetter(char(byte));
}

bool cutsUtf8(unsigned char byte)
{
    return byte < 0x80 && !IsWordLetter(char(byte));
}

FileReader::CutTest cutsIn(const ListFile::Form &form)
{
    if (isUtf8(form))
        return cutsUtf8;
    if (form.charset)
        return [charset = form.charset](unsigned char byte) {
            return !IsWordLetter(charset->toCodePage(byte));
        };
    return cutsWindows1251;
}

// The threads' heaps hold what their tables left as they grew: each table of a part passes
// through sizes below the 128 KiB of a mapping of its own, and those blocks stay free in
// the heap. Ten million distinct words on fifteen threads left 121 MB free beside 93 in use,
// and the letters' sort came on top of it: the peak was 3.2 times the text. Given back
// before the sort, in 22 ms, the peak is 2.9-3.0 times; real Russian leaves 3-14 MB, where
// it is not worth the walk through the heaps.
constexpr size_t freeHeapWorthGivingBack = size_t(64) << 20;

void giveBackFreeHeap()
{
    if (mallinfo2().fordblks >= freeHeapWorthGivingBack)
        malloc_trim(0);
}

// As feedFile, the file's parts on threads; the entries they add to the list, which is not
// changed, so that the work can be done anew on fewer threads should memory run out.
std::variant<ListAdditions, FileError> addedInParts(const std::string &file,
                                                    const ListFile::Form &form, size_t parts,
                                                    const BuiltList &list)
{
    const bool utf8 = isUtf8(form);
    const size_t numbers = FileReader::partNumbers(parts);
    ParallelBuild build(numbers, parts, list.tally());
    std::vector<Utf8Stream> streams(numbers, Utf8Stream(Utf8Stream::Start::InsideFile));
    streams[0] = Utf8Stream();
    auto error = FileReader::readParts(
        file, parts, cutsIn(form),
        [&](size_t part, std::string_view piece) {
            feedPiece(streams[part], form, piece,
                      [&](std::string_view text) { build.feed(part, text); });
        },
        [&](size_t part) {
            if (utf8)
                build.feed(part, streams[part].finish(separator));
            build.partEnded(part);
        });
    for (size_t part = 1; part < numbers; ++part)
        streams[0].join(streams[part]);
    build.endFeed();
    giveBackFreeHeap();
    ListAdditions added = list.added(build);
    if (error)
        return *error;
    tellEncoding(file, utf8, streams[0]);
    return added;
}

// Each thread's part takes its own tables: where the memory a limit leaves runs out, the file
// is built again in half as many parts, down to the one-thread build, which needs least. The
// heap the failed build freed goes back to the system first, as far as it can.
std::optional<BuildFailure> feedFileInParts(const std::string &file, const ListFile::Form &form,
                                            size_t parts, BuiltList &list)
{
    for (; parts > 1; parts /= 2) {
        std::optional<std::variant<ListAdditions, FileError>> added;
        try {
            added = addedInParts(file, form, parts, list);
        } catch (const std::bad_alloc &) {
            malloc_trim(0);
            continue;
        }
        if (FileError *error = std::get_if<FileError>(&*added))
            return *error;
        return takeInto(list, std::move(std::get<ListAdditions>(*added)));
    }
    SmallFiles alone(list.tally()); // the least memory: one table on this thread
    const std::optional<FileError> error = alone.feed(file, form);
    if (auto passed = alone.putInto(list))
        return passed;
    if (error)
        return *error;
    return std::nullopt;
}

// Copies that an interrupted rewrite in place left behind: the old lists are there.
void tellLeftovers()
{
    const BackupCopy::Findings found = BackupCopy::leftovers();
    for (const BackupCopy::Leftover &left : found.copies)
        ToolText::say(
            said(QT_TRANSLATE_NOOP("ListTool", "a save that wrote over %1 was interrupted; its "
                                               "old content is kept in %2"),
                 {FilePath::display(left.file), FilePath::display(left.copy)}));
    for (const FileError &problem : found.problems)
        report(FilePath::display(problem.path()), problem);
}

// What was written to standard output is there, or the write error is said.
int finishedOutput()
{
    if (const std::optional<int> error = StandardOutput::close()) {
        report(outputName(), FileError::fromErrno(*error, std::string(standardStream)));
        return ListTool::Failure;
    }
    return ListTool::Success;
}

void reportBadLine(const std::string &name, const BadLine &bad)
{
    ToolText::say(
        said(badLineTexts[size_t(bad.why)],
             {name, std::to_string(bad.line), std::to_string(std::numeric_limits<uint64_t>::max()),
              std::to_string(ListFile::longestLine)}));
}

// What reading a list file came to: true when it was read.
template <typename Read> bool readList(const std::string &name, const Read &read)
{
    if (const auto *error = std::get_if<FileError>(&read)) {
        report(name, *error);
        return false;
    }
    if (const auto *bad = std::get_if<BadLine>(&read)) {
        reportBadLine(name, *bad);
        return false;
    }
    return true;
}

// The entries of a list that are none of the stop words, without regard to case.
WordEntries without(const WordEntries &stopWords, const WordEntries &entries)
{
    if (stopWords.empty())
        return entries;
    WordEntries kept;
    size_t stop = 0;
    for (std::string_view entry : entries) {
        while (stop < stopWords.size() && CodePage::compare(stopWords[stop], entry) < 0)
            ++stop;
        if (stop == stopWords.size() || CodePage::compare(stopWords[stop], entry) != 0)
            kept.append(entry);
    }
    return kept;
}

// A list file -l names, counted or not as the list is, put into the list less its stop words.
bool startFrom(const std::string &file, const ToolOptions &options, const WordEntries &stopWords,
               BuiltList &list)
{
    const std::string name = nameOf(file, said(inputName));
    if (list.tally() != WordTally::Counted) {
        WordEntries entries;
        if (!readList(name, ListFile::read(file, entries, options.form, options.jobs)))
            return false;
        list.startFrom(without(stopWords, entries));
        return true;
    }
    auto read = ListFile::readCounted(file, options.form);
    if (!readList(name, read))
        return false;
    CountedList &counted = std::get<CountedList>(read);
    counted.remove(stopWords);
    if (std::optional<std::string> passed = list.startFrom(std::move(counted))) {
        report(name, CountPassed{std::move(*passed)});
        return false;
    }
    return true;
}

// The stop lists' entries, every line of each (a count after a tab, if any, is passed over),
// in one list; false where one could not be read.
bool readStopLists(const ToolOptions &options, WordEntries &stopWords)
{
    CountedList all;
    for (const std::string &file : options.stopLists) {
        auto read = ListFile::readCounted(file, options.form);
        if (!readList(nameOf(file, said(inputName)), read))
            return false;
        std::vector<uint64_t> none(std::get<CountedList>(read).entries().size());
        all.addList(CountedList(std::get<CountedList>(read).entries(), std::move(none)));
    }
    stopWords = all.entries();
    return true;
}

// The small files fed so far into the list; false, and said, where a count would pass 64 bits.
bool putIn(SmallFiles &small, BuiltList &list)
{
    const std::string name = nameOf(small.last(), said(inputName));
    const std::optional<BuildFailure> passed = small.putInto(list);
    if (passed)
        report(name, *passed);
    return !passed;
}

// One file's words into the list; a file too short to gain from threads goes with the small
// files before and after it, built on this thread, as -j 1 builds it.
bool build(const std::string &file, const ToolOptions &options, SmallFiles &small, BuiltList &list)
{
    const size_t parts = FileReader::partsOf(file, options.jobs);
    bool built = true;
    std::optional<BuildFailure> failure;
    if (parts > 1) {
        built = putIn(small, list);
        failure = feedFileInParts(file, options.form, parts, list);
    } else {
        failure = small.feed(file, options.form);
        if (small.full())
            built = putIn(small, list);
    }
    if (failure)
        report(nameOf(file, said(inputName)), *failure);
    return built && !failure;
}

// The -c lists of the FILEs merged as they are read, to standard output a batch at a time, or
// to the -o file whole.
int merged(const ToolOptions &options)
{
    const std::optional<int> stream =
        options.listFile ? openStreamNamed(*options.listFile) : STDOUT_FILENO;
    std::string whole;
    ListMerge merge(options.files, options.form);
    const auto failure = merge.run([&](const CountedList &batch) -> std::optional<FileError> {
        std::string lines = ListFile::countedBytes(batch, 0, batch.entries().size(), options.form);
        if (stream)
            return writeAll(*stream, lines);
        whole += lines;
        return std::nullopt;
    });
    if (failure) {
        // A write names the stream written to; a read, the list it read.
        if (const auto *error = std::get_if<FileError>(&*failure))
            report(error->path() == standardStream ? outputName()
                                                   : FilePath::display(error->path()),
                   *error);
        else if (const auto *bad = std::get_if<ListMerge::BadLineOf>(&*failure))
            reportBadLine(nameOf(bad->file, said(inputName)), bad->bad);
        else
            report(said(inputName), CountPassed{std::get<ListMerge::CountPasses>(*failure).entry});
        return ListTool::Failure;
    }
    if (stream)
        return ListTool::Success;
    if (const auto saved = SaveFileWriter::write(*options.listFile, whole)) {
        report(FilePath::display(saved->error.path()), saved->error);
        return ListTool::Failure;
    }
    return ListTool::Success;
}

int written(const BuiltList &list, const ToolOptions &options)
{
    const std::optional<int> stream =
        options.listFile ? openStreamNamed(*options.listFile) : STDOUT_FILENO;
    if (stream) {
        if (const auto error = writeToStream(*stream, list, options.form)) {
            report(options.listFile ? FilePath::display(*options.listFile) : outputName(), *error);
            return ListTool::Failure;
        }
    } else if (const auto failure = list.save(*options.listFile, options.form)) {
        const bool ofTheList = failure->error.path() == FilePath::full(*options.listFile);
        report(ofTheList ? nameOf(*options.listFile, outputName())
                         : FilePath::display(failure->error.path()),
               failure->error);
        if (!ofTheList) // a backup copy's folder, say: the list's file is as it was
            ToolText::say(said(QT_TRANSLATE_NOOP("ListTool", "%1: not written"),
                               {nameOf(*options.listFile, outputName())}));
        return ListTool::Failure;
    }
    return ListTool::Success;
}

} // namespace

int ListTool::run(const std::vector<std::string> &arguments)
{
    const std::optional<ToolOptions> options = ToolOptions::parse(arguments);
    if (!options) {
        ToolText::write(stderr, said(usageLine));
        return Usage;
    }
    if (options->request == ToolOptions::Request::Help) {
        ToolText::write(stdout, said(usageLine) + "\n" + said(helpText));
        return finishedOutput();
    }
    if (options->request == ToolOptions::Request::Version) {
        ToolText::write(stdout, std::string("vorbalin-list ") + VORBALIN_VERSION + "\n");
        return finishedOutput();
    }

    tellLeftovers(); // not for help or a version: only a run that may save
    if (options->merge)
        return merged(*options);
    WordEntries stopList;
    if (!readStopLists(*options, stopList))
        return Failure;
    const StopWords stopWords(stopList);
    BuiltList list(options->counts ? WordTally::Counted : WordTally::Off, &stopWords);
    bool allRead = true;
    for (const std::string &file : options->startLists)
        allRead = allRead && startFrom(file, *options, stopList, list);
    SmallFiles small(list.tally());
    for (const std::string &file : options->files)
        allRead = build(file, *options, small, list) && allRead;
    allRead = putIn(small, list) && allRead;
    if (!allRead)
        return Failure;
    if (options->byCount)
        list.orderByCount();
    return written(list, *options);
}
