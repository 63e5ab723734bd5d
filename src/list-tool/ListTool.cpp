#include "ListTool.h"

#include "BackupCopy.h"
#include "FilePath.h"
#include "FileReader.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "Utf8Stream.h"
#include "WordEntries.h"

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
const QStringList windows1251Names = {QStringLiteral("cp1251")};
const QStringList utf8Names = {QStringLiteral("utf-8"), QStringLiteral("utf8")};
// A character the code page lacks, and a byte that is not UTF-8, is a non-letter.
constexpr char separator = '?';
const QString endOfOptions = QStringLiteral("--");
const QString standardStream = QStringLiteral("-");
constexpr char inputName[] = "standard input";
constexpr char outputName[] = "standard output";
constexpr char usageLine[] =
    "usage: vorbalin-list [-e ENCODING] [--lf] [-l LISTFILE] [-o LISTFILE] [FILE...]\n";
constexpr char helpText[] =
    "Builds one word list from the FILEs in order, as \"Build List\" once for each file\n"
    "would, and writes it as a list file: each entry followed by CR LF. A FILE of \"-\",\n"
    "or no FILE at all, reads standard input.\n"
    "\n"
    "  -e, --encoding=ENCODING\n"
    "               cp1251 (the default) or utf-8: how the FILEs, the LISTFILE of -l\n"
    "               and the list written are encoded; under utf-8 a character that\n"
    "               Windows-1251 lacks, and a byte that is not UTF-8, separates words\n"
    "  --lf         end each entry with LF alone, for grep, comm or join\n"
    "  -l LISTFILE  start from the entries of a list file\n"
    "  -o LISTFILE  write the list there, whole or not at all, not to standard output\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n";

struct Options
{
    enum class Request { Build, Help, Version };
    Request request = Request::Build;
    std::optional<QString> startList;
    std::optional<QString> listFile; // none: standard output
    QStringList files;
    ListFile::Form form;
    bool encodingGiven = false;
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
        std::fprintf(stderr, "vorbalin-list: unknown encoding %s (cp1251 or utf-8)\n",
                     FilePath::display(name).toUtf8().constData());
    if (!kind || options.encodingGiven)
        return false;
    options.form.encoding = *kind;
    options.encodingGiven = true;
    return true;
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
        } else if (argument == encodingOption) {
            if (++i >= arguments.size() || !takeEncoding(arguments[i], options))
                return std::nullopt;
        } else if (argument.startsWith(encodingPrefix)) {
            if (!takeEncoding(argument.mid(encodingPrefix.size()), options))
                return std::nullopt;
        } else if (argument == lineFeedOption) {
            options.form.lineFeeds = true;
        } else {
            std::fprintf(stderr, "vorbalin-list: unknown option %s\n",
                         FilePath::display(argument).toUtf8().constData());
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
    return file == standardStream ? QString::fromLatin1(stream) : FilePath::display(file);
}

// As the system's own tools say it: the program, the file, the system's reason.
void report(const QString &name, const FileError &error)
{
    std::fprintf(stderr, "vorbalin-list: %s: %s\n", name.toUtf8().constData(),
                 error.reason().toUtf8().constData());
}

std::optional<FileError> writeAll(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(STDOUT_FILENO, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return FileError::fromErrno(written < 0 ? errno : ENOSPC, standardStream);
        done += written;
    }
    return std::nullopt;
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

void warn(const QString &file, const QString &what)
{
    std::fprintf(stderr, "vorbalin-list: %s\n",
                 (FilePath::display(file) + what).toUtf8().constData());
}

// One file's words for the builder: as they are, or decoded from UTF-8 as they come.
std::optional<FileError> feedFile(const QString &file, TextEncoding::Kind encoding,
                                  ListBuilder &builder)
{
    const bool utf8 = encoding == TextEncoding::Kind::Utf8;
    Utf8Stream stream;
    const auto error = FileReader::read(file, [&](std::string_view piece) {
        if (utf8) {
            builder.feed(stream.decode(piece, separator));
        } else {
            stream.look(piece);
            builder.feed(piece);
        }
    });
    if (utf8)
        builder.feed(stream.finish(separator));
    if (error)
        return error;
    const size_t malformed = stream.malformedBytes();
    if (utf8 && malformed > 0)
        warn(file,
             QStringLiteral(": %1 %2").arg(malformed).arg(
                 malformed == 1 ? QStringLiteral("byte was not UTF-8, read as a separator")
                                : QStringLiteral("bytes were not UTF-8, read as separators")));
    if (!utf8 && stream.looksLikeUtf8())
        warn(file, QStringLiteral(" looks like UTF-8; give -e utf-8 to read it as such"));
    return std::nullopt;
}

// Copies that an interrupted rewrite in place left behind: the old lists are there.
void tellLeftovers()
{
    for (const BackupCopy::Leftover &left : BackupCopy::leftovers())
        std::fprintf(stderr,
                     "vorbalin-list: a save that wrote over %s was interrupted; its old content is "
                     "kept in %s\n",
                     FilePath::display(left.file).toUtf8().constData(),
                     FilePath::display(left.copy).toUtf8().constData());
}

} // namespace

int ListTool::run(const QStringList &arguments)
{
    tellLeftovers();
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        std::fputs(usageLine, stderr);
        return Usage;
    }
    if (options->request == Options::Request::Help) {
        std::printf("%s\n%s", usageLine, helpText);
        return Success;
    }
    if (options->request == Options::Request::Version) {
        std::printf("vorbalin-list %s\n", VORBALIN_VERSION);
        return Success;
    }

    WordEntries list;
    bool allRead = true;
    if (options->startList) {
        std::vector<std::string> entries;
        if (const auto error =
                ListFile::read(*options->startList, entries, options->form.encoding)) {
            report(nameOf(*options->startList, inputName), *error);
            allRead = false;
        }
        list.merge(list.admitted(entries));
    }
    ListBuilder builder;
    for (const QString &file : options->files) {
        if (const auto error = feedFile(file, options->form.encoding, builder)) {
            report(nameOf(file, inputName), *error);
            allRead = false;
        }
        builder.finish(list);
    }
    if (!allRead)
        return Failure;

    if (!options->listFile) {
        if (const auto error = writeToStandardOutput(list, options->form)) {
            report(QString::fromLatin1(outputName), *error);
            return Failure;
        }
    } else if (const auto failure = ListFile::save(*options->listFile, list, options->form)) {
        report(nameOf(*options->listFile, outputName), failure->error);
        return Failure;
    }
    return Success;
}
