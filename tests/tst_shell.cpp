/*
 * Runs the program inside the test process: a test builds a Program from command-line arguments,
 * sends it keys, menu commands or drag events, and compares what the window, document, files and
 * stored settings then hold. The fixture's prompter stands in for the dialogs, so file names and
 * answers are queued before the command that asks, and the questions are read back afterwards; a
 * file dialog with no name queued counts as cancelled. The tests share one settings file, which is
 * removed before each of them. A popup menu or modal box blocks its caller, so the code that
 * inspects one is put on a timer first.
 */
#include "BackupCopy.h"
#include "CDict.h"
#include "CMainFrame.h"
#include "CVorbalinApp.h"
#include "CVorbalinDoc.h"
#include "CVorbalinView.h"
#include "CodePageText.h"
#include "CommandIds.h"
#include "DocTemplate.h"
#include "DockToolBar.h"
#include "FileFixtures.h"
#include "FileName.h"
#include "Fixture.h"
#include "OwnSettings.h"
#include "Program.h"
#include "ProgramTranslation.h"
#include "StatusBar.h"
#include "WordList.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <map>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points to a local of main(), which sets it before any test runs and outlives them all; not owned
// here.
const OwnSettings *ownSettings = nullptr;

// The four ways of leaving a changed document that must each ask the save question first.
enum class Way { New, Open, RecentFile, Close };

QString settingsFile()
{
    return ownSettings->file("Local AppWizard-Generated Applications/Vorbalin.conf");
}

// Gives the stored list as "File1=/folder/name" strings, so one comparison covers the numbering,
// the order and the paths. Without a stored list the result is empty.
QStringList storedFiles()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup("Recent File List");
    QStringList files;
    for (const QString &key : settings.childKeys())
        files << key + "=" + settings.value(key).toString();
    return files;
}

} // namespace

// Needed for the data columns of saveQuestion(), which carry both types.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Prompter::Answer)

class TestShell : public Fixture
{
    Q_OBJECT

private slots:
    void init();

    void startsWithANewDocument();
    void backupCopyLeftBehindIsTold();
    void utf8TextGivesAUtf8List();
    void interfaceInTheUsersLanguage_data();
    void interfaceInTheUsersLanguage();
    void translatedTitleIsAWholeFileName_data();
    void translatedTitleIsAWholeFileName();
    void droppedFileIsRefused_data();
    void droppedFileIsRefused();
    void menuBar();
    void editKeys_data();
    void editKeys();
    void keysReachTheRouteFromALineEdit();
    void wordFieldMenuSaysTheKeysThatWork();
    void commandsFollowTheActivePane_data();
    void commandsFollowTheActivePane();
    void listQuestionOnClose();
    void recentFilesInTheFileMenu();
    void recentFileThatIsGone();
    void goneRecentFileAfterSavingUnderANewName();
    void commandLineNameThatIsNotUtf8();
    void openingTheOpenFileLoadsNothing();
    void openDialog();
    void startUpWithAMissingFile();
    void windowThatCannotBeMade();
    void startUpWithARelativeName();
    void printSwitch_data();
    void printSwitch();
    void printSwitchWithAMissingFile_data();
    void printSwitchWithAMissingFile();
    void printSwitchWithoutAPrinter();
    void saveQuestion_data();
    void saveQuestion();
    void aboutBox();

private:
};

// QTest calls this before each test and each data row. It takes the place of the fixture's own
// init(), which therefore has to be called from here.
void TestShell::init()
{
    // Recent files stored by an earlier test would otherwise turn up in the menu and shift the
    // entry numbers that later tests use.
    QFile::remove(settingsFile());
    Fixture::init();
}

void TestShell::startsWithANewDocument()
{
    Program program({});
    QVERIFY(program.started);
    QVERIFY(program.frame()->isVisible());
    QCOMPARE(program.frame()->windowTitle(), QString("Untitled - Tallowmark"));
    // The window has a word pane as well: the text pane has to be both the active one and the
    // first of the document's views.
    QCOMPARE(program.frame()->activeView(), program.pane());
    QCOMPARE(program.doc()->views().front(), program.pane());
    QCOMPARE(program.pane()->textBytes(), QByteArray());
    // The application's name is not the one shown in the window title; the two are checked apart,
    // so a change to one must not drag the other along.
    QCOMPARE(QCoreApplication::applicationName(), QString("Vorbalin"));
}

