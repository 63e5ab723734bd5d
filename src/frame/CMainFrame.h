#pragma once

#include "FrameWindow.h"

#include <QImage>

#include <memory>

class Application;
class CDict;
class CVorbalinView;
class Document;
class PaneSplitter;
class DockToolBar;
class StatusBar;

// The program's main window: menu bar, toolbar and status bar around the word-list pane on
// the left and the text pane on the right, captioned with the document's title and the
// program's window title.
class CMainFrame : public FrameWindow
{
    Q_OBJECT

public:
    // The window with its panes and bars for the document; nullptr when it cannot be made,
    // for instance when the toolbar's images are missing.
    static std::unique_ptr<FrameWindow> create(Document &document, Application &application);
    static std::unique_ptr<FrameWindow> create(Document &document, Application &application,
                                               const QString &toolbarImages);

    CVorbalinView *textPane() const { return m_textPane; }
    CDict *wordPane() const { return m_wordPane; }
    PaneSplitter *splitter() const { return m_wndSplitter; }
    DockToolBar *toolBar() const { return m_wndToolBar; }
    // The window's own status bar, as the type it is.
    StatusBar *statusBar() const { return m_wndStatusBar; }

    void OnIdle() override;

protected:
    std::vector<View *> panes() const override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CMainFrame(Document &document, Application &application);
    bool OnCreate(const QString &toolbarImages);
    void OnCreateClient(Document &document);
    bool createToolBar(const QString &toolbarImages);
    // The buttons' images for the bar's palette.
    void drawButtons();
    bool createStatusBar();
    Command barCommand(int id, QWidget *bar);
    void buildMenuBar();
    void updateCaption(const QString &title);
    // Input a pane did not take: said on the status bar, with the system's beep.
    void tellRefused(const QString &first, qsizetype count, bool typed);

    PaneSplitter *m_wndSplitter = nullptr;
    StatusBar *m_wndStatusBar = nullptr;
    DockToolBar *m_wndToolBar = nullptr;
    CVorbalinView *m_textPane = nullptr;
    CDict *m_wordPane = nullptr;
    struct Button
    {
        int command;
        int image; // its place in the strip
        QAction *action;
    };
    std::vector<Button> m_buttons;
    QImage m_toolbarStrip;
};
