#include "CMainFrame.h"

#include "CDict.h"
#include "CVorbalinView.h"
#include "CodePageText.h"
#include "CommandIds.h"
#include "DockToolBar.h"
#include "Document.h"
#include "KeyStates.h"
#include "MenuTable.h"
#include "PaneSplitter.h"
#include "PixelArt.h"
#include "ShortcutTable.h"
#include "StatusBar.h"
#include "StringTable.h"
#include "ToolbarTable.h"

#include <QApplication>
#include <QBitmap>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusTipEvent>

#include <algorithm>

namespace {

const QString captionFormat = QStringLiteral("%1 - %2");
constexpr int wordPaneWidth = 170;
// Of the screen's free area, what a new window takes.
constexpr int screenShareNumerator = 3;
constexpr int screenShareDenominator = 4;
// Buttons are this much wider and higher than their images.
constexpr int buttonMargin = 7;
constexpr int longestTooltip = 79;
const QColor buttonFace(192, 192, 192);

// A button's image, with the grey of the button face showing through.
QPixmap buttonImage(const QImage &image, int scale)
{
    QPixmap picture = QPixmap::fromImage(image);
    // Only pixels of exactly this grey turn transparent; a slightly different shade would stay
    // visible as a speck.
    picture.setMask(picture.createMaskFromColor(buttonFace));
    // With a ratio of 2 the doubled picture keeps the logical size of the plain one, so the icon
    // holds one image at two sharpnesses and not two sizes.
    picture.setDevicePixelRatio(scale);
    return picture;
}

// The same image clear where the button face was, for drawing on.
QImage clearFace(const QImage &image)
{
    QImage clear = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x)
            if (clear.pixel(x, y) == buttonFace.rgb())
                clear.setPixel(x, y, qRgba(0, 0, 0, 0));
    return clear;
}

QPixmap atScale(const QImage &image, int scale)
{
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(scale);
    return picture;
}

// The images were drawn for a light grey bar. On a dark one their black outlines and navy
// vanish, and Qt's greyed images with them: each image gets a halo of that grey, and a
// greyed one is its shape in the palette's greyed text colour.
bool isDark(const QPalette &palette)
{
    constexpr int middle = 128; // of QColor's lightness, 0 to 255
    return palette.color(QPalette::Button).lightness() < middle;
}

void addPictures(QIcon &icon, const QImage &image, int scale, const QPalette &palette)
{
    if (!isDark(palette)) {
        icon.addPixmap(buttonImage(image, scale));
        return;
    }
    const QImage clear = clearFace(image);
    icon.addPixmap(atScale(PixelArt::haloed(clear, buttonFace), scale));
    icon.addPixmap(
        atScale(PixelArt::greyed(clear, palette.color(QPalette::Disabled, QPalette::ButtonText)),
                scale),
        QIcon::Disabled);
}

} // namespace

std::unique_ptr<FrameWindow> CMainFrame::create(Document &document, Application &application)
{
    return create(document, application, ToolbarTable::imageStrip());
}

std::unique_ptr<FrameWindow> CMainFrame::create(Document &document, Application &application,
                                                const QString &toolbarImages)
{
    // The window is owned from the start, so a failed OnCreate destroys it along with the panes
    // and menus already made.
    std::unique_ptr<CMainFrame> frame(new CMainFrame(document, application));
    if (!frame->OnCreate(toolbarImages))
        return nullptr;
    return frame;
}

CMainFrame::CMainFrame(Document &document, Application &application)
    : FrameWindow(document, application)
{
    OnCreateClient(document);
    buildMenuBar();
    setShortcuts({std::begin(ShortcutTable::shortcuts), std::end(ShortcutTable::shortcuts)});
    // The signal reports later changes only, so the title the document has now is set by hand.
    updateCaption(document.title());
    connect(&document, &Document::titleChanged, this, &CMainFrame::updateCaption);
    // Multiplied before dividing: a free area of 1920 by 1040 gives a window of 1440 by 780. With
    // no primary screen the size is left alone.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * screenShareNumerator / screenShareDenominator);
}

