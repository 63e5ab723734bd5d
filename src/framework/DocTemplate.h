#pragma once

#include "CommandTarget.h"

#include <QString>

#include <functional>
#include <memory>

class Document;
class FrameWindow;

// The one document and its main window: made together the first time, reused for every
// later New and Open.
class DocTemplate : public CommandTarget
{
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    // Makes the main window with the panes that show the document; nullptr when it fails.
    using FrameFactory = std::function<std::unique_ptr<FrameWindow>(Document &)>;

    DocTemplate(DocumentFactory makeDocument, FrameFactory makeFrame);
    ~DocTemplate() override;

    Document *document() const { return m_document.get(); }
    FrameWindow *frame() const { return m_frame.get(); }

    // Opens the file, or starts an empty document for an empty name, and shows the window
    // when asked to. Nothing happens for the file that is open already. Null on failure.
    Document *openDocumentFile(const QString &fileName, bool show = true);
    // Takes the main window and the document down.
    void closeAll();

private:
    bool create();

    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<FrameWindow> m_frame;
};
