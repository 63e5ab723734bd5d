/*
 * Runs the main window as a user would meet it and checks what shows: focus, command routing,
 * toolbar and status-bar state, splitter widths, accessible names and icon pixels. Most tests
 * build a Program of their own, wait for its window where focus or exposure matters, then send
 * key, mouse, clipboard or routed-command input and compare the frame's visible state. Qt Test
 * calls init() ahead of every test function and data row, so a test must not lean on what an
 * earlier one left behind. State outside the window (clipboard, palette, installed lock keys, the
 * prompter's queued answers) is set by the test that needs it. main() sets up the settings object
 * and QApplication before any of this runs.
 */
#include "AppIcon.h"
#include "CDict.h"
#include "CommandIds.h"
#include "FileFixtures.h"
#include "Fixture.h"
#include "KeyStates.h"
#include "OwnSettings.h"
#include "PaneSplitter.h"
#include "Program.h"
#include "StatusBar.h"

#include "DockToolBar.h"
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSplitterHandle>
#include <QStatusTipEvent>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

// Names the expected target of a command in the data rows. The rows are built before a Program
// exists, so they cannot hold pointers; routeFollowsTheActivePane() maps each name to an object of
// its own run.
enum class Handler { None, TextPane, WordPane, Document, Frame, Application };

// Lock keys as a test sets them.
class SetKeys : public KeyStates
{
public:
    // The object installs itself for as long as it lives and takes itself out in the destructor.
    // Declare it before the Program, so that it is destroyed after the window that asks it for the
    // keys.
    SetKeys() { KeyStates::install(this); }
    ~SetKeys() override { KeyStates::install(nullptr); }
    State current() override { return state; }
    // Written directly by the test; the next call of current() returns it, so a change shows once
    // the frame has asked again, as in OnIdle().
    State state;
};

} // namespace

// Lets QVariant carry the enum, which addColumn<Handler>() and QFETCH need. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Handler)

class TestMainWindow : public Fixture
{
    Q_OBJECT

private slots:
    void init();

    void atStart();
    void captionFollowsTheTitle();
    void routeFollowsTheActivePane_data();
    void routeFollowsTheActivePane();
    void toolbarFollowsTheRoute();
    void sharpAtTwiceTheScale();
    void picturesStandOutOnADarkBar();
    void nextAndPreviousPane();
    void viewToggles();
    void floatingToolbar();
    void statusBarTexts();
    void refusedInputIsTold_data();
    void refusedInputIsTold();
    void lockKeyIndicators();
    void splitterKeepsTheWordListWidth();
    void narrowWindow();
    void noMenuOfTheBars();
    void dividerDraggedToZero();
    void missingToolbarImages();
    void everyControlHasAName();
    void iconKeepsItsMargins_data();
    void iconKeepsItsMargins();

private:
    // Makes one of the two panes the active one by clicking in it.
    void activate(Program &program, bool wordPane);
};

void TestMainWindow::init()
{
    // Each test starts with no file in the recent-file list. Through QSettings, which keeps
    // what it read of the file.
    QSettings("Local AppWizard-Generated Applications", "Vorbalin").remove("Recent File List");
    // Qt Test finds init() by name and runs this one, so the base class's set-up happens only
    // because it is called here.
    Fixture::init();
}

// Goes through a real click, so focus and the active view change by the same events as for a user.
// Callers that selected text beforehand expect the selection to outlast the click on the text
// pane: Cut must still be enabled afterwards.
void TestMainWindow::activate(Program &program, bool wordPane)
{
    // The cast gives both branches a common type; pointers to two unrelated widget classes could
    // not be mixed in one conditional expression.
    QWidget *target = wordPane ? static_cast<QWidget *>(program.frame()->wordPane()->wordField())
                               : program.pane();
    // With no position given, the click lands at the centre of the widget.
    QTest::mouseClick(target, Qt::LeftButton);
}

// Pins down the state of a start with no file: title, order of the views, focus, column width and
// bars.
void TestMainWindow::atStart()
{
    Program program({});
    CMainFrame *frame = program.frame();
    // QApplication::focusWidget() tells nothing useful until the window is active, and activation
    // arrives from the window system some time after show.
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QCOMPARE(frame->windowTitle(), QString("Untitled - Tallowmark"));
    // The order counts: the text pane is the first view of the document and the word-list pane the
    // second.
    const std::vector<View *> views = program.doc()->views();
    QCOMPARE(views.size(), size_t(2));
    QCOMPARE(views[0], static_cast<View *>(program.pane()));
    QCOMPARE(views[1], static_cast<View *>(frame->wordPane()));
    QCOMPARE(frame->activeView(), static_cast<View *>(program.pane()));
    QCOMPARE(QApplication::focusWidget(), program.pane());
    // 170 pixels, or what the form needs at this font: every control shows whole.
    CDict *words = frame->wordPane();
    QCOMPARE(frame->splitter()->sizes().first(), std::max(170, words->formWidth()));
    QVERIFY(!words->horizontalScrollBar()->isVisible());
    for (QWidget *control :
         std::initializer_list<QWidget *>{words->wordField(), words->listView(), words->addButton(),
                                          words->removeButton(), words->buildButton()})
        QVERIFY(words->viewport()->rect().contains(control->geometry()));
    QCOMPARE(frame->splitter()->handleWidth(), 7);
    QCOMPARE(frame->dockWidgetArea(frame->toolBar()), Qt::TopDockWidgetArea);
    QVERIFY(frame->toolBar()->isVisible());
    QVERIFY(frame->statusBar()->isVisible());
    QCOMPARE(frame->statusBar()->message(), QString("Ready"));
    QVERIFY(!frame->windowIcon().isNull());
}