// A save that a kill interrupted while it wrote in place left the old text in a copy: the
// next start says where.
void TestShell::backupCopyLeftBehindIsTold()
{
    writeFile(path("notes.txt"), "old notes");
    // A copy made by this process would not count as left behind. The child makes one and ends, so
    // its maker is gone by the time leftovers() looks.
    const pid_t saver = ::fork(); // a process that ends with its copy still there
    if (saver == 0) {
        const int fd = ::open(QFile::encodeName(path("notes.txt")).constData(), O_RDONLY);
        // The result of make() is a temporary that lives until the whole expression ends, and
        // _exit() never returns from it. So no destructor runs and the copy stays, as after a
        // kill. The exit status tells the parent whether there was a copy at all.
        _exit(std::holds_alternative<BackupCopy>(
                  BackupCopy::make(fd, path("notes.txt").toStdString()))
                  ? 0
                  : 1);
    }
    int status = -1;
    // Waiting makes sure that the copy is complete and the child has ended before the search.
    QCOMPARE(::waitpid(saver, &status, 0), saver);
    QCOMPARE(status, 0);
    const std::vector<BackupCopy::Leftover> left = BackupCopy::leftovers().copies;
    QCOMPARE(left.size(), size_t(1));
    const QString copy = QString::fromStdString(left.front().copy);
    // Runs on a failed comparison too. A copy left here would be told again at the start of later
    // Programs and spoil the tests that expect no message.
    const auto remove = qScopeGuard([&] {
        QFile::remove(copy);
        QFile::remove(copy + ".origin");
    });
    QCOMPARE(contents(copy), QByteArray("old notes"));

    Program program({});
    QVERIFY(program.started);
    QCOMPARE(m_prompter->messageTexts(),
             QStringList{"A save that wrote over " + path("notes.txt") +
                         " was interrupted. Its old content is kept in " + copy + "."});
    // Reading first() is in order here: the comparison above has shown that there is exactly one
    // message.
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Exclamation);
}

// The same Russian text in UTF-8 and in Windows-1251 gives the same list, each in the form of
// its text; a UTF-8 list merges back to the same entries.
void TestShell::utf8TextGivesAUtf8List()
{
    const QString russian =
        QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                          "\xD0\xBC\xD0\xB8\xD1\x80! \xD0\xAD\xD1\x82\xD0\xBE "
                          "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBA\xD0\xB0. "
                          "\xD0\x81\xD0\xB6 \xD0\xB8 \xD1\x91\xD0\xB6\xD0\xB8\xD0\xBA.\r\n");
    writeFile(path("utf8.txt"), russian.toUtf8());
    // Converted from the same string, so the two files differ in nothing but their encoding.
    writeFile(path("cp1251.txt"), QByteArray::fromStdString(CodePage::fromUnicode(russian)));
    QMap<QString, QByteArray> lists;
    for (const QString name : {"cp1251", "utf8"}) {
        Program program({path(name + ".txt")});
        QVERIFY(program.started);
        CDict *words = program.frame()->wordPane();
        words->buildButton()->click();
        // Differs from the text's name in the case of the suffix alone. On a file system that
        // tells case apart this is a second file, and the text stays as it was.
        m_prompter->fileNames << path(name + ".TXT");
        QVERIFY(words->OnSaveList());
        lists[name] = contents(path(name + ".TXT"));
        // Emptied so that the merge below has to bring back each entry from the file. The entries
        // move up as the first one goes, so index 0 is right until none is left.
        while (words->list().count() > 0)
            words->list().remove(0);
        m_prompter->fileNames << path(name + ".TXT");
        QVERIFY(words->OnMergeList());
        m_prompter->fileNames << path(name + "-again.TXT");
        QVERIFY(words->OnSaveList());
        // Saving what was merged must give the same bytes, which shows that reading the list loses
        // neither entries, order nor encoding.
        QCOMPARE(contents(path(name + "-again.TXT")), lists[name]);
    }
    // An entry ends in CR LF, so the count of these pairs is the count of entries: seven different
    // words.
    QCOMPARE(lists["cp1251"].count("\r\n"), 7); // привет мир это проверка ёж и ёжик
    // Comparing the converted bytes demands the same order too, not just the same words.
    QCOMPARE(lists["utf8"].toStdString(), CodePage::toUtf8(lists["cp1251"].toStdString()));
    // Neither the saves nor the merges had anything to tell the user, in either encoding.
    QVERIFY(m_prompter->messages.isEmpty());
}

void TestShell::interfaceInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("message"); // %1 is the missing file's path
    QTest::addColumn<QString>("no");      // Qt's own button
    // clang-format off
    QTest::newRow("Russian") << "ru_RU" << QStringList{"&Файл", "&Правка", "&Вид", "&Справка"} << QString::fromUtf8("%1 не найден.") << QString::fromUtf8("&Нет");
    QTest::newRow("C") << "C" << QStringList{"&File", "&Edit", "&View", "&Help"} << "%1 was not found." << "&No";
    // clang-format on
}

// Menus, messages and Qt's own buttons speak the user's language; English without one.
void TestShell::interfaceInTheUsersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, menus);
    QFETCH(QString, message);
    QFETCH(QString, no);
    // install() reports whether it put a translation in place, which it must not do for "C".
    QCOMPARE(ProgramTranslation::install({locale.toStdString()}), locale != "C");
    // Declared before the program, so it runs after the program's end, on a failed check as well.
    // Without it, later tests would meet Russian menus and messages.
    const auto restore = qScopeGuard([] { ProgramTranslation::install({}); });
    Program program({});
    QStringList titles;
    for (QAction *menu : program.frame()->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, menus);
    // Opening a file that was never written is a simple way to make the program show a message
    // with a path in it.
    QVERIFY(!program.doc()->openDocument(path("missing.txt")));
    QCOMPARE(m_prompter->messageTexts(), QStringList{message.arg(path("missing.txt"))});
    // Asks for a text that belongs to Qt itself: the row passes only if Qt's own translation is
    // loaded along with the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), no);
}

