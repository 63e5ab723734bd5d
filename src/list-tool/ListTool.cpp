#include "ListTool.h"

#include "BackupCopy.h"
#include "BuiltList.h"
#include "CodePage.h"
#include "FilePath.h"
#include "FileReader.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "ParallelBuild.h"
#include "ParallelFor.h"
#include "StandardOutput.h"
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
#include <cstdio>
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
    "ListTool", "usage: vorbalin-list [-c] [--by-count] [-e ENCODING] [-j N] [--lf] [-l LISTFILE]\n"
                "                     [-o LISTFILE] [FILE...]\n");
const char *const helpText = QT_TRANSLATE_NOOP(
    "ListTool",
    "Builds one word list from the FILEs in order, as \"Build List\" once for each file\n"
    "would, and writes it as a list file: each entry followed by CR LF. A FILE of \"-\",\n"
    "or no FILE at all, reads standard input.\n"
    "\n"
    "  -c, --counts each entry followed by a tab and how often a word equal to it\n"
    "               occurs in the FILEs (a word refused for a longer entry counts for\n"
    "               none), added to the count of the -l LISTFILE's line\n"
    "  --by-count   the same lines by descending count, those of one count in list\n"
    "               order: a report, not a list to read back with -l\n"
    "  -e, --encoding=ENCODING\n"
    "               cp1251 (the default), utf-8 or any single-byte encoding that\n"
    "               iconv knows (koi8-r, koi8-u, cp866, iso-8859-5, maccyrillic...):\n"
    "               how the FILEs, the LISTFILE of -l and the list written are\n"
    "               encoded; a character that Windows-1251 lacks, and a byte that is\n"
    "               not UTF-8, separates words\n"
    "  -j, --jobs=N build on N threads, by default as many as the processors it may\n"
    "               use; the list is the same for every N\n"
    "  --lf         end each entry with LF alone, for grep, comm or join\n"
    "  -l LISTFILE  start from the entries of a list file; with counts, each line is\n"
    "               the entry, a tab and its count, as -c writes it\n"
    "  -o LISTFILE  write the list there, whole or not at all, not to standard output\n"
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
};
static_assert(std::size(badLineTexts) == size_t(BadLine::Why::NoEntry) + 1);

std::string outputName()
{
    return ProgramText::said("StandardOutput", StandardOutput::name);
}

// A file as the user named it; the standard streams by what they are.
std::string nameOf(std::string_view file, const std::string &stream)
{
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

std::optional<FileError> writeAll(std::string_view bytes)
{
    const auto error = SystemIo::writeAll(STDOUT_FILENO, bytes.data(), bytes.size());
    if (!error)
        return std::nullopt;
    return FileError::fromErrno(*error != 0 ? *error : ENOSPC, std::string(standardStream));
}

// A batch of entries at a time, so that the list's bytes are never all in memory beside it.
std::optional<FileError> writeToStandardOutput(const BuiltList &list, const ListFile::Form &form)
{
    constexpr size_t batch = 4096;
    const size_t count = list.size();
    for (size_t from = 0; from < count; from += batch) {
        if (auto error = writeAll(list.lines(from, std::min(count, from + batch), form)))
            return error;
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

// One file's words for the builder: as they are, or decoded from UTF-8 as they come.
std::optional<BuildFailure> feedFile(const std::string &file, const ListFile::Form &form,
                                     BuiltList &list)
{
    const bool utf8 = isUtf8(form);
    ListBuilder builder(list.tally());
    Utf8Stream stream;
    auto error = FileReader::read(file, [&](std::string_view piece) {
        feedPiece(stream, form, piece, [&builder](std::string_view text) { builder.feed(text); });
    });
    if (utf8)
        builder.feed(stream.finish(separator));
    if (auto passed = takeInto(list, list.added(builder)))
        return passed;
    if (error)
        return *error;
    tellEncoding(file, utf8, stream);
    return std::nullopt;
}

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
    return feedFile(file, form, list);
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
    ToolText::say(said(
        badLineTexts[size_t(bad.why)],
        {name, std::to_string(bad.line), std::to_string(std::numeric_limits<uint64_t>::max())}));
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

// The list file -l names, counted or not as the list is.
bool startFrom(const std::string &file, const ToolOptions &options, BuiltList &list)
{
    const std::string name = nameOf(file, said(inputName));
    if (list.tally() != WordTally::Counted) {
        WordEntries entries;
        if (!readList(name, ListFile::read(file, entries, options.form, options.jobs)))
            return false;
        list.startFrom(std::move(entries));
        return true;
    }
    auto read = ListFile::readCounted(file, options.form);
    if (!readList(name, read))
        return false;
    list.startFrom(std::move(std::get<CountedList>(read)));
    return true;
}

// One file's words into the list; a file too short to gain from threads is built on this
// one, as -j 1 builds it.
bool build(const std::string &file, const ToolOptions &options, BuiltList &list)
{
    const size_t parts = FileReader::partsOf(file, options.jobs);
    const auto failure = parts > 1 ? feedFileInParts(file, options.form, parts, list)
                                   : feedFile(file, options.form, list);
    if (failure)
        report(nameOf(file, said(inputName)), *failure);
    return !failure;
}

int written(const BuiltList &list, const ToolOptions &options)
{
    if (!options.listFile) {
        if (const auto error = writeToStandardOutput(list, options.form)) {
            report(outputName(), *error);
            return ListTool::Failure;
        }
    } else if (const auto failure = list.save(*options.listFile, options.form)) {
        const bool ofTheList = failure->error.path() == FilePath::full(*options.listFile);
        report(ofTheList ? nameOf(*options.listFile, outputName())
                         : FilePath::display(failure->error.path()),
               failure->error);
        return ListTool::Failure;
    }
    return ListTool::Success;
}

} // namespace

int ListTool::run(const std::vector<std::string> &arguments)
{
    tellLeftovers();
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

    BuiltList list(options->counts ? WordTally::Counted : WordTally::Off);
    bool allRead = !options->startList || startFrom(*options->startList, *options, list);
    for (const std::string &file : options->files)
        allRead = build(file, *options, list) && allRead;
    if (!allRead)
        return Failure;
    if (options->byCount)
        list.orderByCount();
    return written(list, *options);
}
