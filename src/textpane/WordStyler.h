#pragma once

#include <QObject>

class QsciScintillaBase;

// Scintilla measures a line in pieces of one style and keeps the widths of the pieces it
// measured lately. Unstyled, a long line is one piece cut at places that move with every
// edit, so each key measures the whole line anew. The styler gives each word, with the
// spaces after it, one of two styles that look the same, by turns, so the pieces are words
// and a key measures only the words it touched.
class WordStyler : public QObject
{
public:
    explicit WordStyler(QsciScintillaBase &editor);

    // Keeps as many widths as a text of so many bytes may need.
    void fitCache(qsizetype textBytes);

private:
    void styleUpTo(long end);

    QsciScintillaBase &m_editor;
    long m_cacheEntries = 0;
};