void TestShell::translatedTitleIsAWholeFileName_data()
{
    QTest::addColumn<QString>("language");
    // The folder is built into the test, and its files make the rows, so a new translation is
    // tested without a change here.
    const QDir folder(QStringLiteral(TRANSLATION_SOURCES));
    // Takes the language from the file name: "vorbalin_ru.ts" becomes "ru.ts" after the first
    // underscore and "ru" before the dot. An underscore in the language stays, so
    // "vorbalin_pt_BR.ts" gives "pt_BR".
    for (const QString &file : folder.entryList({"vorbalin_*.ts"}))
        QTest::newRow(qPrintable(file)) << file.section('_', 1).section('.', 0, 0);
}

// A new document proposes its title as the file's name, cut before the first character that
// would make an unlikely one of it: no translation's title is cut.
void TestShell::translatedTitleIsAWholeFileName()
{
    QFETCH(QString, language);
    QVERIFY(ProgramTranslation::install({language.toStdString()}));
    const auto restore = qScopeGuard([] { ProgramTranslation::install({}); });
    Program program({});
    // No name is queued, so the save comes to nothing, but the prompter has recorded what the
    // dialog was asked to propose.
    QVERIFY(!program.doc()->save()); // the dialog cancelled
    const QString title = program.doc()->title();
    // If the title were still the English one, the comparison below would say nothing about the
    // translation.
    QVERIFY2(title != "Untitled", qPrintable(title));
    QCOMPARE(m_prompter->fileDialogs.last().proposedName, title + ".txt");
}

void TestShell::droppedFileIsRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("withText"); // the names as text too, as file managers give them
    // clang-format off
    QTest::newRow("on the text pane") << "pane" << true;
    QTest::newRow("on the text pane, names alone") << "pane" << false;
    QTest::newRow("on the word list") << "list" << true;
    QTest::newRow("on the word field") << "field" << true;
    QTest::newRow("on the toolbar") << "toolbar" << true;
    QTest::newRow("on the status bar") << "status" << true;
    // clang-format on
}

// A file manager's drop opens nothing and puts none of its names anywhere: the drag is
// refused over every part of the window, so the cursor says no.
void TestShell::droppedFileIsRefused()
{
    QFETCH(QString, target);
    QFETCH(bool, withText);
    writeFile(path("notes.txt"), "dropped text");
    writeFile(path("text.txt"), "own text");
    Program program({path("text.txt")});
    QMimeData data;
    // Two names, as when several files are dragged at once; the second was never written.
    data.setUrls({QUrl::fromLocalFile(path("notes.txt")), QUrl::fromLocalFile(path("other"))});
    // A text pane or line edit would gladly take plain text, so a drop that also carries the name
    // as text is the harder case to refuse.
    if (withText)
        data.setText(data.urls().first().toString());
    CDict *words = program.frame()->wordPane();
    // The text pane and the list are scroll areas, whose viewport is the widget under the cursor,
    // so the events go there. A target name not in the map makes at() throw.
    const std::map<QString, QWidget *> targets = {
        {"pane", program.pane()->viewport()},
        {"list", words->listView()->viewport()},
        {"field", words->wordField()},
        {"toolbar", program.frame()->toolBar()},
        {"status", program.frame()->statusBar()},
    };
    QWidget *widget = targets.at(target);
    const QPoint at(5, 5);
    // Enter, move and drop are sent in the order of a real drag. The drop is sent although the
    // enter was refused, so the handling of the drop itself is tested too.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QVERIFY(!enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QVERIFY(!move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    QVERIFY(!drop.isAccepted());
    // From here on the program must look as if nothing had happened: its text, the word field, the
    // title and the recent files are each compared with their state before the drag.
    QCOMPARE(program.doc()->text(), QByteArray("own text"));
    QCOMPARE(words->wordField()->text(), QString());
    QCOMPARE(program.frame()->windowTitle(), QString("text.txt - Tallowmark"));
    // The file from the command line is still on top; opening the dropped one would have pushed it
    // down.
    QCOMPARE(program.app.recentFiles().path(0), path("text.txt"));
    QVERIFY(m_prompter->messages.isEmpty());
}

void TestShell::menuBar()
{
    Program program({});
    QStringList menus;
    for (QAction *action : program.frame()->menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&View", "&Help"}));
    // In these strings an empty item is a separator, the part after the tab is the key, and a
    // leading "-" marks an item that is not available, such as the placeholder for an empty recent
    // file list.
    QCOMPARE(shownItems(menuNamed(program.frame(), "&File")),
             QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save List\tCtrl+S", "",
                          "-Recent File", "", "E&xit"}));
    // Nothing is typed, selected or on the clipboard, so the whole menu is unavailable.
    QCOMPARE(
        shownItems(menuNamed(program.frame(), "&Edit")),
        QStringList({"-&Undo\tCtrl+Z", "", "-Cu&t\tCtrl+X", "-&Copy\tCtrl+C", "-&Paste\tCtrl+V"}));
    QCOMPARE(shownItems(menuNamed(program.frame(), "&Help")), QStringList({"&About Vorbalin..."}));
    QCOMPARE(menuNamed(program.frame(), "&View")->actions().size(), 2);
}

