#pragma once

#include "Document.h"

#include <QByteArray>

class EditView;

// The program's one document: a plain text file, shown and edited in the text pane, its
// first view. It keeps a copy of the pane's text for Build List.
class CVorbalinDoc : public Document
{
    Q_OBJECT

public:
    CVorbalinDoc();

    // The text pane's whole text as code-page bytes.
    const QByteArray &text() const { return m_text; }
    // Puts back a text that was not saved: the pane shows it and the document is changed.
    void restoreText(const QByteArray &bytes);

protected:
    bool OnNewDocument() override;
    void Serialize(Archive &archive) override;

private:
    friend class CVorbalinView; // refreshes the copy after each change in the pane

    EditView *textPane() const;

    QByteArray m_text;
};
