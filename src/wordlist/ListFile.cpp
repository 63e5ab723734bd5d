#include "ListFile.h"

#include "WordList.h"

namespace {

constexpr char lineEnd[] = "\r\n";
constexpr qsizetype lineEndLength = sizeof lineEnd - 1;

} // namespace

QByteArray ListFile::bytes(const WordList &list)
{
    qsizetype size = 0;
    for (const std::string &entry : list.entries())
        size += qsizetype(entry.size()) + lineEndLength;
    QByteArray bytes;
    bytes.reserve(size);
    for (const std::string &entry : list.entries()) {
        bytes.append(entry.data(), qsizetype(entry.size()));
        bytes.append(lineEnd, lineEndLength);
    }
    return bytes;
}

std::optional<SaveFileWriter::Failure> ListFile::save(const QString &fileName, const WordList &list)
{
    return SaveFileWriter::write(fileName, bytes(list));
}