void TestShell::editKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("available"); // "abc" typed and selected, "clip" on the clipboard
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("clipboard");
    // Typed variables, because the column holds Qt::KeyboardModifiers and a bare enum value would
    // reach it as another type.
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
    const int backspace = Qt::Key_Backspace, del = Qt::Key_Delete, ins = Qt::Key_Insert;
    // clang-format off
    QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z) << ctrl << true << QByteArray() << "clip";
    // One undo takes back all three typed letters, so the pane ends up empty.
    QTest::newRow("Alt+Backspace undoes") << backspace << alt << true << QByteArray() << "clip";
    QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << ctrl << true << QByteArray() << "abc";
    QTest::newRow("Shift+Delete cuts") << del << shift << true << QByteArray() << "abc";
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << ctrl << true << QByteArray("abc") << "abc";
    QTest::newRow("Ctrl+Insert copies") << ins << ctrl << true << QByteArray("abc") << "abc";
    // The paste replaces the selected "abc", so "clip" is all that remains.
    QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V) << ctrl << true << QByteArray("clip") << "clip";
    QTest::newRow("Shift+Insert pastes") << ins << shift << true << QByteArray("clip") << "clip";
    // The rows with nothing available count on an empty clipboard at the start: they expect it
    // empty at the end and put nothing on it themselves.
    QTest::newRow("Ctrl+Z, nothing to undo") << int(Qt::Key_Z) << ctrl << false << QByteArray("text") << "";
    QTest::newRow("Alt+Backspace, nothing to undo") << backspace << alt << false << QByteArray("text") << "";
    QTest::newRow("Ctrl+X, no selection") << int(Qt::Key_X) << ctrl << false << QByteArray("text") << "";
    QTest::newRow("Shift+Delete, no selection") << del << shift << false << QByteArray("text") << "";
    QTest::newRow("Ctrl+C, no selection") << int(Qt::Key_C) << ctrl << false << QByteArray("text") << "";
    QTest::newRow("Ctrl+Insert, no selection") << ins << ctrl << false << QByteArray("text") << "";
    QTest::newRow("Ctrl+V, empty clipboard") << int(Qt::Key_V) << ctrl << false << QByteArray("text") << "";
    QTest::newRow("Shift+Insert, empty clipboard") << ins << shift << false << QByteArray("text") << "";
    // clang-format on
}

// The window's keys run their commands when they are available, and do nothing otherwise.
void TestShell::editKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, available);
    QFETCH(QByteArray, text);
    QFETCH(QString, clipboard);
    writeFile(path("text.txt"), "text");
    Program program({path("text.txt")});
    if (available) {
        // Empties the loaded file's text, so that "abc" is all there is to select, cut or undo.
        program.pane()->setTextBytes(QByteArray());
        QTest::keyClicks(program.pane(), "abc");
        QTest::keyClick(program.pane(), Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText("clip");
    }
    QTest::keyClick(program.pane(), Qt::Key(key), modifiers);
    QCOMPARE(program.pane()->textBytes(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // Shows that the key was not typed into the text or counted as an edit either.
    if (!available)
        QVERIFY(!program.doc()->isModified());
}

// The window takes the edit keys before the word field sees them: its own menu names none of
// them, its items work, and the keys it names do work there.
void TestShell::wordFieldMenuSaysTheKeysThatWork()
{
    Program program({});
    QLineEdit *field = program.frame()->wordPane()->wordField();
    // With the focus here the word field would be the natural taker of the keys, which is the case
    // under test.
    field->setFocus();
    QTest::keyClicks(field, "ab");
    QApplication::clipboard()->setText("clip");
    QStringList items;
    // Queued before the menu is asked for: the menu holds up the signal's handler until it closes,
    // and the timer fires while it is open.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Closes the menu however the function ends. A failed QVERIFY returns from this function
        // alone, and a menu left open would keep the test waiting.
        const auto close = qScopeGuard([menu] { menu->close(); });
        const QList<QAction *> actions = menu->actions();
        for (QAction *item : actions)
            items << item->text();
        // Found by its exact text, without a tab and key: the item is expected to name none.
        const auto paste = std::find_if(actions.begin(), actions.end(),
                                        [](QAction *item) { return item->text() == "&Paste"; });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
    });
    // Returns after the menu has closed, so items is filled by the next lines.
    emit field->customContextMenuRequested(QPoint(5, 5));
    // The key for redo differs between platforms, so the expected text comes from Qt rather than
    // from a literal.
    const QString redo = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
    QCOMPARE(items, QStringList({"&Undo", "&Redo\t" + redo, "", "Cu&t", "&Copy", "&Paste", "Delete",
                                 "", "Select All\tCtrl+A"}));
    // "ab" was typed and the menu's Paste added "clip" at the cursor, so the item worked on the
    // field.
    QCOMPARE(field->text(), QString("abclip"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QString("abclip"));
    // All of "abclip" is selected at this point; had the field taken the key, its text would now
    // be "clip".
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); // taken by the window: nothing
    QCOMPARE(field->text(), QString("abclip"));
}

