#include "ListTool.h"

#include "BackupCopy.h"
#include "FilePath.h"
#include "FileReader.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "ParallelBuild.h"
#include "ParallelFor.h"
#include "ProgramTranslation.h"
#include "SystemIo.h"
#include "Utf8Stream.h"
#include "WordEntries.h"
#include "WordLetters.h"

#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const QString outputOption = QStringLiteral("-o");
const QString listOption = QStringLiteral("-l");
const QStringList helpOptions = {QStringLiteral("-h"), QStringLiteral("--help")};
const QString versionOption = QStringLiteral("--version");
const QString encodingOption = QStringLiteral("-e");
const QString encodingPrefix = QStringLiteral("--encoding=");
const QString lineFeedOption = QStringLiteral("--lf");
const QString jobsOption = QStringLiteral("-j");
const QString jobsPrefix = QStringLiteral("--jobs=");
// More threads than this gain nothing on any machine it runs on, and each costs its buffers.
constexpr size_t maxJobs = 1024;
const QStringList windows1251Names = {QStringLiteral("cp1251")};
const QStringList utf8Names = {QStringLiteral("utf-8"), QStringLiteral("utf8")};
// A character the code page lacks, and a byte that is not UTF-8, is a non-letter.
constexpr char separator = '?';
const QString endOfOptions = QStringLiteral("--");
const QString standardStream = QStringLiteral("-");
const char *const inputName = QT_TRANSLATE_NOOP("ListTool", "standard input");
const char *const outputName = QT_TRANSLATE_NOOP("ListTool", "standard output");
const char *const usageLine = QT_TRANSLATE_NOOP(
    "ListTool",
    "usage: vorbalin-list [-e ENCODING] [-j N] [--lf] [-l LISTFILE] [-o LISTFILE] [FILE...]\n");
const char *const helpText = QT_TRANSLATE_NOOP(
    "ListTool",
    "Builds one word list from the FILEs in order, as \"Build List\" once for each file\n"
    "would, and writes it as a list file: each entry followed by CR LF. A FILE of \"-\",\n"
    "or no FILE at all, reads standard input.\n"
    "\n"
    "  -e, --encoding=ENCODING\n"
    "               cp1251 (the default) or utf-8: how the FILEs, the LISTFILE of -l\n"
    "               and the list written are encoded; under utf-8 a character that\n"
    "               Windows-1251 lacks, and a byte that is not UTF-8, separates words\n"
    "  -j, --jobs=N build on N threads, by default as many as the processors it may\n"
    "               use; the list is the same for every N\n"
    "  --lf         end each entry with LF alone, for grep, comm or join\n"
    "  -l LISTFILE  start from the entries of a list file\n"
    "  -o LISTFILE  write the list there, whole or not at all, not to standard output\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n");

// One of the tool's texts in the user's language. The tool has no application object to
// install a translator in: it asks its own.
QString said(const char *source)
{
    static const QTranslator *const translation = [] {
        auto *translator = new QTranslator; // for as long as the tool runs
        ProgramTranslation::load(*translator, QLocale::system());
        return translator;
    }();
    const QString translated = translation->translate("ListTool", source);
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

// A message on standard error, after the tool's name.
void say(const QString &message)
{
    std::fprintf(stderr, "vorbalin-list: %s\n", message.toUtf8().constData());
}

struct Options
{
    enum class Request { Build, Help, Version };
    Request request = Request::Build;
    std::optional<QString> startList;
    std::optional<QString> listFile; // none: standard output
    QStringList files;
    ListFile::Form form;
    bool encodingGiven = false;
    size_t jobs = ParallelFor::processors();
};

// The encoding an option names, in any case; none for a name it does not know.
std::optional<TextEncoding::Kind> encodingNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (windows1251Names.contains(lower))
        return TextEncoding::Kind::Windows1251;
    if (utf8Names.contains(lower))
        return TextEncoding::Kind::Utf8;
    return std::nullopt;
}

bool takeEncoding(const QString &name, Options &options)
{
    const std::optional<TextEncoding::Kind> kind = encodingNamed(name);
    if (!kind)
        say(said(QT_TRANSLATE_NOOP("ListTool", "unknown encoding %1 (cp1251 or utf-8)"))
                .arg(FilePath::display(name)));
    if (!kind || options.encodingGiven)
        return false;
    options.form.encoding = *kind;
    options.encodingGiven = true;
    return true;
}

