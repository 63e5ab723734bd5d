#include "LayoutKeeper.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

namespace {

// A layout takes some seven bytes for each byte of its line's text in UTF-8: about 450 KB
// kept at most, the last two dozen pages of Russian in ordinary lines, four dozen of Latin.
constexpr long keptTextBytes = 64L * 1024;
// Scintilla keeps a pointer for each line of the text while it keeps every layout: 1 MiB at
// this many lines, twice the layouts' own; a text of more keeps the caret line's alone.
constexpr long mostLinesKept = 128L * 1024;

} // namespace

LayoutKeeper::LayoutKeeper(QsciScintillaBase &editor) : m_editor(editor) {}

void LayoutKeeper::newText()
{
    letGo();
    m_first = m_last = 0;
}

void LayoutKeeper::textChanged()
{
    if (m_keeping)
        letGo();
}

long LayoutKeeper::startOf(long line) const
{
    if (line >= m_editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT))
        return m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    return m_editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                  static_cast<unsigned long>(line));
}

// The bytes of the page's lines that the last page painted did not show.
long LayoutKeeper::newBytesShown(long first, long last) const
{
    if (last <= m_first || first >= m_last)
        return startOf(last) - startOf(first);
    return std::max(0L, startOf(m_first) - startOf(first)) +
           std::max(0L, startOf(last) - startOf(m_last));
}

void LayoutKeeper::keep()
{
    if (m_editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) > mostLinesKept)
        return;
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE,
                           static_cast<unsigned long>(QsciScintillaBase::SC_CACHE_DOCUMENT));
    m_keeping = true;
}

// A change of level is what makes Scintilla free the layouts it keeps.
void LayoutKeeper::letGo()
{
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE,
                           static_cast<unsigned long>(QsciScintillaBase::SC_CACHE_CARET));
    m_keeping = false;
    m_shownBytes = 0;
}

void LayoutKeeper::beforePaint()
{
    const long first = m_editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    // A line only partly shown at the bottom is laid out too.
    const long last = first + m_editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1;
    if (first == m_first && last == m_last)
        return;
    const long shown = newBytesShown(first, last);
    m_first = first;
    m_last = last;
    if (m_keeping && m_shownBytes + shown > keptTextBytes)
        letGo();
    if (!m_keeping)
        keep();
    m_shownBytes += shown;
}
