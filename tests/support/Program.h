#pragma once

#include "CMainFrame.h"
#include "CVorbalinApp.h"
#include "CVorbalinDoc.h"
#include "CVorbalinView.h"
#include "DocTemplate.h"

#include <QMenu>
#include <QMenuBar>

// The program started in the test's process as from its command line, ended with the
// test.
struct Program
{
    explicit Program(const QStringList &arguments) : app(arguments) { started = app.startUp(); }
    ~Program() { app.shutDown(); }

    CMainFrame *frame() const { return app.mainFrame(); }
    CVorbalinDoc *doc() const { return static_cast<CVorbalinDoc *>(app.docTemplate()->document()); }
    CVorbalinView *pane() const { return frame()->textPane(); }

    CVorbalinApp app;
    bool started = false;
};

inline QMenu *menuNamed(QMainWindow *window, const QString &title)
{
    for (QAction *action : window->menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The items a menu shows as it opens: "" for a separator, "-" before a greyed one, "*"
// before a checked one.
inline QStringList shownItems(QMenu *menu)
{
    emit menu->aboutToShow();
    QStringList items;
    for (QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            items << QString();
            continue;
        }
        items << QString(action->isEnabled() ? "" : "-") + (action->isChecked() ? "*" : "") +
                     action->text();
    }
    return items;
}