// Takes the three ways a title changes in turn: a file given at start, a new document, and saving
// under another name.
void TestMainWindow::captionFollowsTheTitle()
{
    writeFile(path("notes.txt"), "notes");
    Program program({path("notes.txt")});
    QCOMPARE(program.frame()->windowTitle(), QString("notes.txt - Tallowmark"));
    program.frame()->routeCommand(ID_FILE_NEW);
    QCOMPARE(program.frame()->windowTitle(), QString("Untitled - Tallowmark"));
    // The answer must be queued before saveAs() asks for a file name.
    m_prompter->fileNames << path("saved.txt");
    program.doc()->saveAs();
    QCOMPARE(program.frame()->windowTitle(), QString("saved.txt - Tallowmark"));
}

// A command can have a handler and still be disabled: Undo with nothing to undo belongs to the
// text pane but is greyed, while with the word-list pane active it has no handler at all. The rows
// keep these two cases apart.
void TestMainWindow::routeFollowsTheActivePane_data()
{
    // The column type is int, and Qt Test refuses a streamed value of another type at run time,
    // hence the int() around the command identifiers.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("wordPane");
    QTest::addColumn<bool>("offered"); // a selection, an undo and the clipboard's text
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<bool>("enabled");
    const Handler text = Handler::TextPane, words = Handler::WordPane, doc = Handler::Document;
    const Handler frame = Handler::Frame, app = Handler::Application, none = Handler::None;
    // The first entry of the recent-file list. Its rows expect a handler and an enabled state
    // although init() has emptied the list.
    const int recent = ID_FILE_MRU_FILE1;
    // clang-format off
    QTest::newRow("Save List, text pane") << int(ID_FILE_SAVE) << false << false << doc << true;
    // The same command goes to another object than in the row above: the active pane gets the
    // first chance, and the word-list pane takes Save List for itself.
    QTest::newRow("Save List, word-list pane") << int(ID_FILE_SAVE) << true << false << words << true;
    QTest::newRow("Print, text pane") << int(ID_FILE_PRINT) << false << false << text << true;
    // Where the word-list pane is expected to have no handler, the row offers a selection, an undo
    // and clipboard text all the same. The result then comes from the active pane and not from a
    // lack of something to act on.
    QTest::newRow("Print, word-list pane") << int(ID_FILE_PRINT) << true << true << none << false;
    QTest::newRow("Undo, nothing to undo") << int(ID_EDIT_UNDO) << false << false << text << false;
    QTest::newRow("Undo, text typed") << int(ID_EDIT_UNDO) << false << true << text << true;
    QTest::newRow("Undo, word-list pane") << int(ID_EDIT_UNDO) << true << true << none << false;
    QTest::newRow("Cut, no selection") << int(ID_EDIT_CUT) << false << false << text << false;
    QTest::newRow("Cut, a selection") << int(ID_EDIT_CUT) << false << true << text << true;
    QTest::newRow("Cut, word-list pane") << int(ID_EDIT_CUT) << true << true << none << false;
    QTest::newRow("Copy, no selection") << int(ID_EDIT_COPY) << false << false << text << false;
    QTest::newRow("Copy, a selection") << int(ID_EDIT_COPY) << false << true << text << true;
    QTest::newRow("Copy, word-list pane") << int(ID_EDIT_COPY) << true << true << none << false;
    QTest::newRow("Paste, empty clipboard") << int(ID_EDIT_PASTE) << false << false << text << false;
    QTest::newRow("Paste, text on the clipboard") << int(ID_EDIT_PASTE) << false << true << text << true;
    QTest::newRow("Paste, word-list pane") << int(ID_EDIT_PASTE) << true << true << none << false;
    QTest::newRow("next pane, text pane") << int(ID_NEXT_PANE) << false << false << frame << true;
    QTest::newRow("next pane, word-list pane") << int(ID_NEXT_PANE) << true << false << frame << true;
    QTest::newRow("previous pane, text pane") << int(ID_PREV_PANE) << false << false << frame << true;
    QTest::newRow("previous pane, word-list pane") << int(ID_PREV_PANE) << true << false << frame << true;
    QTest::newRow("Toolbar, text pane") << int(ID_VIEW_TOOLBAR) << false << false << frame << true;
    QTest::newRow("Toolbar, word-list pane") << int(ID_VIEW_TOOLBAR) << true << false << frame << true;
    QTest::newRow("Status Bar, text pane") << int(ID_VIEW_STATUS_BAR) << false << false << frame << true;
    QTest::newRow("Status Bar, word-list pane") << int(ID_VIEW_STATUS_BAR) << true << false << frame << true;
    QTest::newRow("New, text pane") << int(ID_FILE_NEW) << false << false << app << true;
    QTest::newRow("New, word-list pane") << int(ID_FILE_NEW) << true << false << app << true;
    QTest::newRow("Open, text pane") << int(ID_FILE_OPEN) << false << false << app << true;
    QTest::newRow("Open, word-list pane") << int(ID_FILE_OPEN) << true << false << app << true;
    QTest::newRow("recent file, text pane") << recent << false << false << app << true;
    QTest::newRow("recent file, word-list pane") << recent << true << false << app << true;
    QTest::newRow("Exit, text pane") << int(ID_APP_EXIT) << false << false << app << true;
    QTest::newRow("Exit, word-list pane") << int(ID_APP_EXIT) << true << false << app << true;
    QTest::newRow("About, text pane") << int(ID_APP_ABOUT) << false << false << app << true;
    QTest::newRow("About, word-list pane") << int(ID_APP_ABOUT) << true << false << app << true;
    // clang-format on
}