bool takeJobs(const QString &count, Options &options)
{
    bool number = false;
    const uint jobs = count.toUInt(&number);
    if (!number || jobs < 1 || jobs > maxJobs) {
        say(said(QT_TRANSLATE_NOOP("ListTool", "invalid number of jobs %1 (1 to %2)"))
                .arg(FilePath::display(count))
                .arg(maxJobs));
        return false;
    }
    options.jobs = jobs;
    return true;
}

// The options that take a value, as "-e VALUE" or "--encoding=VALUE".
struct ValueOption
{
    const QString &shortForm;
    const QString &longPrefix;
    bool (*take)(const QString &value, Options &options);
};
const ValueOption valueOptions[] = {
    {encodingOption, encodingPrefix, takeEncoding},
    {jobsOption, jobsPrefix, takeJobs},
};

// Whether the argument's value was taken, when it is one of those options; nothing when not.
std::optional<bool> takeValue(const QStringList &arguments, qsizetype &i, Options &options)
{
    const QString &argument = arguments[i];
    for (const ValueOption &option : valueOptions) {
        if (argument == option.shortForm)
            return ++i < arguments.size() && option.take(arguments[i], options);
        if (argument.startsWith(option.longPrefix))
            return option.take(argument.mid(option.longPrefix.size()), options);
    }
    return std::nullopt;
}

// The name after an option that takes one, once only.
bool takeName(const QStringList &arguments, qsizetype &i, std::optional<QString> &name)
{
    if (i + 1 >= arguments.size() || name)
        return false;
    name = arguments[++i];
    return !name->isEmpty() && *name != standardStream;
}

std::optional<Options> parse(const QStringList &arguments)
{
    Options options;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || argument == standardStream || !argument.startsWith(u'-')) {
            options.files.append(argument);
        } else if (argument == endOfOptions) {
            optionsEnded = true;
        } else if (helpOptions.contains(argument)) {
            options.request = Options::Request::Help;
        } else if (argument == versionOption) {
            options.request = Options::Request::Version;
        } else if (argument == outputOption) {
            if (!takeName(arguments, i, options.listFile))
                return std::nullopt;
        } else if (argument == listOption) {
            if (!takeName(arguments, i, options.startList))
                return std::nullopt;
        } else if (const std::optional<bool> taken = takeValue(arguments, i, options)) {
            if (!*taken)
                return std::nullopt;
        } else if (argument == lineFeedOption) {
            options.form.lineFeeds = true;
        } else {
            say(said(QT_TRANSLATE_NOOP("ListTool", "unknown option %1"))
                    .arg(FilePath::display(argument)));
            return std::nullopt;
        }
    }
    if (options.files.isEmpty()) // a filter of its standard input, as sort and wc are
        options.files.append(standardStream);
    return options;
}

// A file as the user named it; the standard streams by what they are.
QString nameOf(const QString &file, const char *stream)
{
    return file == standardStream ? said(stream) : FilePath::display(file);
}

// As the system's own tools say it: the program, the file, the system's reason.
void report(const QString &name, const FileError &error)
{
    say(name + QStringLiteral(": ") + error.reason());
}

