#include "ListTool.h"

#include "BackupCopy.h"
#include "FilePath.h"
#include "FileReader.h"
#include "ListBuilder.h"
#include "ListFile.h"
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
const QString endOfOptions = QStringLiteral("--");
const QString standardStream = QStringLiteral("-");
constexpr char usageLine[] = "usage: vorbalin-list [-l LISTFILE] [-o LISTFILE] FILE...\n";
constexpr char helpText[] =
    "Builds one word list from the FILEs in order, as \"Build List\" once for each file\n"
    "would, and writes it as a list file: each entry followed by CR LF. A FILE of \"-\"\n"
    "reads standard input.\n"
    "\n"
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
};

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
        } else {
            return std::nullopt;
        }
    }
    if (options.request == Options::Request::Build && options.files.isEmpty())
        return std::nullopt;
    return options;
}

void report(const FileError &error)
{
    std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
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
            return written < 0 ? FileError::fromErrno(errno, standardStream)
                               : FileError(FileError::Cause::DiskFull, standardStream);
        done += written;
    }
    return std::nullopt;
}

// A batch of entries at a time, so that the list's bytes are never all in memory beside it.
std::optional<FileError> writeToStandardOutput(const WordEntries &list)
{
    constexpr size_t batch = 4096;
    const size_t count = list.size();
    for (size_t from = 0; from < count; from += batch) {
        if (auto error = writeAll(ListFile::bytes(list, from, std::min(count, from + batch))))
            return error;
    }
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
        if (const auto error = ListFile::read(*options->startList, entries)) {
            report(*error);
            allRead = false;
        }
        list.merge(list.admitted(entries));
    }
    ListBuilder builder;
    for (const QString &file : options->files) {
        const auto error =
            FileReader::read(file, [&](std::string_view piece) { builder.feed(piece); });
        if (error) {
            report(*error);
            allRead = false;
        }
        builder.finish(list);
    }
    if (!allRead)
        return Failure;

    if (!options->listFile) {
        if (const auto error = writeToStandardOutput(list)) {
            report(*error);
            return Failure;
        }
    } else if (const auto failure = ListFile::save(*options->listFile, list)) {
        report(failure->error);
        return Failure;
    }
    return Success;
}
