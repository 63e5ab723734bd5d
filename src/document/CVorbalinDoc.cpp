#include "CVorbalinDoc.h"

#include "Archive.h"
#include "ArchiveException.h"
#include "CodePage.h"
#include "EditView.h"
#include "FilePath.h"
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

bool CVorbalinDoc::OnNewDocument()
{
    if (!Document::OnNewDocument())
        return false;
    m_encoding = {};
    if (EditView *pane = textPane())
        pane->setTextBytes({});
    m_text.clear();
    return true;
}

void CVorbalinDoc::restoreText(const QByteArray &bytes)
{
    if (EditView *pane = textPane())
        m_text = bytes.left(pane->setTextBytes(bytes.left(EditView::capacity)));
    setModified();
}

void CVorbalinDoc::Serialize(Archive &archive)
{
    EditView *pane = textPane();
    if (pane == nullptr)
        throw ArchiveException(ArchiveException::Kind::Generic);
    if (!archive.isLoading()) {
        m_text = pane->textBytes();
        archive.write(
            m_encoding.encode(std::string_view(m_text.constData(), size_t(m_text.size()))));
        pane->endUndoStep(); // Undo after a save takes back only what was typed since
        return;
    }
    load(*pane, archive.readAll(largestFile), archive.path());
}

void CVorbalinDoc::load(EditView &pane, const QByteArray &file, const QString &path)
{
    const std::string_view bytes(file.constData(), size_t(file.size()));
    TextEncoding encoding = TextEncoding::detect(bytes);
    QByteArray text = file;
    bool shownAsBytes = false;
    if (encoding.isUtf8()) {
        CodePage::Decoded decoded = CodePage::decodeUtf8(encoding.body(bytes));
        shownAsBytes = decoded.unheldCharacters > 0 || decoded.malformedBytes > 0;
        if (shownAsBytes)
            encoding = {}; // its bytes as they are, so that a save loses none of them
        else
            text = std::move(decoded.bytes);
    }
    if (text.size() > EditView::capacity)
        throw ArchiveException(ArchiveException::Kind::TooLarge);
    // The pane stops at a zero byte.
    if (pane.setTextBytes(text) < text.size())
        throw ArchiveException(ArchiveException::Kind::Generic);
    m_text = text; // what the pane holds now, byte for byte
    m_encoding = encoding;
    if (shownAsBytes)
        Prompter::current().message(StringTable::load(StringTable::IDS_UTF8_SHOWN_AS_BYTES)
                                        .arg(FilePath::display(FilePath::fileName(path))),
                                    Prompter::Icon::Exclamation);
}
