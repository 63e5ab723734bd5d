#include "CMainFrame.h"

#include "AppIcon.h"
#include "CDict.h"
#include "CVorbalinView.h"
#include "Document.h"
#include "MenuTable.h"
#include "ShortcutTable.h"
#include "StringTable.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>

namespace {

const QString captionFormat = QStringLiteral("%1 - %2");
constexpr int wordPaneWidth = 170;
// Of the screen's free area, what a new window takes.
constexpr int screenShareNumerator = 3;
constexpr int screenShareDenominator = 4;

} // namespace

std::unique_ptr<FrameWindow> CMainFrame::create(Document &document)
{
    return std::unique_ptr<FrameWindow>(new CMainFrame(document));
}

CMainFrame::CMainFrame(Document &document)
    : m_wndSplitter(new QSplitter(Qt::Horizontal, this)), m_textPane(new CVorbalinView),
      m_wordPane(new CDict)
{
    // The text pane is the document's first view; the word-list pane goes to its left.
    document.addView(m_textPane);
    document.addView(m_wordPane);
    m_wndSplitter->addWidget(m_wordPane);
    m_wndSplitter->addWidget(m_textPane);
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setSizes({wordPaneWidth, wordPaneWidth});
    setCentralWidget(m_wndSplitter);
    setActiveView(m_textPane);
    m_textPane->setFocus();
    setWindowIcon(AppIcon::icon());
    buildMenuBar();
    std::vector<Shortcut> keys;
    for (const ShortcutTable::Shortcut &shortcut : ShortcutTable::shortcuts())
        keys.push_back({shortcut.keys, shortcut.command});
    setShortcuts(std::move(keys));
    updateCaption(document.title());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * screenShareNumerator / screenShareDenominator);
    connect(&document, &Document::titleChanged, this, &CMainFrame::updateCaption);
}

void CMainFrame::buildMenuBar()
{
    for (const MenuTable::Menu &table : MenuTable::menuBar()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(table.title));
        for (const MenuTable::Item &item : table.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction *action = addCommand(menu, item.command, QString::fromUtf8(item.text));
            action->setStatusTip(StringTable::prompt(item.command));
        }
    }
}

void CMainFrame::updateCaption(const QString &title)
{
    setWindowTitle(captionFormat.arg(
        title, StringTable::templateField(StringTable::TemplateField::WindowTitle)));
}
