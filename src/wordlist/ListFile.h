#pragma once

#include "SaveFileWriter.h"

#include <QByteArray>

#include <optional>

class WordList;

// The list file: every entry in list order, each followed by CR LF, nothing else.
class ListFile
{
public:
    static QByteArray bytes(const WordList &list);
    static std::optional<SaveFileWriter::Failure> save(const QString &fileName,
                                                       const WordList &list);
};