void TestShell::keysReachTheRouteFromALineEdit()
{
    Program program({});
    // A line edit on a toolbar belongs to neither pane, so the text pane stays the active one and
    // the target of the commands.
    auto *bar = program.frame()->addToolBar("field");
    auto *field = new QLineEdit("field text", bar);
    bar->addWidget(field);
    // With all of it selected, a paste into the field would replace "field text" and a copy would
    // put it on the clipboard, so either slip would show.
    field->selectAll();
    QApplication::clipboard()->setText("clip");

    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); // the text pane pastes
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field->text(), QString("field text"));
    // One "clip" from each of the two paste keys.
    QCOMPARE(program.pane()->textBytes(), QByteArray("clipclip"));
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier); // the pane has no selection
    // Still the old content: the copy went to the pane, which had nothing selected, and not to the
    // field's selected text.
    QCOMPARE(QApplication::clipboard()->text(), QString("clip"));
}

void TestShell::commandsFollowTheActivePane_data()
{
    QTest::addColumn<bool>("wordPane");
    QTest::addColumn<QStringList>("saveFilters");
    // Whether the edit and print commands are available, which they are for the text pane alone.
    QTest::addColumn<bool>("editing");
    // clang-format off
    QTest::newRow("text pane active") << false << QStringList({"Text Files (*.txt)", "All Files (*.*)"}) << true;
    QTest::newRow("word-list pane active") << true << QStringList({"Text List File (*.TXT)"}) << false;
    // clang-format on
}

void TestShell::commandsFollowTheActivePane()
{
    QFETCH(bool, wordPane);
    QFETCH(QStringList, saveFilters);
    QFETCH(bool, editing);
    Program program({});
    // Clicks move the keyboard focus reliably only once the window is active, and the active pane
    // follows from that.
    QVERIFY(QTest::qWaitForWindowActive(program.frame()));
    QTest::keyClicks(program.pane(), "text");
    // Text, selection and clipboard are all there before the pane is chosen, so an unavailable
    // command is due to the active pane and not to a lack of something to work on.
    program.pane()->OnEditSelectAll();
    QApplication::clipboard()->setText("clip");
    // The two panes' widgets have different types, and the conditional needs one type for both.
    QWidget *focus = wordPane ? static_cast<QWidget *>(program.frame()->wordPane()->wordField())
                              : program.pane();
    QTest::mouseClick(focus, Qt::LeftButton);
    QCOMPARE(program.frame()->activeView(), wordPane
                                                ? static_cast<View *>(program.frame()->wordPane())
                                                : static_cast<View *>(program.pane()));

    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompter->fileDialogs.size(), 1);
    // The filters show which save was run: the text's dialog offers two, the list's just one. No
    // name is queued, so nothing is written.
    QCOMPARE(m_prompter->fileDialogs.first().filters, saveFilters);
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_prompter->printDialogs, editing ? 1 : 0);
    const QStringList edit = shownItems(menuNamed(program.frame(), "&Edit"));
    // The first item is Undo, and the typed text gives it something to undo, so it is marked with
    // "-" just when the word pane is active.
    QCOMPARE(edit.first().startsWith("-"), !editing);
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
    // "clip" alone shows that the paste replaced the selected "text" and so that the click had not
    // dropped the selection.
    QCOMPARE(program.pane()->textBytes(), editing ? QByteArray("clip") : QByteArray("text"));
    if (wordPane)
        QCOMPARE(program.frame()->wordPane()->wordField()->text(), QString());
}

void TestShell::listQuestionOnClose()
{
    Program program({});
    QTest::keyClicks(program.pane(), "words");
    // Taken in the order of the questions: the text is given up first, then Cancel at the list
    // stops the close.
    m_prompter->answers << Prompter::Answer::No << Prompter::Answer::Cancel;
    program.frame()->wordPane()->OnBuildList();
    // One Cancel is enough to keep the window open, even after the first question was answered.
    QVERIFY(!program.frame()->close());
    QCOMPARE(m_prompter->messageTexts(),
             QStringList({"Save changes to Untitled?", "Save changes to the word list?"}));
    QVERIFY(program.frame()->isVisible());
}

void TestShell::recentFilesInTheFileMenu()
{
    // The ampersand marks an access key in a menu, so the name has to appear with it doubled:
    // "R&D.txt" is shown as "R&&D.txt".
    writeFile(path("R&D.txt"), "r");
    writeFile(path("b.txt"), "b");
    Program program({});
    // The names are expected without their folder below, and the scratch folder is made the
    // current one for that.
    QDir::setCurrent(scratchFolder());
    // The two commands take the names in this order, so "R&D.txt", opened last, becomes entry 1.
    m_prompter->fileNames << path("b.txt") << path("R&D.txt");
    program.frame()->routeCommand(ID_FILE_OPEN);
    program.frame()->routeCommand(ID_FILE_OPEN);
    QCOMPARE(program.frame()->windowTitle(), QString("R&D.txt - Tallowmark"));
    QCOMPARE(shownItems(menuNamed(program.frame(), "&File")),
             QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save List\tCtrl+S", "",
                          "&1 R&&D.txt", "&2 b.txt", "", "E&xit"}));
    for (QAction *item : menuNamed(program.frame(), "&File")->actions()) {
        if (item->text().startsWith("&1"))
            QCOMPARE(item->statusTip(), QString("Open this document"));
    }
    // The second entry opens its file and goes to the top.
    program.frame()->routeCommand(ID_FILE_MRU_FILE1 + 1);
    QCOMPARE(program.doc()->pathName(), path("b.txt"));
    QCOMPARE(program.app.recentFiles().path(0), path("b.txt"));
}