// Prepares the text pane, activates the pane of the row, then asks the frame who handles the
// command and whether it is enabled.
void TestMainWindow::routeFollowsTheActivePane()
{
    QFETCH(int, command);
    QFETCH(bool, wordPane);
    QFETCH(bool, offered);
    QFETCH(Handler, handler);
    QFETCH(bool, enabled);
    Program program({});
    QVERIFY(QTest::qWaitForWindowActive(program.frame()));
    // One step for each thing offered: the typing gives an undo, Select All a selection, setText()
    // something to paste. The other branch leaves the clipboard alone, so its Paste row relies on
    // an empty one at the start of the test.
    if (offered) {
        QTest::keyClicks(program.pane(), "text");
        program.pane()->OnEditSelectAll();
        QApplication::clipboard()->setText("clip");
    } else {
        program.pane()->setTextBytes("loaded"); // nothing to undo
    }
    // Comes after the preparation, so that the pane under test is the last one made active.
    activate(program, wordPane);

    CMainFrame *frame = program.frame();
    // Converts the row's name to a pointer. Every enumerator needs an entry, since at() throws for
    // a missing one.
    const std::map<Handler, CommandTarget *> targets = {
        {Handler::None, nullptr},
        {Handler::TextPane, program.pane()},
        {Handler::WordPane, frame->wordPane()},
        {Handler::Document, program.doc()},
        {Handler::Frame, frame},
        {Handler::Application, &program.app},
    };
    QCOMPARE(frame->handlerOf(command), targets.at(handler));
    // Without a handler there may be no state to read, so the comparison counts an empty optional
    // as not enabled.
    const std::optional<CommandTarget::State> state = frame->routeState(command);
    QCOMPARE(state && state->enabled, enabled);
}

