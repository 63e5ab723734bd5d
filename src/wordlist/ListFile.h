#pragma once

#include "FileError.h"
#include "SaveFileWriter.h"
#include "TextEncoding.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WordEntries;

// The list file: every entry in list order, each followed by CR LF, nothing else; in
// Windows-1251, or in UTF-8 without a mark.
class ListFile
{
public:
    static QByteArray bytes(const WordEntries &list, TextEncoding::Kind encoding = {});
    // The lines of the entries from one index up to another.
    static QByteArray bytes(const WordEntries &list, size_t from, size_t to,
                            TextEncoding::Kind encoding = {});
    static std::optional<SaveFileWriter::Failure>
    save(const QString &fileName, const WordEntries &list, TextEncoding::Kind encoding = {});
    // The entries of a list file in either encoding, told apart as a text's are.
    static std::vector<std::string> decodedEntries(std::string_view bytes);
    // The entries of a list file's bytes, byte for byte: each line is one, whether it ends
    // in CR LF, a lone CR or a lone LF (no entry holds a line break), the last one also
    // without an ending; empty lines are none.
    static std::vector<std::string> entries(std::string_view bytes);
    // The entries of a list file, read to its end however long that takes.
    static std::optional<FileError> read(const QString &fileName,
                                         std::vector<std::string> &entries);
};
