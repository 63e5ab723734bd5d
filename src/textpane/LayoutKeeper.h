#pragma once

class QsciScintillaBase;

// Scintilla lays out each line it shows, its pieces measured and placed, and keeps by default
// the caret line's layout alone: going back to a page shown a moment before, as Ctrl+Home
// after Ctrl+End or Page Up after Page Down do, laid each of its lines out again. The keeper
// has Scintilla keep every line's layout, and before a paint lets them all go once the text
// of the lines shown since they last went would pass a budget: the memory stays small,
// whatever is paged through.
class LayoutKeeper
{
public:
    explicit LayoutKeeper(QsciScintillaBase &editor);

    // A new text: none of it is laid out yet.
    void newText();
    // Before each paint of the text.
    void beforePaint();

private:
    long startOf(long line) const;
    long newBytesShown(long first, long last) const;
    void letGo();

    QsciScintillaBase &m_editor;
    // The lines of the last page painted, [first, last); none before the first paint.
    long m_first = 0;
    long m_last = 0;
    // The bytes of the lines shown since the layouts last went.
    long m_shownBytes = 0;
};
