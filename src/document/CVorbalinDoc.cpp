#include "CVorbalinDoc.h"

#include "Archive.h"
#include "ArchiveException.h"
#include "EditView.h"
#include "StringTable.h"

namespace {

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
        archive.write(m_text);
        pane->endUndoStep(); // Undo after a save takes back only what was typed since
        return;
    }
    const QByteArray bytes = archive.readAll(EditView::capacity);
    // The pane stops at a zero byte.
    if (pane->setTextBytes(bytes) < bytes.size())
        throw ArchiveException(ArchiveException::Kind::Generic);
    m_text = bytes; // what the pane holds now, byte for byte
}