// Checks the buttons against the active pane, the selection and the clipboard, one change at a
// time.
void TestMainWindow::toolbarFollowsTheRoute()
{
    Program program({});
    QVERIFY(QTest::qWaitForWindowActive(program.frame()));
    CMainFrame *frame = program.frame();
    // Draws the bar as a string: + for an enabled button, - for a greyed one, | for a separator.
    // It calls OnIdle() first, because the test does not wait for the event loop to refresh the
    // buttons.
    const auto buttons = [&] {
        frame->OnIdle();
        QString states;
        for (QAction *action : frame->toolBar()->actions())
            states += action->isSeparator() ? '|' : action->isEnabled() ? '+' : '-';
        return states;
    };
    QCOMPARE(buttons(), QString("+++|---|+")); // New Open Save | Cut Copy Paste | About
    QTest::keyClicks(program.pane(), "text");
    program.pane()->OnEditSelectAll();
    // A selection turns on Cut and Copy, while Paste waits for text on the clipboard: hence ++- in
    // the middle group.
    QCOMPARE(buttons(), QString("+++|++-|+"));
    QApplication::clipboard()->setText("clip");
    QCOMPARE(buttons(), QString("+++|+++|+"));
    activate(program, true);
    // The selection and the clipboard text are still there, but the word-list pane handles none of
    // the three commands.
    QCOMPARE(buttons(), QString("+++|---|+"));
    activate(program, false);
    QCOMPARE(buttons(), QString("+++|+++|+"));
    // Typing over a selection leaves nothing selected, and the caret where it was typed.
    QTest::keyClick(program.pane(), Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home went to the start and dropped the selection; this selects the word "text" from
    // there, so the key typed below replaces a selection.
    QTest::keyClick(program.pane(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(buttons(), QString("+++|+++|+"));
    QTest::keyClick(program.pane(), Qt::Key_Q);
    // The typed letter used up the selection, so Cut and Copy go grey, and Paste stays on because
    // the clipboard was not touched.
    QCOMPARE(buttons(), QString("+++|--+|+"));

    QStringList tips;
    for (QAction *action : frame->toolBar()->actions()) {
        if (!action->isSeparator())
            tips << action->toolTip();
    }
    QCOMPARE(tips, QStringList({"New", "Open", "Save", "Cut", "Copy", "Paste", "About"}));
    // Separators count in actions(), but the first one is at index 3, so index 2 is still Save.
    QToolButton *save = frame->toolBar()->buttonFor(frame->toolBar()->actions().at(2));
    QCOMPARE(save->size(), QSize(23, 22));
}

// On a screen at twice the scale the pictures are drawn at twice the size, not blown up:
// they hold no colour that the small ones lack.
void TestMainWindow::sharpAtTwiceTheScale()
{
    Program program({});
    // Gathers the distinct pixel values, alpha included, so a half-transparent blend counts as a
    // colour of its own.
    const auto colours = [](const QPixmap &picture) {
        const QImage image = picture.toImage();
        QSet<QRgb> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found.insert(image.pixel(x, y));
        return found;
    };
    const QIcon open = program.frame()->toolBar()->actions().at(1)->icon();
    // Both calls ask for 16 by 15 logical pixels. At ratio 2.0 the same icon has to return 32 by
    // 30 device pixels.
    const QPixmap small = open.pixmap(QSize(16, 15), 1.0);
    const QPixmap sharp = open.pixmap(QSize(16, 15), 2.0);
    QCOMPARE(sharp.size(), QSize(32, 30));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    // A subset test: smooth scaling would mix neighbouring colours and add values that the small
    // picture lacks.
    QVERIFY(colours(small).contains(colours(sharp)));
    // Plain doubling of pixels adds no colours and would pass the test above. scaled() doubles in
    // just that way by default, so the sharp picture must differ from its result.
    QVERIFY(sharp.toImage() != small.toImage().scaled(32, 30)); // slopes are drawn anew

    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int size : {16, 32, 48, 64, 256})
        QVERIFY(sizes.contains(QSize(size, size)));
}

// Drawn for a light grey bar, the pictures keep their contrast on a dark one: the edge of
// each is light, and a greyed one is drawn well apart from the bar.
void TestMainWindow::picturesStandOutOnADarkBar()
{
    Program program({});
    const QPalette light = QApplication::palette();
    // The palette belongs to the whole application. The guard puts it back even when a failed
    // QVERIFY returns early, so later tests do not run in the dark.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
    QPalette dark = light;
    const QColor bar(0x30, 0x30, 0x30);
    dark.setColor(QPalette::Button, bar);
    dark.setColor(QPalette::Window, bar);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8b, 0x8e, 0x8f));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents(); // the change reaches the window as an event
    const QList<QAction *> buttons = program.frame()->toolBar()->actions();
    // Both modes are measured, since a greyed picture is drawn in other colours than a normal one.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        for (QAction *button : buttons) {
            if (button->isSeparator())
                continue;
            const QImage image = button->icon()
                                     .pixmap(QSize(16, 15), 1.0, mode)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            // Beside a clear pixel of the picture; at its border the halo has no room.
            const auto clear = [&](int x, int y) {
                // A position outside the picture counts as not clear, so a drawn pixel at the
                // border is no edge unless a transparent pixel inside the picture touches it.
                return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                       qAlpha(image.pixel(x, y)) == 0;
            };
            int edge = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // An edge pixel is one that is not fully transparent and has a fully
                    // transparent neighbour to the left, right, above or below; diagonals do not
                    // count.
                    const bool atEdge =
                        !clear(x, y) && qAlpha(image.pixel(x, y)) > 0 &&
                        (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1));
                    if (!atEdge)
                        continue;
                    ++edge;
                    // The bar's grey 0x30 has lightness 48, so an edge pixel needs at least 128 to
                    // be 80 apart. QColor drops the alpha of the pixel, so a faint pixel is judged
                    // by its stored colour.
                    const int apart = QColor(image.pixel(x, y)).lightness() - bar.lightness();
                    QVERIFY2(apart >= 80, qPrintable(QString("mode %1, %2 at %3,%4")
                                                         .arg(int(mode))
                                                         .arg(button->toolTip())
                                                         .arg(x)
                                                         .arg(y)));
                }
            }
            // A blank picture has no edge pixels and would pass the loop without one comparison.
            QVERIFY2(edge > 0, qPrintable(button->toolTip()));
        }
    }
}