void TestShell::recentFileThatIsGone()
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        writeFile(path(name), name);
    Program program({});
    // Opened as a, b, c, the files stand in the list as c, b, a; index 1 is therefore b.txt, the
    // one removed next.
    for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
        m_prompter->fileNames << path(name);
        program.frame()->routeCommand(ID_FILE_OPEN);
    }
    QFile::remove(path("b.txt"));
    program.frame()->routeCommand(ID_FILE_MRU_FILE1 + 1);
    QCOMPARE(m_prompter->messageTexts(), QStringList{path("b.txt") + " was not found."});
    QCOMPARE(program.app.recentFiles().count(), 2);
    // The entry below the lost one has moved up, from index 2 to 1.
    QCOMPARE(program.app.recentFiles().path(1), path("a.txt"));
    // Ends the program's work so that its list is stored before the settings are read.
    program.app.shutDown();
    QCOMPARE(storedFiles(), QStringList({"File1=" + path("c.txt"), "File2=" + path("a.txt")}));
}

// The name as main() hands it on: its bytes, which Qt's own reading would have changed.
// The save question puts the saved file at the top: the entry that goes is the file that
// failed, wherever it stands by then.
void TestShell::goneRecentFileAfterSavingUnderANewName()
{
    // The order of opening makes the list a, b, c, with c.txt at index 2.
    for (const char *name : {"c.txt", "b.txt", "a.txt"}) {
        writeFile(path(name), name);
        m_prompter->fileNames << path(name);
    }
    Program program({});
    for (int i = 0; i < 3; ++i)
        program.frame()->routeCommand(ID_FILE_OPEN);
    program.frame()->routeCommand(ID_FILE_NEW);
    QTest::keyClicks(program.pane(), "unsaved");
    QFile::remove(path("c.txt"));
    // Yes saves a document that has no name yet, so a file name is queued along with the answer.
    m_prompter->answers << Prompter::Answer::Yes;
    m_prompter->fileNames << path("new.txt");
    // Index 2 is c.txt when the command starts. Saving new.txt during the question makes the list
    // new, a, b, c, and index 2 is then b.txt. Removing by the old index would lose b.txt, so the
    // failed file has to be found by its name.
    program.frame()->routeCommand(ID_FILE_MRU_FILE1 + 2);
    QCOMPARE(m_prompter->messageTexts(),
             QStringList({"Save changes to Untitled?", path("c.txt") + " was not found."}));
    QCOMPARE(contents(path("new.txt")), QByteArray("unsaved"));
    const RecentFileList &files = program.app.recentFiles();
    QCOMPARE(files.count(), 3);
    QCOMPARE(QStringList({files.path(0), files.path(1), files.path(2)}),
             QStringList({path("new.txt"), path("a.txt"), path("b.txt")}));
}

void TestShell::commandLineNameThatIsNotUtf8()
{
    writeFile(path("a.txt"), "a");
    // Joined as bytes, since a detour through QString would not keep them. The file is also
    // written with system calls for that reason.
    const QByteArray native = QFile::encodeName(scratchFolder()) + "/\xe4\xee\xec.txt";
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0644);
    QCOMPARE(::write(fd, "home", 4), ssize_t(4));
    ::close(fd);
    const auto remove = qScopeGuard([&] { ::unlink(native.constData()); }); // Qt cannot
    {
        // The program lives in a block of its own: its end stores the recent files, which are read
        // after the block.
        Program program({FileName::fromNative(native)});
        QVERIFY(program.started);
        QCOMPARE(program.doc()->text(), QByteArray("home"));
        // The bytes that are not UTF-8 appear in the title as hexadecimal escapes, so the user can
        // still tell which file is open.
        QCOMPARE(program.frame()->windowTitle(), QString("\\xE4\\xEE\\xEC.txt - Tallowmark"));
        // The settings could not give the name back: it stays out of the list.
        QCOMPARE(program.app.recentFiles().count(), 0);
        m_prompter->fileNames << path("a.txt");
        program.frame()->routeCommand(ID_FILE_OPEN);
        // The ordinary name enters the list although the other file was kept out of it.
        QCOMPARE(program.app.recentFiles().count(), 1);
    }
    QCOMPARE(storedFiles(), QStringList{"File1=" + path("a.txt")});
}

void TestShell::openingTheOpenFileLoadsNothing()
{
    writeFile(path("text.txt"), "text");
    Program program({path("text.txt")});
    QTest::keyClicks(program.pane(), "typed ");
    m_prompter->fileNames << path("text.txt");
    program.frame()->routeCommand(ID_FILE_OPEN);
    // The cursor stands at the start of a loaded text, so "typed " comes first. A reload would
    // have left "text" alone.
    QCOMPARE(program.pane()->textBytes(), QByteArray("typed text"));
    QVERIFY(program.doc()->isModified());
    QVERIFY(m_prompter->messages.isEmpty()); // not even the save question
}

