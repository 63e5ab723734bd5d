#include "FrameWindow.h"

#include "Application.h"
#include "CommandIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FileName.h"
#include "KeyStates.h"
#include "MemoryGuard.h"
#include "RecentFileList.h"
#include "View.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

const QString recentItemText = QStringLiteral("&%1 %2");

} // namespace

FrameWindow::FrameWindow(Document &document, Application &application)
    : m_document(document), m_application(application)
{
    qApp->installEventFilter(this);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { followFocus(now); });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &FrameWindow::OnIdle);
    const auto severalPanes = [this] {
        return State{m_activeView != nullptr && panes().size() > 1};
    };
    addCommands({{ID_NEXT_PANE, severalPanes, [this] { switchPane(1); }},
                 {ID_PREV_PANE, severalPanes, [this] { switchPane(-1); }}});
}

FrameWindow::~FrameWindow()
{
    // The panes go with the QWidget part, after this part is gone: their focus changes
    // must not reach it.
    disconnect(m_focusWatch);
    qApp->removeEventFilter(this);
}

void FrameWindow::setActiveView(View *view)
{
    m_activeView = view;
}

void FrameWindow::followFocus(QWidget *focus)
{
    // The pane the keyboard focus went into, by a click or a key, becomes the active one.
    if (focus == nullptr || focus->window() != this)
        return;
    for (View *view : m_document.views()) {
        if (view->viewWidget() == focus || view->viewWidget()->isAncestorOf(focus)) {
            setActiveView(view);
            return;
        }
    }
}

// The route is asked for each menu item and toolbar button whenever the program waits: it
// is a fixed row, made anew each time without the heap.
FrameWindow::Route FrameWindow::route() const
{
    Route route;
    const auto add = [&route](CommandTarget *target) {
        if (target != nullptr)
            route.targets[route.count++] = target;
    };
    add(dynamic_cast<CommandTarget *>(m_activeView));
    add(&m_document);
    // The template handles no command today; it is asked all the same, as a document
    // template is where commands about making documents belong.
    add(m_application.docTemplate());
    add(const_cast<FrameWindow *>(this));
    add(&m_application);
    return route;
}

CommandTarget *FrameWindow::handlerOf(int id) const
{
    const Route targets = route();
    for (size_t i = 0; i < targets.count; ++i) {
        if (targets.targets[i]->commandState(id))
            return targets.targets[i];
    }
    return nullptr;
}

std::optional<CommandTarget::State> FrameWindow::routeState(int id) const
{
    const CommandTarget *handler = handlerOf(id);
    return handler != nullptr ? handler->commandState(id) : std::nullopt;
}

bool FrameWindow::routeCommand(int id)
{
    CommandTarget *handler = handlerOf(id);
    if (handler == nullptr)
        return false;
    MemoryGuard::run([handler, id] { handler->runCommand(id); });
    return true;
}

QAction *FrameWindow::addCommand(QMenu *menu, int id, const QString &text)
{
    QAction *action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, id] { routeCommand(id); });
    m_menuItems.emplace(id, action);
    if (!menu->property("routed").toBool()) {
        menu->setProperty("routed", true);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
    }
    return action;
}

void FrameWindow::updateMenu(QMenu *menu)
{
    for (const auto &[id, action] : m_menuItems) {
        if (!menu->actions().contains(action))
            continue;
        if (id == ID_FILE_MRU_FILE1) {
            updateRecentFiles(menu, action);
            continue;
        }
        const std::optional<State> state = routeState(id);
        action->setEnabled(state && state->enabled);
        action->setCheckable(state && state->checked);
        action->setChecked(state && state->checked);
    }
}

void FrameWindow::updateRecentFiles(QMenu *menu, QAction *placeholder)
{
    for (QAction *item : m_recentItems)
        delete item;
    m_recentItems.clear();
    const RecentFileList &files = m_application.recentFiles();
    const int count = files.count();
    placeholder->setVisible(count == 0);
    placeholder->setEnabled(false);
    for (int slot = 0; slot < count; ++slot) {
        QString name = files.displayName(slot, FileName::currentFolder());
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        auto *item = new QAction(recentItemText.arg(slot + 1).arg(name), menu);
        item->setStatusTip(placeholder->statusTip());
        const int id = ID_FILE_MRU_FILE1 + slot;
        connect(item, &QAction::triggered, this, [this, id] { routeCommand(id); });
        menu->insertAction(placeholder, item);
        m_recentItems.push_back(item);
    }
}

void FrameWindow::setShortcuts(std::vector<Shortcut> shortcuts)
{
    m_shortcuts = std::move(shortcuts);
}

void FrameWindow::runShortcut(int id)
{
    if (m_menuItems.count(id) != 0) {
        const std::optional<State> state = routeState(id);
        if (!state || !state->enabled)
            return;
    }
    routeCommand(id);
}

void FrameWindow::hideTakenKeys(QMenu &menu) const
{
    for (QAction *item : menu.actions()) {
        const QString text = item->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t')); // Qt's place for the key text
        if (tab < 0)
            continue;
        const QKeySequence keys =
            QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
        const bool taken =
            keys.count() == 1 && std::any_of(m_shortcuts.begin(), m_shortcuts.end(),
                                             [&](const Shortcut &s) { return s.keys == keys[0]; });
        if (taken)
            item->setText(text.left(tab));
    }
}

const Shortcut *FrameWindow::shortcutFor(const QKeyEvent *key) const
{
    const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    for (const Shortcut &shortcut : m_shortcuts) {
        if (shortcut.keys == pressed)
            return &shortcut;
    }
    return nullptr;
}

namespace {

// What a file manager drags: a list of local files, often with their names as text too.
bool carriesFile(const QMimeData *data)
{
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

} // namespace

// The window opens no file that is dropped on it, and no part of it takes one's name as
// text: a drag that carries a file is refused wherever it is, so the cursor says no. Text
// dragged alone goes on to the pane.
bool FrameWindow::refuseDroppedFile(QObject *watched, QDropEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || widget->window() != this || !carriesFile(event->mimeData()))
        return false;
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    return true;
}

bool FrameWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
        return refuseDroppedFile(watched, static_cast<QDropEvent *>(event));
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            KeyStates::lockKeyPressed();
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    const Shortcut *shortcut = shortcutFor(static_cast<QKeyEvent *>(event));
    if (shortcut == nullptr)
        return false;
    // The key is used up: neither the pane nor a line edit handles it on its own.
    event->accept();
    if (type == QEvent::KeyPress)
        runShortcut(shortcut->command);
    return true;
}

bool FrameWindow::queryClose()
{
    if (!m_document.saveModified())
        return false;
    for (View *view : m_document.views()) {
        if (!view->canClose())
            return false;
    }
    return true;
}

void FrameWindow::closeEvent(QCloseEvent *event)
{
    if (queryClose())
        event->accept();
    else
        event->ignore();
}

std::vector<View *> FrameWindow::panes() const
{
    return m_document.views();
}

void FrameWindow::switchPane(int step)
{
    const std::vector<View *> order = panes();
    const auto at = std::find(order.begin(), order.end(), m_activeView);
    if (at == order.end())
        return;
    const int count = int(order.size());
    View *next = order[size_t(((at - order.begin()) + step + count) % count)];
    setActiveView(next);
    next->viewWidget()->setFocus(Qt::OtherFocusReason);
}

void FrameWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Coming back to the window, the user goes on in the pane they left.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activeView != nullptr)
        m_activeView->viewWidget()->setFocus(Qt::ActiveWindowFocusReason);
}