void CMainFrame::OnCreateClient(Document &document)
{
    // The text pane is made first: it is the document's first view.
    m_textPane = new CVorbalinView;
    m_textPane->setAccessibleName(StringTable::load(StringTable::IDS_NAME_TEXT_PANE));
    document.addView(m_textPane);
    m_wordPane = new CDict;
    m_wordPane->setAccessibleName(StringTable::load(StringTable::IDS_NAME_WORD_PANE));
    document.addView(m_wordPane);
    // The column holds the whole form, whatever the font and the scale.
    connect(m_textPane, &EditView::inputRefused, this, &CMainFrame::tellRefused);
    connect(m_wordPane, &CDict::inputRefused, this, &CMainFrame::tellRefused);
    m_wndSplitter = new PaneSplitter(std::max(wordPaneWidth, m_wordPane->formWidth()), this);
    m_wndSplitter->addWidget(m_wordPane);
    m_wndSplitter->addWidget(m_textPane);
    for (QWidget *pane : {static_cast<QWidget *>(m_wordPane), static_cast<QWidget *>(m_textPane)})
        pane->setMinimumSize(0, 0);
    setCentralWidget(m_wndSplitter);
    setActiveView(m_textPane);
    m_textPane->setFocus();
}

bool CMainFrame::OnCreate(const QString &toolbarImages)
{
    if (!createToolBar(toolbarImages) || !createStatusBar())
        return false;
    // barCommand captures the bar's pointer by value, so this has to come after both bars are
    // made.
    addCommands({barCommand(ID_VIEW_TOOLBAR, m_wndToolBar),
                 barCommand(ID_VIEW_STATUS_BAR, m_wndStatusBar)});
    return true;
}

// The bar's menu item is checked while the bar is shown, and shows or hides it.
CommandTarget::Command CMainFrame::barCommand(int id, QWidget *bar)
{
    return {id,
            [this, bar] {
                // isVisibleTo leaves the window's own state out: a bar that is switched on counts
                // as shown even while the window itself is hidden, where isVisible would say no.
                return State{true, bar->isVisibleTo(this)};
            },
            [this, bar] { bar->setVisible(!bar->isVisibleTo(this)); }};
}

bool CMainFrame::createToolBar(const QString &toolbarImages)
{
    const QImage strip(toolbarImages);
    const QSize image(ToolbarTable::imageWidth, ToolbarTable::imageHeight);
    if (strip.width() < image.width() * ToolbarTable::imageCount || strip.height() < image.height())
        return false;
    m_toolbarStrip = strip;
    m_wndToolBar = new DockToolBar(image + QSize(buttonMargin, buttonMargin), this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar"));
    m_wndToolBar->setAccessibleName(StringTable::load(StringTable::IDS_NAME_TOOLBAR));
    for (const ToolbarTable::Slot &slot : ToolbarTable::buttons) {
        if (slot.command == 0) {
            m_wndToolBar->addGap();
            continue;
        }
        auto *button = new QAction(m_wndToolBar);
        button->setToolTip(StringTable::tooltip(slot.command).left(longestTooltip));
        button->setStatusTip(StringTable::prompt(slot.command));
        const int id = slot.command;
        connect(button, &QAction::triggered, this, [this, id] { routeCommand(id); });
        m_wndToolBar->addButton(button);
        m_buttons.push_back({id, slot.image, button});
    }
    drawButtons();
    addDockWidget(Qt::TopDockWidgetArea, m_wndToolBar);
    return true;
}

bool CMainFrame::createStatusBar()
{
    using S = StringTable::Id;
    constexpr std::array<std::pair<S, S>, 3> ids = {{
        {S::ID_INDICATOR_CAPS, S::IDS_NAME_CAPS_LOCK},
        {S::ID_INDICATOR_NUM, S::IDS_NAME_NUM_LOCK},
        {S::ID_INDICATOR_SCRL, S::IDS_NAME_SCROLL_LOCK},
    }};
    std::array<StatusBar::Indicator, 3> indicators;
    for (size_t i = 0; i < ids.size(); ++i) {
        indicators[i] = {StringTable::load(ids[i].first), StringTable::load(ids[i].second)};
        // Only a missing indicator text fails the window, and it does so before the bar is made; a
        // missing accessible name is let through.
        if (indicators[i].text.isEmpty())
            return false;
    }
    m_wndStatusBar = new StatusBar(indicators, this);
    m_wndStatusBar->setAccessibleName(StringTable::load(StringTable::IDS_NAME_STATUS_BAR));
    setStatusBar(m_wndStatusBar);
    return true;
}

void CMainFrame::drawButtons()
{
    const QSize image(ToolbarTable::imageWidth, ToolbarTable::imageHeight);
    const QImage sharpStrip = PixelArt::doubled(m_toolbarStrip); // for twice the scale
    // The window's own: its bars take theirs from it only after it hears of a change.
    const QPalette &colours = palette();
    for (const Button &button : m_buttons) {
        QIcon picture;
        for (const QImage *from : {static_cast<const QImage *>(&m_toolbarStrip), &sharpStrip}) {
            const int scale = from->width() / m_toolbarStrip.width();
            const QRect cut(button.image * image.width() * scale, 0, image.width() * scale,
                            image.height() * scale);
            addPictures(picture, from->copy(cut), scale, colours);
        }
        button.action->setIcon(picture);
    }
}

void CMainFrame::changeEvent(QEvent *event)
{
    FrameWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_wndToolBar != nullptr)
        drawButtons();
}

