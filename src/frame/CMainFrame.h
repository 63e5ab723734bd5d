#pragma once

#include "FrameWindow.h"

#include <memory>

class CVorbalinView;
class Document;

// The program's main window: the menu bar and the text pane, captioned with the document's
// title and the program's window title.
class CMainFrame : public FrameWindow
{
    Q_OBJECT

public:
    // The window with its panes for the document; nullptr when it cannot be made.
    static std::unique_ptr<FrameWindow> create(Document &document);

    CVorbalinView *textPane() const { return m_textPane; }

private:
    explicit CMainFrame(Document &document);
    void buildMenuBar();
    void updateCaption(const QString &title);

    CVorbalinView *m_textPane;
};
