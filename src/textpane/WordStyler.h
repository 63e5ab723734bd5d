#pragma once

#include <QObject>

class QsciScintillaBase;

// Scintilla measures a line in pieces of one style and keeps the widths of the pieces it
// measured lately. Unstyled, a long line is one piece cut at places that move with every
// edit, so each key measures the whole line anew. In a long line the styler gives each
// word, with the spaces after it, one of two styles that look the same, by turns, so the
// pieces are words and a key measures only the words it touched; a word too long for
// Scintilla to keep its widths is cut into pieces that it keeps. A line short enough to be
// measured whole at no cost stays one piece in a third style of the same looks, for
// Scintilla draws each piece on its own.
class WordStyler : public QObject
{
public:
    explicit WordStyler(QsciScintillaBase &editor);

    // A new text of so many bytes: no long line of it styled yet.
    void newText(qsizetype textBytes);
    // Keeps as many widths as a text of so many bytes may need, once a long line of it is
    // styled.
    void fitCache(qsizetype textBytes);
    // Styles the text from where Scintilla's styling ends, or from its line's start, up to a
    // position; Scintilla asks for it before a paint, and typing asks for it sooner.
    void styleUpTo(long end);

private:
    void fitCache();

    QsciScintillaBase &m_editor;
    long m_cacheEntries = 0;
    qsizetype m_textBytes = 0;
    bool m_longLineStyled = false;
};