// With two panes, next and previous both lead to the other one, so each key is pressed twice to go
// there and back.
void TestMainWindow::nextAndPreviousPane()
{
    Program program({});
    CMainFrame *frame = program.frame();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(program.pane(), Qt::Key_F6);
    QCOMPARE(frame->activeView(), static_cast<View *>(frame->wordPane()));
    // Focus goes to a control inside the word-list pane, which is why the next key press is sent
    // to the focus widget and not to the pane.
    QVERIFY(frame->wordPane()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(frame->activeView(), static_cast<View *>(program.pane()));
    QCOMPARE(QApplication::focusWidget(), program.pane());
    QTest::keyClick(program.pane(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(frame->activeView(), static_cast<View *>(frame->wordPane()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(frame->activeView(), static_cast<View *>(program.pane()));
}

// In the expected lists the asterisk comes and goes with the visibility of the bar, so the menu is
// checked together with the widget after each command.
void TestMainWindow::viewToggles()
{
    Program program({});
    CMainFrame *frame = program.frame();
    QMenu *view = menuNamed(frame, "&View");
    QCOMPARE(shownItems(view), QStringList({"*&Toolbar", "*&Status Bar"}));
    frame->routeCommand(ID_VIEW_TOOLBAR);
    QVERIFY(!frame->toolBar()->isVisible());
    QCOMPARE(shownItems(view), QStringList({"&Toolbar", "*&Status Bar"}));
    frame->routeCommand(ID_VIEW_STATUS_BAR);
    QVERIFY(!frame->statusBar()->isVisible());
    QCOMPARE(shownItems(view), QStringList({"&Toolbar", "&Status Bar"}));
    frame->routeCommand(ID_VIEW_TOOLBAR);
    frame->routeCommand(ID_VIEW_STATUS_BAR);
    QVERIFY(frame->toolBar()->isVisible());
    QVERIFY(frame->statusBar()->isVisible());
    QCOMPARE(shownItems(view), QStringList({"*&Toolbar", "*&Status Bar"}));
}

// Takes one bar through floating, narrowing, hiding, closing and docking. The steps build on each
// other: the position saved in the middle is compared twice, and the last part needs the bar
// docked again.
void TestMainWindow::floatingToolbar()
{
    Program program({});
    CMainFrame *frame = program.frame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    DockToolBar *bar = frame->toolBar();
    QWidget *gripper = bar->titleBarWidget();

    // A double-click on the gripper floats the bar, and docks it again; floating, it is a
    // window the window manager frames, its buttons in one row.
    QTest::mouseDClick(gripper, Qt::LeftButton, {}, QPoint(3, 5));
    QTRY_VERIFY(bar->isFloating());
    // A QDockWidget with a title bar widget of its own floats without a window frame by default,
    // so this checks that the bar has asked for one. The change follows the floating with a delay,
    // hence the retry.
    QTRY_VERIFY(!(bar->windowHandle()->flags() & Qt::FramelessWindowHint));
    QVERIFY(bar->windowHandle()->flags() & Qt::WindowCloseButtonHint);
    const QList<QAction *> items = bar->actions();
    // Equal y for the first and the last button means a single row; a larger y for the last one,
    // as tested further down, means that the buttons wrapped.
    QCOMPARE(bar->buttonFor(items.last())->y(), bar->buttonFor(items.first())->y());
    QVERIFY(bar->width() < frame->width() / 2);
    // Floating, it can be made narrow: the buttons go on in rows.
    bar->resize(2 * 23 + 20, 120);
    const QList<QAction *> actions = bar->actions();
    // The bar was asked to be 2 * 23 + 20 = 66 pixels wide, while seven buttons of 23 pixels need
    // 161, so the last one has to move to a lower row.
    QTRY_VERIFY(bar->buttonFor(actions.last())->y() > bar->buttonFor(actions.first())->y());
    // Hidden and shown again, it comes back where it was.
    bar->move(200, 150);
    // Read back and not taken as 200,150, since a window manager may place the window a little
    // differently.
    const QPoint where = bar->pos();
    frame->routeCommand(ID_VIEW_TOOLBAR);
    QVERIFY(!bar->isVisible());
    frame->routeCommand(ID_VIEW_TOOLBAR);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->pos(), where);
    // Its close box hides it, as View > Toolbar does.
    bar->close();
    QVERIFY(!bar->isVisible());
    QCOMPARE(shownItems(menuNamed(frame, "&View")), QStringList({"&Toolbar", "*&Status Bar"}));
    frame->routeCommand(ID_VIEW_TOOLBAR);
    // Closing the bar keeps its place too, not just hiding it by the command.
    QCOMPARE(bar->pos(), where);
    // A double-click between two buttons docks it again.
    const QRect save = bar->buttonFor(actions.at(2))->geometry();
    // The point is two pixels past the right edge of Save, at half its height, so it hits the area
    // behind the buttons and not a button.
    QTest::mouseDClick(bar->widget(), Qt::LeftButton, {},
                       QPoint(save.right() + 2, save.center().y()));
    QTRY_VERIFY(!bar->isFloating());
    QCOMPARE(frame->dockWidgetArea(bar), Qt::TopDockWidgetArea);
    // Back at the top the buttons stand in one row again; the narrow floating size must not carry
    // over.
    QCOMPARE(bar->buttonFor(actions.last())->y(), bar->buttonFor(actions.first())->y());
    // Docked at the side, the gripper stands above the column of buttons.
    frame->addDockWidget(Qt::LeftDockWidgetArea, bar);
    QTRY_VERIFY(bar->buttonFor(actions.last())->y() > bar->buttonFor(actions.first())->y());
    // Wider than tall means that the gripper has turned, and the next check places it wholly above
    // the buttons.
    QTRY_VERIFY(bar->titleBarWidget()->width() > bar->titleBarWidget()->height());
    QVERIFY(bar->titleBarWidget()->geometry().bottom() <= bar->widget()->geometry().top());
}

// Follows the message through menu items, separators, menu titles and toolbar buttons, and checks
// that it returns to "Ready" when the menu or button is left.
void TestMainWindow::statusBarTexts()
{
    Program program({});
    CMainFrame *frame = program.frame();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    StatusBar *status = frame->statusBar();
    QMenu *edit = menuNamed(frame, "&Edit");
    edit->popup(frame->mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QCOMPARE(status->message(), QString()); // the pointer still on the menu's title

    const QList<QAction *> items = edit->actions(); // Undo | Cut Copy Paste, all greyed
    QTest::mouseMove(edit, edit->actionGeometry(items[2]).center());
    QCOMPARE(status->message(), QString("Cut the selection and put it on the Clipboard"));
    QTest::mouseMove(edit, edit->actionGeometry(items[1]).center()); // the separator
    QCOMPARE(status->message(), QString());
    // Puts a text in the status bar first, so that the blank below comes from leaving the item and
    // not from the separator before.
    QTest::mouseMove(edit, edit->actionGeometry(items[2]).center());
    QTest::mouseMove(edit, QPoint(edit->width() / 2, -10)); // back on the menu's title
    QCOMPARE(status->message(), QString());
    QTest::mouseMove(edit, edit->actionGeometry(items[2]).center());
    // The braces matter: with QString() in their place the line would declare a function.
    QStatusTipEvent separator(QString{});
    QApplication::sendEvent(frame, &separator); // what Qt sends for a title
    QCOMPARE(status->message(), QString());
    edit->close();
    // An open menu blanks the message, and closing it brings the idle text back.
    QCOMPARE(status->message(), QString("Ready"));

    QMenu *file = menuNamed(frame, "&File");
    file->popup(frame->mapToGlobal(QPoint(10, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    QTest::mouseMove(file, file->actionGeometry(file->actions().first()).center());
    QCOMPARE(status->message(), QString("Create a new document"));
    const QList<QAction *> fileItems = file->actions();
    // The item has this text while no file is listed, which init() sees to. The iterator is
    // dereferenced at once, so the item must be in the menu.
    QAction *recent = *std::find_if(fileItems.begin(), fileItems.end(),
                                    [](QAction *item) { return item->text() == "Recent File"; });
    QTest::mouseMove(file, file->actionGeometry(recent).center()); // greyed, no file listed
    QCOMPARE(status->message(), QString("Open this document"));
    file->close();
    QCOMPARE(status->message(), QString("Ready"));

    QWidget *open = frame->toolBar()->buttonFor(frame->toolBar()->actions().at(1));
    // Enter and leave are sent straight to the button, so the result does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), open->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(open, &enter);
    QCOMPARE(status->message(), QString("Open an existing document"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(open, &leave);
    QCOMPARE(status->message(), QString("Ready"));
}

// Covers both ways in, typing and pasting, for both fields. Typing names the one character;
// pasting names the first that does not fit and counts them.
void TestMainWindow::refusedInputIsTold_data()
{
    QTest::addColumn<bool>("wordField");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told");
    const QString one =
        QString::fromUtf8("\"%1\" (%2) was not typed: Windows-1251 has no such character.");
    // %1 is the count although it stands last in the sentence. For the pasted "x中文y" the arguments
    // are 2, 中 and U+4E2D: two of the four characters do not fit, and the first is named.
    const QString more =
        QString::fromUtf8("Not inserted: \"%2\" (%3) is not in Windows-1251 (characters the text "
                          "holds that it lacks: %1).");
    // clang-format off
    QTest::newRow("typed into the text") << false << true << QString::fromUtf8("中") << one.arg(QString::fromUtf8("中"), "U+4E2D");
    QTest::newRow("pasted into the text") << false << false << QString::fromUtf8("x中文y") << more.arg("2", QString::fromUtf8("中"), "U+4E2D");
    // This character takes two UTF-16 units in a QString, yet it must be told as the single code
    // point U+1F600.
    QTest::newRow("beyond U+FFFF, typed into the text") << false << true << QString::fromUtf8("😀") << one.arg(QString::fromUtf8("😀"), "U+1F600");
    QTest::newRow("typed into the word field") << true << true << QString::fromUtf8("Ω") << one.arg(QString::fromUtf8("Ω"), "U+03A9");
    // One character out of five does not fit, and still nothing of "mega" may go in: a paste is
    // taken whole or not at all.
    QTest::newRow("pasted into the word field") << true << false << QString::fromUtf8("Ωmega") << more.arg("1", QString::fromUtf8("Ω"), "U+03A9");
    // clang-format on
}

// Input that the code page cannot hold goes in nowhere; the status bar says what and why.
void TestMainWindow::refusedInputIsTold()
{
    QFETCH(bool, wordField);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(QString, told);
    Program program({});
    CMainFrame *frame = program.frame();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QLineEdit *field = frame->wordPane()->wordField();
    QWidget *target = wordField ? static_cast<QWidget *>(field) : program.pane();
    target->setFocus();
    if (typed) {
        // The event carries the text itself, because these characters have no key code that
        // keyClicks() could press.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    } else {
        QApplication::clipboard()->setText(text);
        if (wordField)
            field->paste();
        else
            program.pane()->OnEditPaste();
    }
    QCOMPARE(frame->statusBar()->message(), told);
    // Both places are checked whichever was the target, so text that strays into the other one
    // fails as well. The Add button then stays disabled.
    QCOMPARE(field->text(), QString());
    QCOMPARE(program.doc()->text(), QByteArray());
    QVERIFY(!frame->wordPane()->addButton()->isEnabled());
}

void TestMainWindow::lockKeyIndicators()
{
    // Stands before the Program, so the window never reads the real keyboard and its lock keys.
    SetKeys keys;
    Program program({});
    CMainFrame *frame = program.frame();
    StatusBar *status = frame->statusBar();
    frame->OnIdle();
    QCOMPARE(status->indicatorTexts(), QStringList({"", "", ""}));
    // The list holds all labels of the bar, the message pane included; none of them may change its
    // width when an indicator comes or goes.
    const QList<QLabel *> panes = status->findChildren<QLabel *>();
    QList<int> widths;
    for (QLabel *pane : panes)
        widths << pane->width();
    keys.state.caps = true;
    frame->OnIdle();
    QCOMPARE(status->indicatorTexts(), QStringList({"CAP", "", ""}));
    // The fields are in the order caps, num, scroll, the same as that of the indicators.
    keys.state = {false, true, true};
    frame->OnIdle();
    QCOMPARE(status->indicatorTexts(), QStringList({"", "NUM", "SCRL"}));
    for (int i = 0; i < panes.size(); ++i)
        QCOMPARE(panes[i]->width(), widths[i]); // blank at the same width
}

void TestMainWindow::splitterKeepsTheWordListWidth()
{
    // The window's bars keep it wider than the column: the split is tried on its own.
    PaneSplitter splitter(170);
    // The splitter becomes the parent of the widgets added and deletes them with itself.
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    for (int i = 0; i < 2; ++i)
        splitter.widget(i)->setMinimumSize(0, 0);
    splitter.resize(800, 300);
    splitter.show();
    // The divider takes 7 pixels, so 800 splits into 170 and 623.
    QTRY_COMPARE(splitter.sizes(), QList<int>({170, 800 - 7 - 170}));
    splitter.resize(150, 300);
    // 150 less the divider leaves 143, all of it for the first pane.
    QTRY_COMPARE(splitter.sizes(), QList<int>({143, 0})); // the text pane has no width left
    splitter.resize(700, 300);
    // The preferred 170 must come through the squeeze to 143: widening gives 170 and 523, not a
    // share in proportion.
    QTRY_COMPARE(splitter.sizes(), QList<int>({170, 700 - 7 - 170}));
}

// Narrower than the word-list column: the text pane has no width left, and the bars are cut
// off; none of them holds the window wide.
void TestMainWindow::narrowWindow()
{
    Program program({});
    CMainFrame *frame = program.frame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    frame->resize(150, 400);
    // A bar with a larger minimum width would keep the window wider than the 150 asked for.
    QTRY_COMPARE(frame->width(), 150);
    QTRY_COMPARE(frame->textPane()->width(), 0);
    frame->resize(900, 400);
    // Widened again, the column has the same width as at the start, as atStart() expects it.
    QTRY_COMPARE(frame->wordPane()->width(), std::max(170, frame->wordPane()->formWidth()));
}

// A right click on the menu bar or the toolbar opens nothing; Qt's own menu would offer a
// blank item that hides the toolbar.
void TestMainWindow::noMenuOfTheBars()
{
    Program program({});
    CMainFrame *frame = program.frame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QStringList opened;
    for (QWidget *bar :
         {static_cast<QWidget *>(frame->menuBar()), static_cast<QWidget *>(frame->toolBar())}) {
        // Queued before the event is sent, because a menu run with exec() would block inside
        // sendEvent(). The timer then fires in the menu's own event loop, notes the bar and closes
        // the menu.
        QTimer::singleShot(0, [&] { // a menu, if one opened, would wait here for the user
            if (QWidget *popup = QApplication::activePopupWidget()) {
                opened << bar->metaObject()->className();
                popup->close();
            }
        });
        const QPoint at(2, 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &click);
        // Lets the timer fire within this round of the loop: its lambda refers to the loop
        // variable, which is gone afterwards.
        QTest::qWait(10);
    }
    QCOMPARE(opened, QStringList());
    // Every window of the program carries its icon, message boxes too.
    QMessageBox box;
    // Equal cache keys mean the box shows the very icon of the application and not a copy that
    // looks alike.
    QCOMPARE(box.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    // Two null icons would have equal keys as well, so the comparison above says something only
    // together with this line.
    QVERIFY(!QApplication::windowIcon().isNull());
}

void TestMainWindow::dividerDraggedToZero()
{
    Program program({});
    CMainFrame *frame = program.frame();
    frame->resize(800, 500);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    PaneSplitter *splitter = frame->splitter();
    // Handle 1 lies between the two panes; QSplitter keeps a handle 0 too, but never shows it.
    QSplitterHandle *divider = splitter->handle(1);
    QTest::mousePress(divider, Qt::LeftButton, {}, QPoint(3, 10));
    // Positions are relative to the divider, so -400 is far beyond the left edge of the window and
    // the column ends at width 0.
    QTest::mouseMove(divider, QPoint(-400, 10));
    QTest::mouseRelease(divider, Qt::LeftButton, {}, QPoint(-400, 10));
    QTRY_COMPARE(splitter->sizes().first(), 0);
    QVERIFY(frame->wordPane()->parent() != nullptr); // still there, with its contents
    // The divider now lies at the left edge and must still be there to grab. Pulling it from 3 to
    // 200 moves it by about 197 pixels, well over the 100 asked for below.
    QTest::mousePress(splitter->handle(1), Qt::LeftButton, {}, QPoint(3, 10));
    QTest::mouseMove(splitter->handle(1), QPoint(200, 10));
    QTest::mouseRelease(splitter->handle(1), Qt::LeftButton, {}, QPoint(200, 10));
    QTRY_VERIFY(splitter->sizes().first() > 100);
}

// What a screen reader says of each control: the toolbar's pictures by their tooltips, the
// panes and the word field by a name of their own.
void TestMainWindow::everyControlHasAName()
{
    Program program({});
    CMainFrame *frame = program.frame();
    QStringList names;
    for (QToolButton *button : frame->toolBar()->findChildren<QToolButton *>()) {
        // Tool buttons that stand for no action are passed over; the names compared are those of
        // the commands.
        if (button->defaultAction() != nullptr)
            names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    }
    QCOMPARE(names, QStringList({"New", "Open", "Save", "Cut", "Copy", "Paste", "About"}));
    CDict *words = frame->wordPane();
    const auto nameOf = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(nameOf(program.pane()), QString("Text"));
    QCOMPARE(nameOf(words->wordField()), QString("Word"));
    QCOMPARE(nameOf(words->listView()), QString("Word list"));
    QCOMPARE(nameOf(words->buildButton()), QString("Build List"));
    // Whatever a user can reach has a name: all but the layout's own boxes, which no key or
    // reader stops at, the split and its handles, and what is hidden.
    QStringList unnamed;
    // A std::function and not auto, because the lambda calls itself for the children.
    std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *control) {
        // Returning here leaves out the whole branch below a hidden control, not just the control.
        if (control->state().invisible)
            return;
        const QObject *object = control->object();
        // Compares the exact class name, so a class derived from QWidget is not taken for a layout
        // box and needs a name.
        const bool box =
            object != nullptr && QByteArray(object->metaObject()->className()) == "QWidget";
        const QAccessible::Role role = control->role();
        // A skipped control is only excused from having a name; its children are still visited
        // below.
        const bool skipped = box || role == QAccessible::Grip || role == QAccessible::Splitter;
        // An accessible item need not have a QObject behind it, so the class name falls back to a
        // question mark.
        if (!skipped && control->text(QAccessible::Name).isEmpty())
            unnamed << QString(object != nullptr ? object->metaObject()->className() : "?");
        for (int i = 0; i < control->childCount(); ++i) {
            if (QAccessibleInterface *child = control->child(i))
                visit(child);
        }
    };
    visit(QAccessible::queryAccessibleInterface(frame));
    QCOMPARE(unnamed.join(","), QString());
    const QStringList indicators = {"Caps Lock", "Num Lock", "Scroll Lock"};
    QStringList indicatorNames;
    for (QLabel *label : frame->statusBar()->findChildren<QLabel *>())
        indicatorNames << nameOf(label);
    // The message pane is the first label in the bar; mid(1) drops it and leaves the three
    // indicators.
    QCOMPARE(indicatorNames.mid(1), indicators); // after the message pane
}

void TestMainWindow::iconKeepsItsMargins_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("scalable"); // the installed drawing, as an icon theme renders it
    // Takes the sizes from AppIcon itself, so a size added there is tested without a change here.
    for (int size : AppIcon::sizes)
        QTest::addRow("%d px", size) << size << false;
    QTest::newRow("the scalable drawing at 256 px") << 256 << true;
}

// Nothing of the drawing is cut at the edge: it keeps a margin of a thirty-second of the
// icon's size all round, at least a pixel.
void TestMainWindow::iconKeepsItsMargins()
{
    QFETCH(int, size);
    QFETCH(bool, scalable);
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and stray pixels would count as part of the drawing.
    image.fill(Qt::transparent);
    if (scalable) {
        QSvgRenderer drawing(QStringLiteral(SCALABLE_ICON));
        QVERIFY(drawing.isValid());
        // The painter ends with this block, so the drawing is finished before the pixels are read.
        QPainter painter(&image);
        drawing.render(&painter);
    } else {
        image = AppIcon::pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Grows from a null rectangle to the bounding box of all pixels that are not fully
    // transparent, faint ones included.
    QRect drawn;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    // A size of 256 gives a margin of 8, 64 gives 2, and 16 would give 0 by division, so it is
    // raised to 1.
    const int margin = std::max(1, size / 32);
    // At 256 the drawing has to fit in the 240 by 240 square that starts at 8,8. An empty picture
    // fails too, since contains() is false for a null rectangle.
    QVERIFY2(QRect(0, 0, size, size).adjusted(margin, margin, -margin, -margin).contains(drawn),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(drawn.width())
                            .arg(drawn.height())));
}

// Without its toolbar pictures a frame cannot be made; create() then returns null, and opening a
// document through the template fails with a message.
void TestMainWindow::missingToolbarImages()
{
    CVorbalinApp app({});
    CVorbalinDoc doc;
    QCOMPARE(CMainFrame::create(doc, app, ":/no-such-strip.xpm"), nullptr);
    // The template gets one function to make the document and one to make its frame. The second
    // refers to app, which therefore has to outlive the template.
    DocTemplate docTemplate([] { return std::make_unique<CVorbalinDoc>(); },
                            [&app](Document &document) {
                                return CMainFrame::create(document, app, ":/no-such-strip.xpm");
                            });
    // A null file name asks for a new, empty document, so this is the failure that the message
    // below speaks of.
    QCOMPARE(docTemplate.openDocumentFile(QString()), nullptr);
    // Exactly one message: the direct call of create() above returned null without telling the
    // user anything.
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Failed to create empty document."});
}

// Written out in place of QTEST_MAIN because the settings object has to exist before QApplication.
// Destruction runs in reverse, so it also outlasts the test object and the application.
int main(int argc, char **argv)
{
    const OwnSettings settings;
    QApplication application(argc, argv);
    TestMainWindow test;
    // The result is the number of failed tests, so the exit code is 0 when all have passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
