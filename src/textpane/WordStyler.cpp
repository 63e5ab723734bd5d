#include "WordStyler.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Scintilla's own number of kept widths; no text gets fewer.
constexpr long fewestCacheEntries = 1024;
// A word of the running text with its space takes about this many bytes.
constexpr qsizetype bytesPerEntry = 8;

// Scintilla keeps the widths of pieces shorter than this many bytes only: a longer word was
// measured anew at every layout of its line, a fifth of a key's time in a line of a megabyte
// of Russian, whose words of fifteen letters and more take thirty bytes in UTF-8.
constexpr int longestKeptPiece = 29;

// Scintilla draws each piece of a line with a call of its own: with a piece a word, a Page Down
// in 1 MiB of Russian took 5.6-5.8 ms to paint, against 5.0-5.6 ms with a piece a line. A line
// of at most this many bytes is laid out whole in well under a tenth of a millisecond, so it
// stays one piece, in a style of its own, which tells a line that has grown long from where
// its one piece ends.
constexpr long longestWholeLine = 1024;
constexpr char wholeLineStyle = 2;

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The bytes of the UTF-8 character that begins with this byte; 0 for a byte within one.
int characterBytes(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 ? 1 : byte < 0xC0 ? 0 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// Where styling goes on from: the character before, its style, and the bytes of its piece.
struct Piece
{
    char last = '\n';
    char style = 0;
    int bytes = 0;
};

// The styles of a stretch of text that goes on after the piece. A word begins a piece of
// the other style, and so does a character that would make a piece too long to be kept.
void styleStretch(const char *text, long length, Piece &piece, char *out)
{
    for (long i = 0; i < length; ++i) {
        const char c = text[i];
        const int bytes = characterBytes(c);
        if (isLineEnd(piece.last)) {
            piece.style = 0;
            piece.bytes = 0;
        } else if ((isSpace(piece.last) && !isSpace(c)) ||
                   (bytes > 0 && piece.bytes + bytes > longestKeptPiece)) {
            piece.style ^= 1;
            piece.bytes = 0;
        }
        out[i] = piece.style;
        ++piece.bytes;
        piece.last = c;
    }
}

// The piece that the byte before a position ends, as far back as its length counts.
Piece pieceBefore(QsciScintillaBase &editor, long position)
{
    using Base = QsciScintillaBase;
    const auto charAt = [&editor](long at) {
        return char(editor.SendScintilla(Base::SCI_GETCHARAT, static_cast<unsigned long>(at)));
    };
    const auto styleAt = [&editor](long at) {
        return char(editor.SendScintilla(Base::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
    };
    Piece piece;
    if (position == 0)
        return piece;
    piece.last = charAt(position - 1);
    piece.style = styleAt(position - 1);
    for (long at = position - 1; at >= 0 && piece.bytes < longestKeptPiece; --at) {
        ++piece.bytes;
        if (at == 0 || isLineEnd(charAt(at - 1)) || styleAt(at - 1) != piece.style)
            break;
    }
    return piece;
}

long lineOf(QsciScintillaBase &editor, long position)
{
    return editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                static_cast<unsigned long>(position));
}

long lineStart(QsciScintillaBase &editor, long line)
{
    return editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                static_cast<unsigned long>(line));
}

bool isWhole(QsciScintillaBase &editor, long line)
{
    const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                          static_cast<unsigned long>(line));
    return end - lineStart(editor, line) <= longestWholeLine;
}

// Where styling a line goes on from: within a line of pieces, where its styling ends;
// otherwise, and where the line has grown out of one piece, its start.
long restyledFrom(QsciScintillaBase &editor, long position)
{
    const long line = lineOf(editor, position);
    const long start = lineStart(editor, line);
    if (position == start || isWhole(editor, line))
        return start;
    const auto styleBefore = char(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                                       static_cast<unsigned long>(position - 1)));
    return styleBefore == wholeLineStyle ? start : position;
}

// Read on each side of the gap, so the text is not moved to be read.
void styleLine(QsciScintillaBase &editor, long from, long to, Piece &piece, char *out)
{
    using Base = QsciScintillaBase;
    const long gap = std::clamp(editor.SendScintilla(Base::SCI_GETGAPPOSITION), from, to);
    for (const auto &[begin, finish] : {std::pair{from, gap}, std::pair{gap, to}}) {
        const auto *text = reinterpret_cast<const char *>(editor.SendScintilla(
            Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(begin), finish - begin));
        styleStretch(text, finish - begin, piece, out + (begin - from));
    }
}

} // namespace

WordStyler::WordStyler(QsciScintillaBase &editor) : m_editor(editor)
{
    // The other styles take all of style 0's looks.
    m_editor.SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
    connect(&m_editor, &QsciScintillaBase::SCN_STYLENEEDED, this, &WordStyler::styleUpTo);
    fitCache(0);
}

void WordStyler::newText(qsizetype textBytes)
{
    m_longLineStyled = false;
    fitCache(textBytes);
}

void WordStyler::fitCache(qsizetype textBytes)
{
    m_textBytes = textBytes;
    fitCache();
}

// Only pieces of long lines are short enough to be kept: until one is styled, the text keeps
// Scintilla's fewest, 2 MB less of a mebibyte of ordinary lines.
void WordStyler::fitCache()
{
    const long entries = m_longLineStyled
                             ? std::max(fewestCacheEntries, long(m_textBytes / bytesPerEntry))
                             : fewestCacheEntries;
    if (entries <= m_cacheEntries && entries * 2 > m_cacheEntries)
        return; // near enough: resizing drops the widths kept
    m_cacheEntries = entries;
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE,
                           static_cast<unsigned long>(entries));
}

void WordStyler::styleUpTo(long end)
{
    using Base = QsciScintillaBase;
    // What stands before the first unstyled byte is styled right, and goes on from there,
    // or from its line's start where the line is, or was, one piece.
    const long start = restyledFrom(m_editor, m_editor.SendScintilla(Base::SCI_GETENDSTYLED));
    if (end <= start)
        return;
    std::string styles(size_t(end - start), '\0');
    Piece piece = pieceBefore(m_editor, start);
    for (long line = lineOf(m_editor, start), from = start; from < end; ++line) {
        const long to = std::min(end, lineStart(m_editor, line + 1));
        char *out = styles.data() + (from - start);
        if (isWhole(m_editor, line)) {
            std::fill(out, out + (to - from), wholeLineStyle);
        } else {
            styleLine(m_editor, from, to, piece, out);
            if (!std::exchange(m_longLineStyled, true))
                fitCache();
        }
        piece = Piece();
        from = to;
    }
    m_editor.SendScintilla(Base::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    m_editor.SendScintilla(Base::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()),
                           styles.data());
}
