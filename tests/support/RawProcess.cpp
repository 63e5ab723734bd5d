/*
 * Runs a program by fork and execvp with its standard streams on temporary files, waits for it to
 * end and reads back what it wrote. With files in place of pipes, neither side can block on a full
 * buffer.
 */
#include "RawProcess.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace RawProcess {
namespace {

QByteArray readBack(QTemporaryFile &file)
{
    // The child shares this file's offset, which its output has moved to the end.
    file.seek(0);
    return file.readAll();
}

} // namespace

Result run(const QList<QByteArray> &command, const QByteArray &input, const QByteArray &folder)
{
    QTemporaryFile in, out, err;
    if (!in.open() || !out.open() || !err.open() || in.write(input) != input.size() ||
        !in.flush() || !in.seek(0))
        return {-1, {}, {}};
    std::vector<char *> argv;
    for (const QByteArray &argument : command)
        argv.push_back(const_cast<char *>(argument.constData()));
    // execvp finds the end of the arguments by this null.
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in.handle(), STDIN_FILENO);
        ::dup2(out.handle(), STDOUT_FILENO);
        ::dup2(err.handle(), STDERR_FILENO);
        if (!folder.isEmpty() && ::chdir(folder.constData()) != 0)
            ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {-1, {}, {}};
    // A child ended by a signal gives -1; one whose program could not be executed gives 127.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBack(out), readBack(err)};
}

} // namespace RawProcess
