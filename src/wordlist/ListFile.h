#pragma once

#include "ByteCharset.h"
#include "CountedList.h"
#include "FileError.h"
#include "SaveFileWriter.h"
#include "TextEncoding.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class WordEntries;

// How a list file's entries are written: the file's encoding, and LF alone after each entry
// for the tools of a Unix pipe.
struct ListFileForm
{
    TextEncoding::Kind encoding = TextEncoding::Kind::Windows1251;
    // Another single-byte set in place of Windows-1251; none for the code page itself.
    std::shared_ptr<const ByteCharset> charset;
    bool lineFeeds = false;
};

// A line of a list file that no entry can come from: it holds a zero byte, a character the
// code page lacks, or bytes that are not the UTF-8 the file is read as; or, in a counted
// list file, its count is not a decimal number, passes 64 bits, or stands without an entry.
struct BadLine
{
    enum class Why {
        ZeroByte,
        Unheld,
        NotUtf8,
        NotANumber,
        TooLarge,
        NoEntry,
        OutOfOrder,
        TooLong,
    };
    size_t line; // from 1, as an editor numbers them
    Why why;
};

// The list file: every entry in list order, each followed by CR LF, nothing else; in
// Windows-1251, or in UTF-8 without a mark. A counted list file, as vorbalin-list writes a
// frequency list, has a tab and the entry's count in decimal after each entry.
class ListFile
{
public:
    using Form = ListFileForm;
    static constexpr char countSeparator = '\t';
    // No line of a list file the programs make is longer: the word field takes 32,767
    // characters, three bytes each in UTF-8, and a count after it. A longer line is no entry,
    // found before the rest of its file is read: a device such as /dev/zero has no end.
    static constexpr size_t longestLine = size_t(128) << 10;

    static std::string bytes(const WordEntries &list, const Form &form = {});
    // The lines of the entries from one index up to another.
    static std::string bytes(const WordEntries &list, size_t from, size_t to,
                             const Form &form = {});
    static std::optional<SaveFileWriter::Failure>
    save(std::string_view fileName, const WordEntries &list, const Form &form = {});
    // The lines of a counted list from one index up to another.
    static std::string countedBytes(const CountedList &list, size_t from, size_t to,
                                    const Form &form);
    // The lines of the entries at the places given, in that order: a report, such as one by
    // count, whose order is not the list's.
    static std::string countedBytes(const CountedList &list, const std::vector<size_t> &places,
                                    const Form &form);
    // A list file's bytes in the code page, its encoding told apart as a text's is; bytes in
    // the code page already are taken as they are, not copied. A line that would not come
    // back as it stands in the file is no entry: the first such one is the answer.
    static std::variant<std::string, BadLine> decoded(std::string bytes);
    // The entries of a list file's bytes, byte for byte: each line is one, whether it ends
    // in CR LF, a lone CR or a lone LF (no entry holds a line break), the last one also
    // without an ending; empty lines are none.
    static std::vector<std::string> entries(std::string_view bytes);
    // The list a list file in the form's encoding makes, its entries offered in file order
    // to an empty list; read to its end however long that takes, its lines taken on up to
    // as many threads as jobs.
    static std::variant<std::monostate, BadLine, FileError>
    read(std::string_view fileName, WordEntries &list, const Form &form, size_t jobs);
    // The list the entries of a list file's bytes make, offered in file order to an empty
    // list. A file in strictly ascending order, as the program writes its lists, is that
    // list already: no entry before another sorts after it, so none begins with it. Its
    // lines become the entries in one pass, in parts on up to as many threads as jobs; any
    // other file is taken entry by entry.
    static WordEntries asList(std::string_view text, size_t jobs);
    // A counted list file's bytes in the code page, as a frequency list: each line the entry
    // and, after its last tab, its count; a line without a tab counts 0. Every line is kept,
    // whatever it begins or whatever begins it; equal lines, without regard to case, are one
    // entry with their counts added. An empty file is an empty list.
    static std::variant<CountedList, BadLine> asCountedList(std::string_view text);
    // One line of a list file in the form's encoding, in the code page; what is wrong with
    // it, as decoded would say, where it cannot come back as it stands.
    static std::optional<BadLine::Why> decodedLine(std::string_view line, const Form &form,
                                                   std::string &decoded);
    // One line of a counted list file in the code page: its entry and count, as
    // asCountedList reads them; an empty entry is a line to pass over.
    static std::optional<BadLine::Why> countedLine(std::string_view line, std::string_view &entry,
                                                   uint64_t &count);
    // As read, for a counted list file.
    static std::variant<CountedList, BadLine, FileError> readCounted(std::string_view fileName,
                                                                     const Form &form);
};