void CMainFrame::buildMenuBar()
{
    menuBar()->setAccessibleName(StringTable::load(StringTable::IDS_NAME_MENU_BAR));
    for (const MenuTable::Menu &table : MenuTable::menuBar()) {
        QMenu *menu = menuBar()->addMenu(MenuTable::title(table));
        // Mouse moves over the menu reach eventFilter this way, which handles the greyed items.
        menu->installEventFilter(this);
        connect(menu, &QMenu::hovered, this, [this](QAction *item) {
            if (m_wndStatusBar != nullptr)
                m_wndStatusBar->showText(item->statusTip());
        });
        // An open menu's title has no prompt: the line stays empty until an item is chosen.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (m_wndStatusBar != nullptr)
                m_wndStatusBar->showText(QString());
        });
        connect(menu, &QMenu::aboutToHide, this, [this] {
            if (m_wndStatusBar != nullptr)
                m_wndStatusBar->showIdle();
        });
        for (const MenuTable::Item &item : table.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction *action = addCommand(menu, item.command, MenuTable::itemText(item));
            // The prompt travels with the action as its status tip; the hovered handler above and
            // eventFilter read it from there.
            action->setStatusTip(StringTable::prompt(item.command));
        }
    }
}

void CMainFrame::updateCaption(const QString &title)
{
    // Both values go in with one arg call, which replaces the markers in a single pass. With two
    // chained calls, a file named "a%2.txt" would have its own "%2" filled in as well.
    setWindowTitle(captionFormat.arg(
        title, StringTable::templateField(StringTable::TemplateField::WindowTitle)));
}

void CMainFrame::tellRefused(const QString &first, qsizetype count, bool typed)
{
    QApplication::beep();
    if (m_wndStatusBar == nullptr)
        return;
    const QString point = CodePage::codePointOf(first);
    m_wndStatusBar->showText(
        typed ? StringTable::load(StringTable::IDS_CHARACTER_REFUSED).arg(first, point)
              : StringTable::load(StringTable::IDS_TEXT_REFUSED)
                    .arg(QString::number(count), first, point));
}

std::vector<View *> CMainFrame::panes() const
{
    // The word list comes before the text pane, as in the splitter and not as in the document's
    // list of views.
    return {m_wordPane, m_textPane};
}

bool CMainFrame::event(QEvent *event)
{
    if (event->type() != QEvent::StatusTip || m_wndStatusBar == nullptr)
        return FrameWindow::event(event);
    // A separator or a menu's title shows nothing while a menu is open; otherwise no
    // prompt means the program is idle.
    const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
    if (!tip.isEmpty())
        m_wndStatusBar->showText(tip);
    else if (QApplication::activePopupWidget() != nullptr)
        m_wndStatusBar->showText(QString());
    else
        m_wndStatusBar->showIdle();
    // The event ends here: passed on, it would reach QMainWindow's own handling, which writes the
    // tip to the status bar by itself.
    return true;
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Qt gives no prompt for a greyed item under the pointer, and takes none away over a
    // separator or off the menu (its title, say): the status bar follows the pointer itself.
    auto *menu = qobject_cast<QMenu *>(watched);
    if (menu != nullptr && event->type() == QEvent::MouseMove && m_wndStatusBar != nullptr) {
        const QAction *item =
            menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (item == nullptr || item->isSeparator())
            m_wndStatusBar->showText(QString());
        else if (!item->isEnabled())
            m_wndStatusBar->showText(item->statusTip());
    }
    return FrameWindow::eventFilter(watched, event);
}

void CMainFrame::OnIdle()
{
    for (const Button &button : m_buttons) {
        const std::optional<State> state = routeState(button.command);
        button.action->setEnabled(state && state->enabled);
    }
    if (m_wndStatusBar != nullptr)
        m_wndStatusBar->showKeys(KeyStates::source().current());
}
