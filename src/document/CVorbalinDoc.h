#pragma once

#include "Document.h"
#include "TextEncoding.h"

#include <QByteArray>

#include <string_view>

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
    // The form of the document's file: Windows-1251 for a new document.
    const TextEncoding &encoding() const { return m_encoding; }

signals:
    // text() holds other bytes than before.
    void textReplaced();

protected:
    bool OnNewDocument() override;
    void Serialize(Archive &archive) override;
    void OnDocumentOpened() override;
    // A file opened as its bytes that would be written with Windows-1251 text typed into its
    // UTF-8: the user says whether to, once.
    bool confirmSave() override;

private:
    friend class CVorbalinView; // refreshes the copy after each change in the pane

    EditView *textPane() const;
    // The copy, kept as it was when the bytes are the same, so that what was made of it
    // still stands.
    void setText(const QByteArray &bytes);
    // The file's text as the pane takes it, and the form the file keeps.
    void load(EditView &pane, std::string_view file);

    QByteArray m_text;
    TextEncoding m_encoding;
    // Why the file was opened as its bytes, and the bytes that were no UTF-8 in it then.
    FileText::AsBytes m_asBytes = FileText::AsBytes::No;
    size_t m_malformedAtLoad = 0;
    bool m_mixingAgreed = false;
};
