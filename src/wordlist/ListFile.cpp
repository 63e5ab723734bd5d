#include "ListFile.h"

#include "WordList.h"

#include <algorithm>

namespace {

constexpr char lineEnd[] = "\r\n";
constexpr qsizetype lineEndLength = sizeof lineEnd - 1;

} // namespace

QByteArray ListFile::bytes(const WordList &list)
{
    qsizetype size = 0;
    for (const std::string &entry : list.entries())
        size += qsizetype(entry.size()) + lineEndLength;
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    for (const std::string &entry : list.entries()) {
        out = std::copy(entry.begin(), entry.end(), out);
        out = std::copy(lineEnd, lineEnd + lineEndLength, out);
    }
    return bytes;
}

std::optional<SaveFileWriter::Failure> ListFile::save(const QString &fileName, const WordList &list)
{
    return SaveFileWriter::write(fileName, bytes(list));
}
