/*
 * Builds the document and its window as a pair and sends each New or Open through them. The pair
 * is made on demand, the document then starts empty or loads the file, and the window is shown
 * only after that succeeded. A set m_document means the pair exists, so both are made and dropped
 * together.
 */
#include "DocTemplate.h"

#include "Document.h"
#include "FrameWindow.h"
#include "FrameworkText.h"
#include "Prompter.h"

DocTemplate::DocTemplate(DocumentFactory makeDocument, FrameFactory makeFrame)
    : m_makeDocument(std::move(makeDocument)), m_makeFrame(std::move(makeFrame))
{
}

DocTemplate::~DocTemplate()
{
    closeAll();
}

void DocTemplate::closeAll()
{
    // The panes are the document's views: the window goes first.
    m_frame.reset();
    m_document.reset();
}

bool DocTemplate::create()
{
    // Either factory may return null; without a document the window is not tried, and both cases
    // end in the same message.
    m_document = m_makeDocument();
    if (m_document)
        m_frame = m_makeFrame(*m_document);
    if (m_frame)
        return true;
    m_document.reset();
    Prompter::current().message(FrameworkText::text(FrameworkText::Id::FailedToCreateDocument),
                                Prompter::Icon::Exclamation);
    return false;
}

Document *DocTemplate::openDocumentFile(const QString &fileName, bool show)
{
    const bool first = !m_document;
    if (first && !create())
        return nullptr;
    if (!first && !fileName.isEmpty() && m_document->isCurrentFile(fileName)) {
        m_frame->activateWindow();
        return m_document.get();
    }
    const bool done =
        fileName.isEmpty() ? m_document->newDocument() : m_document->openDocument(fileName);
    if (!done) {
        if (first)
            closeAll(); // a window that never held its document is never seen
        return nullptr;
    }
    if (show) {
        m_frame->show();
        m_frame->activateWindow();
    }
    return m_document.get();
}
