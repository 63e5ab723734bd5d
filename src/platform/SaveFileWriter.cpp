#include "SaveFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// A write that makes no progress without an error number means the disk is full.
FileError writeError(int errorNumber, const QString &path)
{
    return errorNumber != 0 ? FileError::fromErrno(errorNumber, path)
                            : FileError(FileError::Cause::DiskFull, path);
}

} // namespace

std::optional<SaveFileWriter::Failure> SaveFileWriter::write(const QString &fileName,
                                                             QByteArrayView bytes)
{
    using Stage = Failure::Stage;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        // Qt turns a folder down itself, before the system could say why.
        const int errorNumber = errno != 0 ? errno : QFileInfo(path).isDir() ? EISDIR : 0;
        return Failure{Stage::Create, FileError::fromErrno(errorNumber, path)};
    }
    // QSaveFile commits a short write as if it were whole: every count is checked.
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            const int errorNumber = errno;
            file.cancelWriting();
            return Failure{Stage::Write, writeError(errorNumber, path)};
        }
        done += written;
    }
    errno = 0;
    if (!file.commit())
        return Failure{Stage::Write, writeError(errno, path)};
    return std::nullopt;
}
