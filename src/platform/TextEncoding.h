#pragma once

#include <string>
#include <string_view>

struct FileText;

// How a text file's bytes stand for its characters. Inside the program a text is always the
// code page's bytes; UTF-8 is a form of the file alone, read and written at its edge.
struct TextEncoding
{
    enum class Kind { Windows1251, Utf8 };

    Kind kind = Kind::Windows1251;
    bool byteOrderMark = false; // a UTF-8 file that begins with the mark

    static constexpr std::string_view mark = "\xEF\xBB\xBF";

    // UTF-8 when the bytes begin with the mark, or are well-formed UTF-8 with a sequence of
    // more than one byte: real Windows-1251 text practically never is, for each of its small
    // Cyrillic letters would have to be followed by two bytes of 0x80..0xBF. Anything else
    // is Windows-1251; plain ASCII is the same in both.
    static TextEncoding detect(std::string_view bytes);

    // A file's text as detect() and a decoding would give it, in one pass over a UTF-8 file.
    static FileText read(std::string_view file);

    bool isUtf8() const { return kind == Kind::Utf8; }
    // The bytes after the mark, if there is one.
    std::string_view body(std::string_view bytes) const;
    // The code page's text in this encoding, the mark first where there is one.
    std::string encode(std::string_view text) const;

    bool operator==(const TextEncoding &other) const
    {
        return kind == other.kind && byteOrderMark == other.byteOrderMark;
    }
};

// A file's text as the program holds it: the form the file keeps, its text in the code page,
// and why a file that says it is UTF-8 is held as its bytes, so that a save loses none.
struct FileText
{
    enum class AsBytes {
        No,
        Unheld,  // UTF-8 with characters the code page lacks
        NotUtf8, // the mark of UTF-8, and bytes after it that are not
    };

    TextEncoding encoding;
    std::string text;
    AsBytes asBytes = AsBytes::No;
};
