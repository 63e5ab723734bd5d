#pragma once

class Document;
class QWidget;

// A pane that shows its document. The document lists its views in the order they were
// attached; either may go first, and neither outlives its hold on the other.
class View
{
public:
    View() = default;
    View(const View &) = delete;
    View &operator=(const View &) = delete;
    virtual ~View();

    Document *attachedDocument() const { return m_document; }

    // Once the document has been loaded or started anew.
    virtual void OnInitialUpdate() {}
    // Before the program ends; false keeps it running.
    virtual bool canClose() { return true; }
    virtual QWidget *viewWidget() = 0;

private:
    friend class Document;
    Document *m_document = nullptr;
};
