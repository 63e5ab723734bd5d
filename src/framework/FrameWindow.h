#pragma once

#include "CommandTarget.h"
#include "Shortcut.h"

#include <QMainWindow>

#include <array>
#include <map>
#include <vector>

class Application;
class Document;
class QDropEvent;
class QMenu;
class View;

// The main window: it keeps the active pane, sends every command along the route, keeps
// its menus' states up to date as they open and takes the shortcut keys before any
// widget sees them.
class FrameWindow : public QMainWindow, public CommandTarget
{
    Q_OBJECT

public:
    // The window shows the document's views and hands on what they leave to the
    // application's commands.
    FrameWindow(Document &document, Application &application);
    ~FrameWindow() override;

    View *activeView() const { return m_activeView; }
    void setActiveView(View *view);

    // Along the route: the active pane, its document, the template, this window, the
    // application. Nothing when no one there handles the command.
    std::optional<State> routeState(int id) const;
    // Runs the command on the first one there that handles it; false when no one does.
    bool routeCommand(int id);
    // The first one there that handles the command; nullptr when no one does.
    CommandTarget *handlerOf(int id) const;

    // A menu item that sends the command; its state is brought up to date as the menu opens.
    QAction *addCommand(QMenu *menu, int id, const QString &text);
    void setShortcuts(std::vector<Shortcut> shortcuts);
    // The command a shortcut key sends as if pressed: a command with a menu item runs only
    // when it is available.
    void runShortcut(int id);
    // Takes the key texts off a control's own menu where the window uses the keys for its
    // commands: there they never reach the control. The items stay and work.
    void hideTakenKeys(QMenu &menu) const;

    // Before the program ends: whatever holds unsaved work may ask to save it; false when
    // the user cancelled.
    bool queryClose();

    // Whenever the program is about to wait for input; cheap, and it changes only what
    // changed.
    virtual void OnIdle() {}

protected:
    // The panes in reading order, for F6 and Shift+F6.
    virtual std::vector<View *> panes() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The window has no menu of its bars: Qt's would toggle the toolbar with a blank item.
    QMenu *createPopupMenu() override { return nullptr; }

private:
    bool refuseDroppedFile(QObject *watched, QDropEvent *event);
    // The pane, the document, the template, this window, the application: those there.
    struct Route
    {
        std::array<CommandTarget *, 5> targets{};
        size_t count = 0;
    };
    Route route() const;
    void followFocus(QWidget *focus);
    void switchPane(int step);
    void updateMenu(QMenu *menu);
    void updateRecentFiles(QMenu *menu, QAction *placeholder);
    const Shortcut *shortcutFor(const QKeyEvent *key) const;

    Document &m_document;
    Application &m_application;
    View *m_activeView = nullptr;
    std::vector<Shortcut> m_shortcuts;
    std::map<int, QAction *> m_menuItems;
    std::vector<QAction *> m_recentItems;
    QMetaObject::Connection m_focusWatch;
};