void TestShell::openDialog()
{
    Program program({});
    // With no name queued the dialog is cancelled, and what it was asked to show stays recorded.
    program.frame()->routeCommand(ID_FILE_OPEN);
    QCOMPARE(m_prompter->fileDialogs.size(), 1);
    const Prompter::FileDialog &dialog = m_prompter->fileDialogs.first();
    QCOMPARE(dialog.mode, Prompter::FileDialog::Mode::Open);
    QCOMPARE(dialog.title, QString("Open"));
    QCOMPARE(dialog.proposedName, QString());
    QCOMPARE(dialog.filters, QStringList({"Text Files (*.txt)", "All Files (*.*)"}));
    QCOMPARE(dialog.defaultSuffix, QString("txt"));
    QCOMPARE(program.frame()->windowTitle(), QString("Untitled - Tallowmark")); // cancelled
}

void TestShell::startUpWithAMissingFile()
{
    {
        // The block ends the settings object, which writes the entry out before the program starts
        // and reads it.
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue("Recent File List/File1", "/kept/one.txt");
    }
    Program program({path("missing.txt")});
    QVERIFY(!program.started);
    QCOMPARE(program.app.startUpStatus(), 1);
    QCOMPARE(m_prompter->messageTexts(), QStringList{path("missing.txt") + " was not found."});
    // The failed start must be over before a window exists, so there is no frame to look at.
    QCOMPARE(program.frame(), nullptr); // no window was ever shown
    // The stored list survives as it was: the missing file is not added, and the failed start does
    // not empty the list.
    QCOMPARE(storedFiles(), QStringList{"File1=/kept/one.txt"});
}

void TestShell::windowThatCannotBeMade()
{
    // The document can be made but the frame factory gives a null pointer, which the template has
    // to take as a failure.
    DocTemplate docTemplate([] { return std::make_unique<CVorbalinDoc>(); },
                            [](Document &) { return std::unique_ptr<FrameWindow>(); });
    // An empty name asks for a new document, so the message speaks of an empty document.
    QCOMPARE(docTemplate.openDocumentFile(QString()), nullptr);
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Failed to create empty document."});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Exclamation);
    // The document made before the window failed must not stay behind in the template.
    QCOMPARE(docTemplate.document(), nullptr);
}

void TestShell::startUpWithARelativeName()
{
    writeFile(path("notes.txt"), "notes");
    QDir::setCurrent(scratchFolder());
    // Only the first name is opened: second.txt was never written, and yet the start succeeds.
    Program program({"notes.txt", "second.txt"});
    QVERIFY(program.started);
    QCOMPARE(program.frame()->windowTitle(), QString("notes.txt - Tallowmark"));
    QCOMPARE(program.doc()->text(), QByteArray("notes"));
    program.app.shutDown();
    // Stored with its full path, so the entry still leads to the file when the program starts in
    // another folder.
    QCOMPARE(storedFiles(), QStringList{"File1=" + path("notes.txt")});
}

void TestShell::printSwitch_data()
{
    QTest::addColumn<QByteArray>("name");
    // The recent file list after printing, with %1 for the file's full name; empty for the name
    // that settings cannot give back.
    QTest::addColumn<QStringList>("stored");
    // clang-format off
    QTest::newRow("UTF-8 name") << QByteArray("notes.txt") << QStringList{"File1=%1"};
    QTest::newRow("Windows-1251 name") << QByteArray("\xe4\xee\xec.txt") << QStringList{};
    // clang-format on
}

void TestShell::printSwitch()
{
    QFETCH(QByteArray, name);
    QFETCH(QStringList, stored);
    const QByteArray native = QFile::encodeName(scratchFolder()) + '/' + name;
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0644);
    // The length is that of "printed line", the text looked for in the PDF below.
    QCOMPARE(::write(fd, "printed line", 12), ssize_t(12));
    ::close(fd);
    const auto remove = qScopeGuard([&] { ::unlink(native.constData()); });
    const QString file = FileName::fromNative(native);
    // Gives the prompter a file to print into in place of a printer; without it, printing fails as
    // in printSwitchWithoutAPrinter().
    m_prompter->pdfPath = path("out.pdf");
    Program program({"/p", file});
    QVERIFY(!program.started); // the program ends once the file is printed
    QCOMPARE(program.app.startUpStatus(), 0);
    // Asked once, and with an empty name, since /p names no printer; /pt does.
    QCOMPARE(m_prompter->printersAsked, QStringList{QString()});
    QVERIFY(m_prompter->messages.isEmpty());
    QProcess text;
    // Needs the pdftotext program on the machine that runs the tests. If it cannot be started, the
    // output is empty and the comparison fails.
    text.start("pdftotext", {path("out.pdf"), "-"});
    text.waitForFinished();
    // trimmed() drops the line end and the form feed that pdftotext puts after the page.
    QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).trimmed(), QString("printed line"));
    // The printed file has entered the recent files, although no window was shown for it. In the
    // row with an empty list there is no %1 to replace.
    QCOMPARE(storedFiles(), stored.replaceInStrings("%1", file));
}

