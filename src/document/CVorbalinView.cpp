/*
 * After each change in the pane, hands its whole text to the attached document, then marks that
 * document as changed.
 */
#include "CVorbalinView.h"

#include "CVorbalinDoc.h"

CVorbalinView::CVorbalinView(QWidget *parent) : EditView(parent) {}

CVorbalinDoc *CVorbalinView::GetDocument() const
{
    return static_cast<CVorbalinDoc *>(attachedDocument());
}

void CVorbalinView::OnTextChanged()
{
    CVorbalinDoc *doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->setText(textBytes());
    doc->setModified();
}