std::optional<FileError> writeAll(const QByteArray &bytes)
{
    const auto error = SystemIo::writeAll(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
    if (!error)
        return std::nullopt;
    return FileError::fromErrno(*error != 0 ? *error : ENOSPC, standardStream);
}

// A batch of entries at a time, so that the list's bytes are never all in memory beside it.
std::optional<FileError> writeToStandardOutput(const WordEntries &list, const ListFile::Form &form)
{
    constexpr size_t batch = 4096;
    const size_t count = list.size();
    for (size_t from = 0; from < count; from += batch) {
        if (auto error = writeAll(ListFile::bytes(list, from, std::min(count, from + batch), form)))
            return error;
    }
    return std::nullopt;
}

// What reading a file found of its encoding: bytes that were not UTF-8, or a file given as
// Windows-1251 that looks like UTF-8.
void tellEncoding(const QString &file, bool utf8, const Utf8Stream &stream)
{
    const size_t malformed = stream.malformedBytes();
    if (utf8 && malformed > 0)
        say((malformed == 1 ? said(QT_TRANSLATE_NOOP(
                                  "ListTool", "%1: %2 byte was not UTF-8, read as a separator"))
                            : said(QT_TRANSLATE_NOOP(
                                  "ListTool", "%1: %2 bytes were not UTF-8, read as separators")))
                .arg(nameOf(file, inputName))
                .arg(malformed));
    if (!utf8 && stream.looksLikeUtf8())
        say(said(QT_TRANSLATE_NOOP("ListTool",
                                   "%1 looks like UTF-8; give -e utf-8 to read it as such"))
                .arg(nameOf(file, inputName)));
}

// A piece of a file for the build: decoded from UTF-8 as it comes, or looked at and given
// as it is.
template <typename Feed>
void feedPiece(Utf8Stream &stream, bool utf8, std::string_view piece, Feed feed)
{
    if (utf8) {
        feed(stream.decode(piece, separator));
    } else {
        stream.look(piece);
        feed(piece);
    }
}

// One file's words for the builder: as they are, or decoded from UTF-8 as they come.
std::optional<FileError> feedFile(const QString &file, bool utf8, WordEntries &list)
{
    ListBuilder builder;
    Utf8Stream stream;
    auto error = FileReader::read(file, [&](std::string_view piece) {
        feedPiece(stream, utf8, piece, [&builder](std::string_view text) { builder.feed(text); });
    });
    if (utf8)
        builder.feed(stream.finish(separator));
    builder.finish(list);
    if (error)
        return error;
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

// As feedFile, the file's parts on threads.
std::optional<FileError> feedFileInParts(const QString &file, bool utf8, size_t parts,
                                         WordEntries &list)
{
    ParallelBuild build(parts, parts);
    std::vector<Utf8Stream> streams(parts, Utf8Stream(Utf8Stream::Start::InsideFile));
    streams[0] = Utf8Stream();
    auto error = FileReader::readParts(
        file, parts, utf8 ? cutsUtf8 : cutsWindows1251, [&](size_t part, std::string_view piece) {
            feedPiece(streams[part], utf8, piece,
                      [&](std::string_view text) { build.feed(part, text); });
        });
    for (size_t part = 0; part < parts; ++part) {
        if (utf8)
            build.feed(part, streams[part].finish(separator));
        if (part > 0)
            streams[0].join(streams[part]);
    }
    build.finish(list);
    if (error)
        return error;
    tellEncoding(file, utf8, streams[0]);
    return std::nullopt;
}

// Copies that an interrupted rewrite in place left behind: the old lists are there.
void tellLeftovers()
{
    for (const BackupCopy::Leftover &left : BackupCopy::leftovers())
        say(said(QT_TRANSLATE_NOOP("ListTool", "a save that wrote over %1 was interrupted; its "
                                               "old content is kept in %2"))
                .arg(FilePath::display(left.file), FilePath::display(left.copy)));
}

} // namespace

int ListTool::run(const QStringList &arguments)
{
    tellLeftovers();
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        std::fputs(said(usageLine).toUtf8().constData(), stderr);
        return Usage;
    }
    if (options->request == Options::Request::Help) {
        std::printf("%s\n%s", said(usageLine).toUtf8().constData(),
                    said(helpText).toUtf8().constData());
        return Success;
    }
    if (options->request == Options::Request::Version) {
        std::printf("vorbalin-list %s\n", VORBALIN_VERSION);
        return Success;
    }

    WordEntries list;
    bool allRead = true;
    if (options->startList) {
        if (const auto error =
                ListFile::read(*options->startList, list, options->form.encoding, options->jobs)) {
            report(nameOf(*options->startList, inputName), *error);
            allRead = false;
        }
    }
    const bool utf8 = options->form.encoding == TextEncoding::Kind::Utf8;
    for (const QString &file : options->files) {
        // A file too short to gain from threads is built on this one, as -j 1 builds it.
        const size_t parts = FileReader::partsOf(file, options->jobs);
        const auto error =
            parts > 1 ? feedFileInParts(file, utf8, parts, list) : feedFile(file, utf8, list);
        if (error) {
            report(nameOf(file, inputName), *error);
            allRead = false;
        }
    }
    if (!allRead)
        return Failure;

    if (!options->listFile) {
        if (const auto error = writeToStandardOutput(list, options->form)) {
            report(said(outputName), *error);
            return Failure;
        }
    } else if (const auto failure = ListFile::save(*options->listFile, list, options->form)) {
        report(nameOf(*options->listFile, outputName), failure->error);
        return Failure;
    }
    return Success;
}
