#pragma once

#include "CodePage.h"
#include "Utf8.h"

#include <string>
#include <string_view>

// A file of any size that comes in pieces, each cut wherever the reads ended: a UTF-8
// sequence the end of a piece cuts short waits for the next one.
class Utf8Stream
{
public:
    // Where the pieces begin: a part of a file after its start has no mark to leave out.
    enum class Start { OfFile, InsideFile };

    explicit Utf8Stream(Start start = Start::OfFile);

    // Whether the pieces so far look like UTF-8 by TextEncoding's rule; the look stops at
    // the first malformed sequence, so a Windows-1251 text costs it next to nothing.
    void look(std::string_view piece);
    // The file looks like UTF-8: it began with the mark, or all of it was well-formed with
    // a sequence of more than one byte. After the last piece.
    bool looksLikeUtf8() const;

    // The piece decoded into the code page, a character it lacks and each malformed byte
    // as the replacement, the mark at the start left out; valid until the next call.
    std::string_view decode(std::string_view piece, char replacement);
    // The end of the file: a sequence cut short there is malformed.
    std::string_view finish(char replacement);
    size_t malformedBytes() const { return m_malformed; }
    // What the look and the decoding found, joined with a stream of the part of the file
    // that follows this one's. The decoding's parts begin after a byte of one byte; the
    // look's may begin anywhere, inside a sequence too.
    void join(const Utf8Stream &next);

private:
    std::string_view decoded(std::string_view whole, char replacement);

    // The first bytes, until they are as many as the mark's or cannot be it; more may
    // follow unless the file or its first part ended there.
    void lookAtStart(std::string_view bytes, bool moreMayFollow);
    // A part inside a file may begin inside a sequence that the part before cut: the bytes
    // that continue it wait for the join.
    std::string_view takeHead(std::string_view piece);

    bool m_looked = false;
    std::string m_start; // the first bytes, while they may still be the mark
    bool m_mark = false;
    Utf8::Scan m_scan;
    std::string m_lookCarry;
    std::string m_lookJoined;
    bool m_headOpen = false;
    std::string m_lookHead;

    bool m_decodeBegun = false;
    std::string m_carry;
    std::string m_joined;
    CodePage::Decoded m_decoded;
    size_t m_malformed = 0;
};
