#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

// The pane's text as code-page bytes, kept in step with the editor's own UTF-8 text from the
// notices the editor sends before each change, as a text buffer is kept apart from its view.
// Each character of the text is one byte of the mirror. A notice before an insertion
// carries no text: it is read where it went in, before anything else changes.
class ByteMirror
{
public:
    // The editor's UTF-8 text from a position on, for a length; valid until it changes.
    using Range = std::function<const char *(long position, long length)>;

    explicit ByteMirror(Range range);

    const QByteArray &bytes() const { return m_bytes; }
    // The whole text set anew.
    void reset(QByteArray bytes);

    // So many UTF-8 bytes are about to go in at the position.
    void beforeInsert(long position, long length);
    // The UTF-8 bytes from the position on are about to go.
    void beforeDelete(long position, long length);
    // Takes in what went in since the notice before it; nothing when nothing did.
    void takeInInsertion();

private:
    // Where the character at the position stands in the bytes.
    qsizetype indexOf(long position);
    qsizetype charactersIn(long position, long length) const;

    Range m_range;
    QByteArray m_bytes;
    // Text that goes in at a position of the editor's text, and where it goes in the bytes.
    struct Insertion
    {
        qsizetype index;
        long position;
        long length;
    };
    std::optional<Insertion> m_insertion;
    // A position of the editor's text and its index in the bytes, both known to agree.
    struct Landmark
    {
        long position = 0;
        qsizetype index = 0;
    } m_landmark;
};
