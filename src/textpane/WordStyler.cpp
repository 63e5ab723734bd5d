#include "WordStyler.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <string>

namespace {

// Scintilla's own number of kept widths; no text gets fewer.
constexpr long fewestCacheEntries = 1024;
// A word of the running text with its space takes about this many bytes.
constexpr qsizetype bytesPerEntry = 8;

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The styles of a stretch of text that goes on after the character `last`, styled `style`.
void styleStretch(const char *text, long length, char &last, char &style, char *out)
{
    for (long i = 0; i < length; ++i) {
        const char c = text[i];
        if (isLineEnd(last))
            style = 0;
        else if (isSpace(last) && !isSpace(c))
            style ^= 1;
        out[i] = style;
        last = c;
    }
}

} // namespace

WordStyler::WordStyler(QsciScintillaBase &editor) : m_editor(editor)
{
    // Style 1 takes all of style 0's looks.
    m_editor.SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
    connect(&m_editor, &QsciScintillaBase::SCN_STYLENEEDED, this, &WordStyler::styleUpTo);
    fitCache(0);
}

void WordStyler::fitCache(qsizetype textBytes)
{
    const long entries = std::max(fewestCacheEntries, long(textBytes / bytesPerEntry));
    if (entries <= m_cacheEntries && entries * 2 > m_cacheEntries)
        return; // near enough: resizing drops the widths kept
    m_cacheEntries = entries;
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE,
                           static_cast<unsigned long>(entries));
}

void WordStyler::styleUpTo(long end)
{
    using Base = QsciScintillaBase;
    // What stands before the first unstyled byte is styled right, and goes on from there.
    const long start = m_editor.SendScintilla(Base::SCI_GETENDSTYLED);
    if (end <= start)
        return;
    char last = '\n';
    char style = 0;
    if (start > 0) {
        const auto before = static_cast<unsigned long>(start - 1);
        last = char(m_editor.SendScintilla(Base::SCI_GETCHARAT, before));
        style = char(m_editor.SendScintilla(Base::SCI_GETSTYLEAT, before));
    }
    std::string styles(size_t(end - start), '\0');
    // Read on each side of the gap, so the text is not moved to be read.
    const long gap = std::clamp(m_editor.SendScintilla(Base::SCI_GETGAPPOSITION), start, end);
    for (const auto &[from, to] : {std::pair{start, gap}, std::pair{gap, end}}) {
        const auto *text = reinterpret_cast<const char *>(m_editor.SendScintilla(
            Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
        styleStretch(text, to - from, last, style, styles.data() + (from - start));
    }
    m_editor.SendScintilla(Base::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    m_editor.SendScintilla(Base::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()),
                           styles.data());
}
