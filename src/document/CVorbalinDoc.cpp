#include "CVorbalinDoc.h"

#include "Archive.h"
#include "ArchiveException.h"
#include "CodePage.h"
#include "EditView.h"
#include "Prompter.h"
#include "StringTable.h"

namespace {

// A UTF-8 file of as many characters as the pane holds, each of three bytes at most (the
// code page holds no character beyond U+FFFF), and its mark.
constexpr qint64 largestFile = 3 * qint64(EditView::capacity) + qint64(TextEncoding::mark.size());

Document::Strings documentStrings()
{
    using StringTable::TemplateField;
    return {StringTable::load(StringTable::AFX_IDS_UNTITLED),
            StringTable::templateField(TemplateField::FilterName),
            StringTable::templateField(TemplateField::FilterExtension)};
}

// The bytes of a text that are no part of well-formed UTF-8.
size_t malformedIn(const QByteArray &text)
{
    return CodePage::decodeUtf8(std::string_view(text.constData(), size_t(text.size())))
        .malformedBytes;
}

} // namespace

CVorbalinDoc::CVorbalinDoc() : Document(documentStrings()) {}

EditView *CVorbalinDoc::textPane() const
{
    return views().empty() ? nullptr : dynamic_cast<EditView *>(views().front());
}

void CVorbalinDoc::setText(const QByteArray &bytes)
{
    if (bytes == m_text)
        return;
    m_text = bytes;
    emit textReplaced();
}

bool CVorbalinDoc::OnNewDocument()
{
    if (!Document::OnNewDocument())
        return false;
    m_encoding = {};
    m_asBytes = FileText::AsBytes::No;
    if (EditView *pane = textPane())
        pane->setTextBytes({});
    setText({});
    return true;
}

void CVorbalinDoc::restoreText(const QByteArray &bytes)
{
    if (EditView *pane = textPane())
        setText(bytes.left(pane->setTextBytes(bytes.left(EditView::capacity))));
    setModified();
}

void CVorbalinDoc::Serialize(Archive &archive)
{
    EditView *pane = textPane();
    if (pane == nullptr)
        throw ArchiveException(ArchiveException::Kind::Generic);
    if (!archive.isLoading()) {
        setText(pane->textBytes());
        archive.write(
            m_encoding.encode(std::string_view(m_text.constData(), size_t(m_text.size()))));
        pane->endUndoStep(); // Undo after a save takes back only what was typed since
        return;
    }
    load(*pane, archive.readAll(largestFile));
}

void CVorbalinDoc::load(EditView &pane, std::string_view file)
{
    FileText read = TextEncoding::read(file);
    const auto length = qsizetype(read.text.size());
    if (length > EditView::capacity)
        throw ArchiveException(ArchiveException::Kind::TooLarge);
    // The file's own UTF-8 is the pane's form of the text already.
    const qsizetype taken = read.encoding.isUtf8()
                                ? pane.setTextBytes(read.text, read.encoding.body(file))
                                : pane.setTextBytes(read.text);
    if (taken < length) // the pane stops at a zero byte
        throw ArchiveException(ArchiveException::Kind::Generic);
    setText(pane.textBytes()); // what the pane holds now, byte for byte, and no second copy
    m_encoding = read.encoding;
    m_asBytes = read.asBytes;
    m_mixingAgreed = false;
    m_malformedAtLoad = m_asBytes == FileText::AsBytes::No ? 0 : malformedIn(m_text);
}

void CVorbalinDoc::OnDocumentOpened()
{
    if (m_asBytes == FileText::AsBytes::No)
        return;
    const int message = m_asBytes == FileText::AsBytes::Unheld
                            ? StringTable::IDS_UTF8_SHOWN_AS_BYTES
                            : StringTable::IDS_UTF8_NOT_VALID;
    Prompter::current().message(StringTable::load(message).arg(title()),
                                Prompter::Icon::Exclamation);
}

bool CVorbalinDoc::confirmSave()
{
    EditView *pane = textPane();
    if (m_asBytes == FileText::AsBytes::No || m_mixingAgreed || pane == nullptr)
        return true;
    // Bytes typed beyond ASCII are Windows-1251, which is never UTF-8 once a Cyrillic
    // letter stands beside ASCII: more bytes that are no UTF-8 than the file had.
    if (malformedIn(pane->textBytes()) <= m_malformedAtLoad)
        return true;
    const Prompter::Answer answer = Prompter::current().message(
        StringTable::load(StringTable::IDS_UTF8_MIXED_QUESTION).arg(title()),
        Prompter::Icon::Exclamation, Prompter::Buttons::YesNo);
    m_mixingAgreed = answer == Prompter::Answer::Yes;
    return m_mixingAgreed;
}
