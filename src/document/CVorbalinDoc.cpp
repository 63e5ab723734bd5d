#include "CVorbalinDoc.h"

#include "Archive.h"
#include "ArchiveException.h"
#include "CodePage.h"
#include "EditView.h"
#include "FileName.h"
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
    load(*pane, archive.readAll(largestFile), archive.path());
}

void CVorbalinDoc::load(EditView &pane, std::string_view file, const QString &path)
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
    if (read.asBytes == FileText::AsBytes::No)
        return;
    const int message = read.asBytes == FileText::AsBytes::Unheld
                            ? StringTable::IDS_UTF8_SHOWN_AS_BYTES
                            : StringTable::IDS_UTF8_NOT_VALID;
    Prompter::current().message(
        StringTable::load(message).arg(FileName::display(FileName::fileName(path))),
        Prompter::Icon::Exclamation);
}
