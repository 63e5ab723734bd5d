#include "ListTool.h"

#include "FileReader.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "WordList.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const QString outputOption = QStringLiteral("-o");
const QString endOfOptions = QStringLiteral("--");
const QString standardStream = QStringLiteral("-");
constexpr char usageLine[] = "usage: vorbalin-list [-o LISTFILE] FILE...\n";

struct Options
{
    std::optional<QString> listFile; // none: standard output
    QStringList files;
};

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
        } else if (argument == outputOption && i + 1 < arguments.size() && !options.listFile) {
            options.listFile = arguments[++i];
        } else {
            return std::nullopt;
        }
    }
    if (options.files.isEmpty() ||
        (options.listFile && (options.listFile->isEmpty() || *options.listFile == standardStream)))
        return std::nullopt;
    return options;
}

void report(const FileError &error)
{
    std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
}

std::optional<FileError> writeToStandardOutput(const QByteArray &bytes)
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

} // namespace

int ListTool::run(const QStringList &arguments)
{
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        std::fputs(usageLine, stderr);
        return Usage;
    }

    WordList list;
    ListBuilder builder;
    bool allRead = true;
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
        if (const auto error = writeToStandardOutput(ListFile::bytes(list))) {
            report(*error);
            return Failure;
        }
    } else if (const auto failure = ListFile::save(*options->listFile, list)) {
        report(failure->error);
        return Failure;
    }
    return Success;
}