void TestShell::printSwitchWithAMissingFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1 stands for the test's folder
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("a missing file") << QStringList{"/pt", "%1/missing.txt", "Office"} << "%1/missing.txt was not found.";
    QTest::newRow("no file named") << QStringList{"/p"} << "No file was named to print.";
    // clang-format on
}

void TestShell::printSwitchWithAMissingFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    m_prompter->pdfPath = path("out.pdf");
    // The folder has no closing slash here, as the rows put their own between %1 and the name.
    const QString folder = QFileInfo(path("out.pdf")).absolutePath();
    Program program(arguments.replaceInStrings("%1", folder));
    QVERIFY(!program.started);
    QCOMPARE(program.app.startUpStatus(), 1);
    // The row without %1 keeps its message as it is, since arg() then has no place to fill.
    QCOMPARE(m_prompter->messageTexts(), QStringList{message.arg(folder)});
    // The file is looked at first: nobody is asked for a printer when there is nothing to print.
    QVERIFY(m_prompter->printersAsked.isEmpty());
    QVERIFY(!QFile::exists(path("out.pdf")));
}

void TestShell::printSwitchWithoutAPrinter()
{
    writeFile(path("notes.txt"), "notes");
    Program program({"/pt", path("notes.txt"), "Office"}); // no PDF target: no such printer
    QVERIFY(!program.started);
    QCOMPARE(program.app.startUpStatus(), 1);
    // The printer named after the file was asked for, so the start got past the file and failed at
    // the printer.
    QCOMPARE(m_prompter->printersAsked, QStringList{"Office"});
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Could not start print job."});
}

void TestShell::saveQuestion_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    for (const auto &[way, name] :
         {std::pair{Way::New, "New"}, std::pair{Way::Open, "Open"},
          std::pair{Way::RecentFile, "recent file"}, std::pair{Way::Close, "close"}}) {
        // The four ways and three answers make twelve rows. Yes saves and goes on, No goes on
        // without saving, and Cancel does neither.
        QTest::addRow("%s, Yes", name) << way << Prompter::Answer::Yes << true << true;
        QTest::addRow("%s, No", name) << way << Prompter::Answer::No << true << false;
        QTest::addRow("%s, Cancel", name) << way << Prompter::Answer::Cancel << false << false;
    }
}

void TestShell::saveQuestion()
{
    QFETCH(Way, way);
    QFETCH(Prompter::Answer, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    writeFile(path("text.txt"), "text");
    writeFile(path("other.txt"), "other");
    // other.txt is opened first and text.txt after it, which puts other.txt at index 1 of the
    // recent files for the RecentFile way.
    Program program({path("other.txt")});
    QVERIFY(program.doc()->openDocument(path("text.txt")));
    QTest::keyClicks(program.pane(), "typed ");
    m_prompter->answers << answer;
    // Meant for the Open way. text.txt has a name already, so answering Yes calls for no file
    // dialog that could take this one.
    m_prompter->fileNames << path("other.txt");

    switch (way) {
    case Way::New:
        program.frame()->routeCommand(ID_FILE_NEW);
        break;
    case Way::Open:
        program.frame()->routeCommand(ID_FILE_OPEN);
        break;
    case Way::RecentFile:
        program.frame()->routeCommand(ID_FILE_MRU_FILE1 + 1); // other.txt
        break;
    case Way::Close:
        // close() reports whether the window was really closed, so Cancel has to give false.
        QCOMPARE(program.frame()->close(), goesOn);
        break;
    }
    QCOMPARE(m_prompter->messages.size(), 1);
    QCOMPARE(m_prompter->messages.first().text, QString("Save changes to text.txt?"));
    QCOMPARE(contents(path("text.txt")), saved ? QByteArray("typed text") : QByteArray("text"));
    // After a close there may be no pane to ask. Otherwise the typed text is still there exactly
    // when the command was cancelled: New leaves an empty pane, and the other two load "other".
    if (way != Way::Close)
        QCOMPARE(program.pane()->textBytes() == "typed text", !goesOn);
}

void TestShell::aboutBox()
{
    Program program({});
    QString caption;
    QStringList texts;
    bool okIsDefault = false;
    bool okHasFocus = false;
    // Queued before the command, because the box is modal and routeCommand() returns only after it
    // has been closed.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        for (QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
        auto *ok = box->findChild<QPushButton *>();
        okIsDefault = ok->isDefault() && ok->text() == "OK";
        // hasFocus() is true only in an active window. Where the window is not active,
        // focusWidget() names the widget that would get the focus.
        okHasFocus = ok->hasFocus() || box->focusWidget() == ok;
        // Escape has to close the box, or the command below would not return.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    program.frame()->routeCommand(ID_APP_ABOUT);
    // The variables were filled while the box was open; these checks run once it is gone.
    QCOMPARE(caption, QString("About Quillhorn"));
    QVERIFY(texts.contains("Quillhorn Version 1.0"));
    QVERIFY(okIsDefault);
    QVERIFY(okHasFocus);
}

int main(int argc, char **argv)
{
    const OwnSettings settings;
    // Set before qExec(), because init() asks for the settings file ahead of the first test. The
    // object was made before the application and outlives it.
    ownSettings = &settings;
    QApplication application(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
