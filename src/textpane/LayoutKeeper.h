#pragma once

class QsciScintillaBase;

// Scintilla lays out each line it shows, its pieces measured and placed, and keeps by default
// the caret line's layout alone: going back to a page shown a moment before, as Ctrl+Home
// after Ctrl+End or Page Up after Page Down do, laid each of its lines out again. While the
// text is paged through, the keeper has Scintilla keep every line's layout, and before a
// paint lets them all go once the text of the lines shown since they last went would pass a
// budget: the memory stays small, whatever is paged through. While the text is typed into,
// the caret line's alone is kept again: Scintilla looks at a pointer for every line of the
// text at each change while it keeps them all, and a key painted in 1 MiB of Russian took
// 135-245 us against 98-145.
class LayoutKeeper
{
public:
    explicit LayoutKeeper(QsciScintillaBase &editor);

    // A new text: none of it is laid out yet.
    void newText();
    // After each change of the text.
    void textChanged();
    // Before each paint of the text.
    void beforePaint();

private:
    long startOf(long line) const;
    long newBytesShown(long first, long last) const;
    void keep();
    void letGo();

    QsciScintillaBase &m_editor;
    bool m_keeping = false; // as Scintilla begins: the caret line's layout alone
    // The lines of the last page painted, [first, last); none before the first paint.
    long m_first = 0;
    long m_last = 0;
    // The bytes of the lines shown since the layouts were last let go.
    long m_shownBytes = 0;
};
