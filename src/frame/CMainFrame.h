#pragma once

#include "FrameWindow.h"

#include <memory>

class CDict;
class CVorbalinView;
class QSplitter;
class Document;

// The program's main window: the menu bar, the word-list pane on the left and the text pane
// on the right, captioned with the document's title and the program's window title.
class CMainFrame : public FrameWindow
{
    Q_OBJECT

public:
    // The window with its panes for the document; nullptr when it cannot be made.
    static std::unique_ptr<FrameWindow> create(Document &document);

    CVorbalinView *textPane() const { return m_textPane; }
    CDict *wordPane() const { return m_wordPane; }

private:
    explicit CMainFrame(Document &document);
    void buildMenuBar();
    void updateCaption(const QString &title);

    QSplitter *m_wndSplitter;
    CVorbalinView *m_textPane;
    CDict *m_wordPane;
};
