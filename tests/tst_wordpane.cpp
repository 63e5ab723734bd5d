/*
 * Drives the word list pane and the text pane with the clicks, keys, pastes and wheel turns a user
 * would make, then checks the entries, buttons, focus, painting, dialogs and files that result.
 * For each table row init() builds a new document with both panes in one window and cleanup()
 * destroys them, so no entries carry over. Most commands that open a dialog are answered by
 * m_prompter: a test queues file names and answers before the command, then reads the recorded
 * messages and dialogs. Real menus and the real save dialog block their caller, so a zero timer
 * started beforehand acts inside them.
 */
#include "CDict.h"
#include "CVorbalinDoc.h"
#include "CVorbalinView.h"
#include "CodePageText.h"
#include "Entries.h"
#include "FileFixtures.h"
#include "Fixture.h"
#include "ListBuilder.h"
#include "OwnEntries.h"
#include "PoolThreads.h"
#include "PreparedList.h"
#include "TinyDisk.h"
#include "WordList.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QWheelEvent>

#include <map>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The document with both its panes, side by side in a window of their own.
struct Panes
{
    // Both views join the document before newDocument(), so each is there when the first document
    // is set up. The splitter is shown and made the active window because the focus checks depend
    // on it; init() then waits until it really is active.
    Panes()
    {
        doc.addView(text);
        doc.addView(words);
        // The splitter becomes the parent of both views and deletes them with itself. The text and
        // words pointers below own nothing and must not be deleted by a test.
        splitter.addWidget(words);
        splitter.addWidget(text);
        splitter.resize(600, 400);
        splitter.show();
        QApplication::setActiveWindow(&splitter);
        doc.newDocument();
    }

    // Members are destroyed in reverse order, so the splitter and the two views it owns go first
    // and the document is still alive while they are destroyed. Moving this below the splitter
    // would turn that round.
    CVorbalinDoc doc;
    QSplitter splitter;
    CVorbalinView *text = new CVorbalinView;
    CDict *words = new CDict;
};

// The inner call passes what entries() returns, not a WordList, so it picks another overload and
// does not call itself.
Entries entriesOf(const WordList &list)
{
    return entriesOf(list.entries());
}

// Counts the events of one kind that reach an object.
class EventCounter : public QObject
{
public:
    // Counting begins at construction and is never reset. A test therefore makes the counter once
    // the first painting is over, and makes another one if it needs a count from zero.
    EventCounter(QObject *target, QEvent::Type type) : m_type(type)
    {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        // False lets the event go on to its target, so the widget still paints as usual and is
        // only watched.
        return false;
    }

private:
    QEvent::Type m_type;
};

} // namespace

// QTest calls init() and cleanup() around every row a _data slot adds, not once per test function,
// so each row starts from empty panes and a row can be added or moved without affecting its
// neighbours.
class TestWordPane : public Fixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enabledStates_data();
    void enabledStates();
    void focusReturnsToTheLastControl();
    void tabGoesRoundTheForm_data();
    void tabGoesRoundTheForm();
    void smallPaneScrollsTheForm();
    void addAsTyped_data();
    void addAsTyped();
    void wordFieldTakesOnlyWhatTheCodePageHolds_data();
    void wordFieldTakesOnlyWhatTheCodePageHolds();
    void emptyListShowsWhereTheFocusIs();
    void pasteKeepsOneLine_data();
    void pasteKeepsOneLine();
    void removeTakesTheSelectedEntry();
    void selectionFollowsItsEntryAcrossABuild();
    void enterInTheWordFieldPressesNothing();
    void buildListReadsTheTextCopy();
    void buildListOfAFullPaneOnThreads();
    void buildListMadeAheadIsTheBuildOfTheTextShown();
    void aWholeChangeLaysTheListOutAtOnce();
    void focusLeavingAPaneLeavesItsScrollBarAlone_data();
    void focusLeavingAPaneLeavesItsScrollBarAlone();
    void anAddPaintsTheScrollBarOnlyWhenItsSliderMoves_data();
    void anAddPaintsTheScrollBarOnlyWhenItsSliderMoves();
    void keysAndClicksReachTheEntriesInSight();
    void saveList_data();
    void saveList();
    void saveListDialog();
    void realSaveListDialogTakesThePatternAsAFilter();
    void cancelledSaveWritesNothing();
    void listFileThatCannotBeCreated_data();
    void listFileThatCannotBeCreated();
    void fullDiskKeepsTheOldList();
    void smallListOnAFullDisk_data();
    void smallListOnAFullDisk();
    void mergeList_data();
    void mergeList();
    void mergeListThatCannotBeRead_data();
    void mergeListThatCannotBeRead();
    void mergeListWithALineNoEntryCanBe_data();
    void mergeListWithALineNoEntryCanBe();
    void mergeListFromAPipeWithoutWriter();
    void mergeThatRunsOutOfMemory();
    void savedListMergesBackToTheSameBytes();
    void listMenu_data();
    void listMenu();
    void listMenuFromTheKeyboard();
    void deleteRemovesTheSelectedEntry();
    void closeQuestion_data();
    void closeQuestion();

private:
    // Not a slot, since QTest would run a private slot as a test of its own.
    void step(const QString &what);

    // Held by pointer so that the panes can be made and destroyed for each row, while the test
    // object itself lives through the whole run.
    std::unique_ptr<Panes> m_panes;
};

void TestWordPane::init()
{
    // The fixture comes up before the panes, and cleanup() takes the two down in the opposite
    // order.
    Fixture::init();
    m_panes = std::make_unique<Panes>();
    // QApplication::focusWidget() names a widget only while its window is active, and the system
    // may activate a window some time after it is shown. Without this wait the focus tests would
    // depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(&m_panes->splitter));
}

void TestWordPane::cleanup()
{
    // The panes go while the fixture is still up, so nothing in the views or the document outlives
    // what Fixture::cleanup() takes away.
    m_panes.reset();
    Fixture::cleanup();
}

// One thing a user does, as a row of the table names it.
void TestWordPane::step(const QString &what)
{
    CDict *words = m_panes->words;
    if (what == "click the field") {
        QTest::mouseClick(words->wordField(), Qt::LeftButton);
    } else if (what.startsWith("type ")) {
        // mid(5) drops the five characters of "type " with its space, so "type Hello" types
        // "Hello".
        QTest::keyClicks(words->wordField(), what.mid(5));
    } else if (what == "backspace") {
        QTest::keyClick(words->wordField(), Qt::Key_Backspace);
    } else if (what == "click the list") {
        // Five pixels in from the corner lies in the first row if the list has one, so this click
        // selects entry 0 as well as moving the focus. In an empty list it moves only the focus.
        QTest::mouseClick(words->listView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (what == "tab to the list") {
        // Tab gives the list the focus without selecting an entry, which a click would do. The
        // rows that need Remove enabled with nothing selected rely on that difference.
        words->wordField()->setFocus();
        QTest::keyClick(words->wordField(), Qt::Key_Tab);
    } else if (what == "click Add") {
        QTest::mouseClick(words->addButton(), Qt::LeftButton);
    } else if (what == "click Remove") {
        QTest::mouseClick(words->removeButton(), Qt::LeftButton);
    } else if (what == "click Build List") {
        QTest::mouseClick(words->buildButton(), Qt::LeftButton);
    } else if (what == "write in the text pane") {
        QTest::keyClicks(m_panes->text, "alpha beta ");
    } else if (what == "new document") {
        m_panes->doc.newDocument();
    } else {
        // QFAIL returns from step() alone. The test is recorded as failed, but the caller carries
        // on with its next step.
        QFAIL(qPrintable("no such step: " + what));
    }
}

// The rows fix when the two buttons change. Text in the field, typed or found there when the field
// gets the focus, enables Add; a list with entries getting the focus enables Remove, selected
// entry or not. Pressing either button disables it again, whether or not it changed the list.
void TestWordPane::enabledStates_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<Entries>("entries");
    const Entries none;
    // clang-format off
    QTest::newRow("at start") << QStringList{} << false << false << none;
    QTest::newRow("empty field gets the focus") << QStringList{"click the field"} << false << false << none;
    QTest::newRow("typing a letter") << QStringList{"click the field", "type a"} << true << false << none;
    QTest::newRow("deleting it again") << QStringList{"click the field", "type a", "backspace"} << false << false << none;
    QTest::newRow("Add with text") << QStringList{"click the field", "type Hello", "click Add"} << false << false << Entries{"Hello"};
    // The first Add disabled the button although "Hello" stayed in the field. Coming back to the
    // field enables it again, and the click on the list in between has enabled Remove.
    QTest::newRow("the field gets the focus again") << QStringList{"click the field", "type Hello", "click Add", "click the list", "click the field"} << true << true << Entries{"Hello"};
    QTest::newRow("a second Add refuses the word") << QStringList{"click the field", "type Hello", "click Add", "click the list", "click the field", "click Add"} << false << true << Entries{"Hello"};
    QTest::newRow("empty list gets the focus") << QStringList{"click the list"} << false << false << none;
    QTest::newRow("Build List leaves Remove alone") << QStringList{"write in the text pane", "click Build List"} << false << false << Entries{"alpha", "beta"};
    QTest::newRow("the filled list gets the focus by Tab") << QStringList{"write in the text pane", "click Build List", "tab to the list"} << false << true << Entries{"alpha", "beta"};
    // Remove is enabled by the focus alone, so it can be pressed with no entry selected. It then
    // takes nothing away but still becomes disabled.
    QTest::newRow("Remove with nothing selected") << QStringList{"write in the text pane", "click Build List", "tab to the list", "click Remove"} << false << false << Entries{"alpha", "beta"};
    QTest::newRow("Remove with an entry clicked") << QStringList{"write in the text pane", "click Build List", "click the list", "click Remove"} << false << false << Entries{"beta"};
    // A new document resets the buttons and leaves the entries, which belong to the list and not
    // to the text.
    QTest::newRow("a new document disables both") << QStringList{"write in the text pane", "click Build List", "click the list", "click the field", "type x", "new document"} << false << false << Entries{"alpha", "beta"};
    // clang-format on
}

void TestWordPane::enabledStates()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, add);
    QFETCH(bool, remove);
    QFETCH(Entries, entries);
    for (const QString &what : steps)
        step(what);
    CDict *words = m_panes->words;
    QCOMPARE(words->addButton()->isEnabled(), add);
    QCOMPARE(words->removeButton()->isEnabled(), remove);
    QVERIFY(words->buildButton()->isEnabled());
    QCOMPARE(entriesOf(words->list()), entries);
}

// Focus given to the pane as a whole is handed on to the control inside that had it last. The text
// pane takes the focus in between each time, so that the pane really receives it anew.
void TestWordPane::focusReturnsToTheLastControl()
{
    CDict *words = m_panes->words;
    m_panes->text->setFocus();
    words->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), words->wordField()); // the first control at first
    step("click the list");
    m_panes->text->setFocus();
    words->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), words->listView());
}

// Field and list are both empty in these rows, so Add and Remove stay disabled and Tab steps over
// them. The ring is then field, list, Build List and back to the field, and Shift runs it the
// other way.
void TestWordPane::tabGoesRoundTheForm_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    // clang-format off
    QTest::newRow("field to list") << "field" << false << "list";
    QTest::newRow("list to Build List, past disabled buttons") << "list" << false << "Build List";
    QTest::newRow("Build List round to the field") << "Build List" << false << "field";
    QTest::newRow("field back round to Build List") << "field" << true << "Build List";
    QTest::newRow("Build List back to the list") << "Build List" << true << "list";
    // clang-format on
}

// The keys stay in the form: the text pane is reached by F6 or a click only.
void TestWordPane::tabGoesRoundTheForm()
{
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    CDict *words = m_panes->words;
    const std::map<QString, QWidget *> controls = {{"field", words->wordField()},
                                                   {"list", words->listView()},
                                                   {"Build List", words->buildButton()}};
    // at() throws for a name that is not in the map, so a misspelt row ends with an exception,
    // where operator[] would quietly add a null widget.
    controls.at(from)->setFocus();
    QTest::keyClick(controls.at(from), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), controls.at(to));
}

void TestWordPane::smallPaneScrollsTheForm()
{
    CDict *words = m_panes->words;
    const QSize form = words->widget()->size();
    const QSize list = words->listView()->size();
    // The sizes are read before the window shrinks, because the form must keep them and let the
    // pane scroll over it. A form that shrank with the pane would need no scroll bars.
    m_panes->splitter.setSizes({60, 540});
    m_panes->splitter.resize(600, 80);
    QTRY_VERIFY(words->horizontalScrollBar()->maximum() > 0);
    QVERIFY(words->verticalScrollBar()->maximum() > 0);
    QCOMPARE(words->widget()->size(), form); // the controls keep their sizes
    QCOMPARE(words->listView()->size(), list);
    // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user, which
    // scrolls down. The pane must scroll for it although the form, not the pane itself, lies under
    // the mouse.
    QWheelEvent wheel(QPointF(5, 5), words->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(words->viewport(), &wheel);
    QVERIFY(words->verticalScrollBar()->value() > 0);
}

void TestWordPane::addAsTyped_data()
{
    QTest::addColumn<Entries>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Entries>("after");
    // clang-format off
    QTest::newRow("capital kept") << Entries{} << "Hello" << Entries{"Hello"};
    QTest::newRow("space kept") << Entries{} << "good day" << Entries{"good day"};
    // In Windows-1251 the four characters become the bytes A8 E6 2D 32. The dash also ends the hex
    // escape in the literal: a digit or a letter from a to f in its place would be read as part of
    // \xE6.
    QTest::newRow("Cyrillic, digits and a dash kept") << Entries{"abc"} << QString::fromUtf8("Ёж-2") << Entries{"abc", "\xA8\xE6-2"};
    // "he" begins "hello", so the list stays as it is, and so it does for "HEL" in the next row
    // because case does not count. A longer word such as "hello there" would go in beside the
    // entry.
    QTest::newRow("beginning of an entry refused") << Entries{"hello"} << "he" << Entries{"hello"};
    QTest::newRow("refused without regard to case") << Entries{"hello"} << "HEL" << Entries{"hello"};
    QTest::newRow("sorted in") << Entries{"apple", "cherry"} << "Banana" << Entries{"apple", "Banana", "cherry"};
    // clang-format on
}

void TestWordPane::addAsTyped()
{
    QFETCH(Entries, before);
    QFETCH(QString, typed);
    QFETCH(Entries, after);
    CDict *words = m_panes->words;
    // insert() puts the entries straight into the model without the add rule, so a row can start
    // from the exact list it names.
    for (const std::string &entry : before)
        words->list().insert(entry);
    words->wordField()->setFocus();
    words->wordField()->setText(typed); // keyClicks cannot type Cyrillic
    QVERIFY(words->addButton()->isEnabled());
    QTest::mouseClick(words->addButton(), Qt::LeftButton);
    QCOMPARE(entriesOf(words->list()), after);
    QCOMPARE(words->wordField()->text(), typed); // the field keeps its text
    // Add is disabled after a refusal too, so the state of the button does not tell whether the
    // word went in; only the entries do.
    QVERIFY(!words->addButton()->isEnabled());
}

void TestWordPane::wordFieldTakesOnlyWhatTheCodePageHolds_data()
{
    QTest::addColumn<QString>("way"); // typed, pasted or an input method's
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("told");
    // clang-format off
    QTest::newRow("typed, lacked") << "typed" << QString::fromUtf8("Ω") << "me" << true;
    QTest::newRow("typed, held") << "typed" << QString::fromUtf8("ё") << QString::fromUtf8("mёe") << false;
    QTest::newRow("pasted, one lacked") << "pasted" << QString::fromUtf8("Ωmega") << "me" << true;
    QTest::newRow("pasted over two lines, lacked on the first") << "pasted" << QString::fromUtf8("中\nab") << "me" << true;
    QTest::newRow("pasted, held") << "pasted" << QString::fromUtf8("Жё€") << QString::fromUtf8("mЖё€e") << false;
    QTest::newRow("input method, lacked") << "input method" << QString::fromUtf8("文") << "me" << true;
    // clang-format on
}

// The field keeps what it held; Add then stores that and no "?" in place of what was refused.
void TestWordPane::wordFieldTakesOnlyWhatTheCodePageHolds()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(bool, told);
    CDict *words = m_panes->words;
    QLineEdit *edit = words->wordField();
    edit->setFocus();
    QTest::keyClicks(edit, "me");
    edit->setCursorPosition(1);
    QSignalSpy refused(words, &CDict::inputRefused);
    if (way == "typed") {
        // The letter travels as the text of the event and the key code is unknown, because
        // keyClicks cannot type letters beyond Latin ones.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    } else if (way == "pasted") {
        QApplication::clipboard()->setText(text);
        edit->paste();
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
    QCOMPARE(edit->text(), field);
    QCOMPARE(refused.size(), told ? 1 : 0);
    // The third argument of inputRefused is true for a typed character, and false for text from
    // the clipboard or an input method.
    if (told)
        QCOMPARE(refused[0][2].toBool(), way == "typed");
    QTest::mouseClick(words->addButton(), Qt::LeftButton);
    QCOMPARE(entriesOf(words->list()), Entries{CodePage::fromUnicode(field)});
}

// Tab into a list without entries marks it as a list box does; leaving takes the mark away.
void TestWordPane::emptyListShowsWhereTheFocusIs()
{
    CDict *words = m_panes->words;
    QVERIFY(QTest::qWaitForWindowExposed(words->window()));
    QWidget *list = words->listView()->viewport();
    words->wordField()->setFocus();
    // Only the viewport is grabbed, so a change in the frame around the list does not count: the
    // mark has to appear where the entries would be. The last check compares whole images, so no
    // pixel of the mark may stay behind.
    const QImage unfocused = list->grab().toImage();
    QTest::keyClick(words->wordField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), words->listView());
    const QImage focused = list->grab().toImage();
    QVERIFY(focused != unfocused);
    QTest::keyClick(words->listView(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(list->grab().toImage(), unfocused);
}

// The test types "xy" and steps one to the left, so pasted text lands between the letters.
// "ab\r\ncd" gives "xaby", since only what stands before the first break is taken; a break at the
// very start leaves nothing to take, and the field stays "xy".
void TestWordPane::pasteKeepsOneLine_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("field");
    // clang-format off
    QTest::newRow("no line break") << "ab" << "xaby";
    QTest::newRow("CR LF") << "ab\r\ncd" << "xaby";
    QTest::newRow("lone LF") << "ab\ncd\nef" << "xaby";
    QTest::newRow("lone CR") << "ab\rcd" << "xaby";
    QTest::newRow("break first") << "\r\nab" << "xy";
    // clang-format on
}

// The field is one line: a pasted line break and what follows it stay out of the entry.
void TestWordPane::pasteKeepsOneLine()
{
    QFETCH(QString, pasted);
    QFETCH(QString, field);
    CDict *words = m_panes->words;
    words->wordField()->setFocus();
    QTest::keyClicks(words->wordField(), "xy");
    QTest::keyClick(words->wordField(), Qt::Key_Left);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(words->wordField(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(words->wordField()->text(), field);
    QTest::mouseClick(words->addButton(), Qt::LeftButton);
    // The rows hold ASCII only, for which the UTF-8 bytes from toStdString() and the Windows-1251
    // bytes of an entry are the same.
    QCOMPARE(entriesOf(words->list()), Entries{field.toStdString()});
}

void TestWordPane::removeTakesTheSelectedEntry()
{
    CDict *words = m_panes->words;
    for (const char *entry : {"one", "three", "two"})
        words->list().insert(entry);
    words->OnRemove(); // nothing selected
    QCOMPARE(words->list().count(), 3);
    // Index 1 of "one", "three", "two" is "three". Removing it also clears the selection, so each
    // further OnRemove() needs a select() first, or it would do nothing.
    words->list().select(1);
    words->OnRemove();
    QCOMPARE(entriesOf(words->list()), (Entries{"one", "two"}));
    QCOMPARE(words->list().selected(), -1);
    words->list().select(1);
    words->OnRemove();
    words->list().select(0);
    words->OnRemove();
    QCOMPARE(words->list().count(), 0);
}

void TestWordPane::selectionFollowsItsEntryAcrossABuild()
{
    CDict *words = m_panes->words;
    words->list().insert("zebra");
    step("click the list"); // selects zebra, the only entry
    QCOMPARE(words->list().selected(), 0);
    step("write in the text pane");
    step("click Build List");
    // "alpha" and "beta" go in above "zebra", which moves from row 0 to row 2. A selection kept as
    // a bare row number would now name "alpha", and the Remove below would take the wrong entry.
    QCOMPARE(words->list().entryText(words->list().selected()), std::string("zebra"));
    QTest::mouseClick(words->removeButton(), Qt::LeftButton);
    QCOMPARE(entriesOf(words->list()), (Entries{"alpha", "beta"}));
}

void TestWordPane::enterInTheWordFieldPressesNothing()
{
    CDict *words = m_panes->words;
    step("click the field");
    step("type word");
    QTest::keyClick(words->wordField(), Qt::Key_Return);
    QTest::keyClick(words->wordField(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(words->list().count(), 0);
    // Add has to be enabled for the keys to have something to press, and it would be disabled by
    // now if either key had pressed it.
    QVERIFY(words->addButton()->isEnabled());
}

void TestWordPane::buildListReadsTheTextCopy()
{
    CDict *words = m_panes->words;
    writeFile(path("text.txt"), "Opened Text");
    QVERIFY(m_panes->doc.openDocument(path("text.txt")));
    words->OnBuildList();
    QCOMPARE(entriesOf(words->list()), (Entries{"opened", "text"}));
    // The space at the end keeps "Typed" a word of its own in front of "Opened"; without it the
    // two would be built as one word. All words from the text enter the list in lower case.
    QTest::keyClicks(m_panes->text, "Typed ");
    words->OnBuildList();
    QCOMPARE(entriesOf(words->list()), (Entries{"opened", "text", "typed"}));
    QVERIFY(m_panes->doc.newDocument());
    words->OnBuildList(); // nothing to find in an empty text; the list stays
    QCOMPARE(entriesOf(words->list()), (Entries{"opened", "text", "typed"}));
}

// A text large enough to be built on the program's threads gives the list one thread gives,
// after entries typed by hand.
void TestWordPane::buildListOfAFullPaneOnThreads()
{
    PoolThreads::install();
    QByteArray text;
    // The text is the same on every run: n runs through a linear congruential sequence that wraps
    // at 32 bits, and only its higher bits are used, as the low ones repeat in short cycles. Each
    // step gives a word of one to nine letters. For n = 0 the word is "a"; for n = 12345 it has 1
    // + 48 % 9 = 4 letters, the byte C1 and then "aaa".
    for (uint n = 0; text.size() < 1000000; n = n * 1103515245 + 12345) {
        for (uint letters = 1 + (n >> 8) % 9, rest = n >> 12; letters > 0; --letters, rest /= 4)
            text += "ab\xE0\xC1"[rest % 4];
        text += (n >> 20) % 7 == 0 ? "\r\n" : " ";
    }
    writeFile(path("large.txt"), text);
    QVERIFY(m_panes->doc.openDocument(path("large.txt")));
    CDict *words = m_panes->words;
    WordEntries expected;
    // The same two entries go into the pane and into the expected list before either build. They
    // have to be respected by it: "Bab" keeps "b", "ba" and "bab" of the text out.
    for (const char *typed : {"Bab", "\xE0\xE0"}) {
        words->list().AddWord(typed);
        addWord(expected, typed);
    }
    step("click Build List");
    ListBuilder::build(expected, std::string_view(text.constData(), size_t(text.size())));
    // Guards against a pass on two nearly empty lists, which would say nothing about a build split
    // over threads.
    QVERIFY(expected.size() > 1000);
    QCOMPARE(entriesOf(words->list()), entriesOf(expected));
}

// Once the text has stood still, Build List takes the list made of it ahead: the same list
// as a build into the entries there are, for the text the pane shows now and no other, and
// as often as asked.
void TestWordPane::buildListMadeAheadIsTheBuildOfTheTextShown()
{
    PoolThreads::install();
    CDict *words = m_panes->words;
    // The order matters. The wait runs the event loop past the pause after which the list is made
    // ahead, so that the work gets started; only then is there something in the pool to wait for.
    const auto standStill = [] {
        QTest::qWait(PreparedList::pauseMs * 2);
        QThreadPool::globalInstance()->waitForDone();
    };
    // The entries come in by value, so the build changes a copy and "before" stays as the test
    // took it. The text is read from the document at the time of the call, so this must be called
    // before the text changes again.
    const auto expectedFor = [&](WordEntries expected) {
        const QByteArray &text = m_panes->doc.text();
        ListBuilder::build(expected, std::string_view(text.constData(), size_t(text.size())));
        return entriesOf(expected);
    };
    // Entries typed before, which keep some of the text's words out.
    words->list().AddWord("Houses");
    words->list().AddWord("z");
    writeFile(path("text.txt"), "ho house hop Hopper ZOO z house");
    QVERIFY(m_panes->doc.openDocument(path("text.txt")));
    standStill();
    WordEntries before = words->list().entries();
    step("click Build List");
    QCOMPARE(entriesOf(words->list()), expectedFor(before));
    // "ho" and "house" begin "Houses" and stay out. "hop" comes before "hopper" in the text, so
    // both go in. "ZOO" is longer than the entry "z" and goes in, while "z" itself is there
    // already. In a list made of the text alone "z" would be missing, since "zoo" comes first
    // there.
    QCOMPARE(entriesOf(words->list()), (Entries{"hop", "hopper", "Houses", "z", "zoo"}));
    // Typed in the pane, and built at once: the list made ahead is of a text gone.
    QTest::keyClicks(m_panes->text, "Typed ");
    before = words->list().entries();
    step("click Build List");
    QCOMPARE(entriesOf(words->list()), expectedFor(before));
    // An entry removed comes back from the list made ahead, click after click.
    standStill();
    // The last entry is "zoo", which the list made ahead still contains. The second turn shows
    // that the first click did not use that list up.
    for (int click = 0; click < 2; ++click) {
        words->list().remove(words->list().count() - 1);
        before = words->list().entries();
        step("click Build List");
        QCOMPARE(entriesOf(words->list()), expectedFor(before));
        QCOMPARE(words->list().entryText(words->list().count() - 1), std::string("zoo"));
    }
}

// A change of the whole list lays the view out at once, its scroll bar shown beside the rows,
// so that the rows are painted once: laid out once the program waits, the view showed the
// rows a moment alone, then painted them again beside the scroll bar.
void TestWordPane::aWholeChangeLaysTheListOutAtOnce()
{
    QListView *view = m_panes->words->listView();
    QScrollBar *bar = view->verticalScrollBar();
    // The width is taken with the list painted and its bar hidden, so it is that of the viewport
    // with nothing beside it.
    QTest::qWait(50); // the form painted
    QVERIFY(!bar->isVisible());
    const int wholeWidth = view->viewport()->width();
    std::vector<std::string> entries;
    for (char first = 'a'; first <= 'z'; ++first)
        entries.push_back(std::string(1, first) + "x");
    // No event loop runs between this call and the checks, so they hold only if the layout is
    // finished inside it. A wait added here would let a late layout pass as well.
    m_panes->words->list().insertSorted(WordEntries(entries));
    QVERIFY(bar->isVisible());
    // The bar counts rows: the page is what fits in view and the maximum is the rest. With 10 rows
    // in view the page is 10 and the maximum 16, which makes the 26 entries.
    QCOMPARE(bar->maximum() + bar->pageStep(), 26);
    QCOMPARE(view->viewport()->width(), wholeWidth - bar->width());
}

void TestWordPane::focusLeavingAPaneLeavesItsScrollBarAlone_data()
{
    QTest::addColumn<bool>("fromList");
    QTest::newRow("the text pane, to Build List") << false;
    QTest::newRow("the list, to Remove") << true;
}

// A pane that loses the focus repaints its frame, not its scroll bar, which is unchanged.
void TestWordPane::focusLeavingAPaneLeavesItsScrollBarAlone()
{
    QFETCH(bool, fromList);
    CDict *words = m_panes->words;
    std::vector<std::string> entries;
    for (int n = 0; n < 500; ++n)
        entries.push_back("entry" + std::to_string(10000 + n));
    words->list().insertSorted(WordEntries(entries));
    m_panes->text->setTextBytes(QByteArray("line\r\n").repeated(500));
    // One branch is cast so that both have a common type; the two views are related only through
    // QAbstractScrollArea.
    QAbstractScrollArea *pane =
        fromList ? static_cast<QAbstractScrollArea *>(words->listView()) : m_panes->text;
    QWidget *next = fromList ? words->removeButton() : words->buildButton();
    // Besides giving the pane the focus to lose, this enables Remove in the list row, since a list
    // with entries has the focus. A disabled button would refuse the focus and the check on the
    // focus widget would fail.
    pane->setFocus(Qt::MouseFocusReason);
    QTest::qWait(50); // all painted
    QScrollBar *bar = pane->verticalScrollBar();
    QVERIFY(bar->isVisible());
    EventCounter paints(bar, QEvent::Paint);
    next->setFocus(Qt::MouseFocusReason);
    // Paint events are delivered by the event loop, so a count of zero means something only after
    // it has run for a while.
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(paints.count, 0);
}

void TestWordPane::anAddPaintsTheScrollBarOnlyWhenItsSliderMoves_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("painted");
    // The slider's length follows page / total. With 10 rows in view and 200 pixels for it, 15
    // entries give about 133 pixels and 16 give 125, which shows. At 100000 entries one more
    // changes that share by far less than a pixel.
    QTest::newRow("a long list: the slider stays") << 100000 << false;
    QTest::newRow("a short list: the slider shrinks") << 15 << true;
}

// An entry added changes the range of the list's scroll bar by one row; the bar is painted
// again when that moves its slider.
void TestWordPane::anAddPaintsTheScrollBarOnlyWhenItsSliderMoves()
{
    QFETCH(int, entries);
    QFETCH(bool, painted);
    CDict *words = m_panes->words;
    std::vector<std::string> list;
    // Counting from 1000000 keeps every number seven digits long, so the order of the loop is also
    // the sorted order that insertSorted() needs. With plain numbers "entry10" would belong before
    // "entry2".
    for (int n = 0; n < entries; ++n)
        list.push_back("entry" + std::to_string(1000000 + n));
    words->list().insertSorted(WordEntries(list));
    QScrollBar *bar = words->listView()->verticalScrollBar();
    QTest::qWait(50); // all painted
    QVERIFY(bar->isVisible());
    const int range = bar->maximum();
    EventCounter paints(bar, QEvent::Paint);
    // "zz" sorts behind every "entry...", so the rows in view keep their places and only the range
    // of the bar changes.
    words->list().insert("zz");
    QTest::qWait(50);
    QCOMPARE(bar->maximum(), range + 1);
    QCOMPARE(paints.count > 0, painted);
    // For the long list this also proves the counter: having seen no paint after the insert, it
    // must see one now that the slider really moves.
    bar->setValue(bar->maximum()); // the slider moves: it is painted there
    QTest::qWait(50);
    QVERIFY(paints.count > 0);
}

// The list's rows as a user meets them, in a list far longer than the view: the keys move
// the selection and keep it in sight, a click selects the entry under the mouse, and each
// row in sight shows its own entry.
void TestWordPane::keysAndClicksReachTheEntriesInSight()
{
    CDict *words = m_panes->words;
    std::vector<std::string> entries;
    for (int n = 0; n < 5000; ++n)
        entries.push_back("entry" + std::to_string(10000 + n));
    words->list().insertSorted(WordEntries(entries));
    QListView *view = words->listView();
    QWidget *sight = view->viewport();
    // A row counts as shown when its whole rectangle lies in the viewport and the point in its
    // middle leads back to the same row, so both directions of the view's geometry must agree.
    const auto shown = [&](int row) {
        const QRect rect = view->visualRect(words->list().index(row));
        return sight->rect().contains(rect) && view->indexAt(rect.center()).row() == row;
    };
    step("click the list");
    QCOMPARE(words->list().selected(), 0);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(words->list().selected(), 4999);
    QVERIFY(shown(4999));
    QVERIFY(!shown(0));
    QTest::keyClick(view, Qt::Key_PageUp);
    const int afterPageUp = words->list().selected();
    // How far a page goes depends on the font and the height of the view, so any step from 4 to 39
    // rows up is accepted.
    QVERIFY(afterPageUp < 4999 - 3 && afterPageUp > 4999 - 40);
    QVERIFY(shown(afterPageUp));
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(words->list().selected(), 1);
    QVERIFY(shown(0));
    // The rows below the first each show their own entry: a click on the third selects it.
    const QRect third = view->visualRect(words->list().index(2));
    // QRect::bottom() is the last pixel inside the rectangle, so rows that touch without a gap or
    // an overlap differ by one here.
    QCOMPARE(third.top(), view->visualRect(words->list().index(1)).bottom() + 1);
    QTest::mouseClick(sight, Qt::LeftButton, {}, third.center());
    QCOMPARE(words->list().selected(), 2);
    QCOMPARE(words->list().data(view->indexAt(third.center()), Qt::DisplayRole).toString(),
             QStringLiteral("entry10002"));
    // The scroll bar counts the rows the view cannot show at once.
    QCOMPARE(view->verticalScrollBar()->maximum() + view->verticalScrollBar()->pageStep(), 5000);
}

// Every entry ends in CR LF, the last one too, and the file holds the Windows-1251 bytes of the
// entries in list order, not in the order they were added. An empty list makes an empty file.
void TestWordPane::saveList_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QByteArray>("bytes");
    // clang-format off
    QTest::newRow("two words") << Entries{"world", "hello"} << QByteArray("hello\r\nworld\r\n");
    QTest::newRow("a hand-made entry") << Entries{"Good Day"} << QByteArray("Good Day\r\n");
    QTest::newRow("Cyrillic entries") << Entries{"\xE5\xEB\xFC", "\xE4\xEE\xEC"} << QByteArray("\xE4\xEE\xEC\r\n\xE5\xEB\xFC\r\n");
    QTest::newRow("empty list") << Entries{} << QByteArray();
    // clang-format on
}

void TestWordPane::saveList()
{
    QFETCH(Entries, entries);
    QFETCH(QByteArray, bytes);
    CDict *words = m_panes->words;
    for (const std::string &entry : entries)
        words->list().insert(entry);
    if (!entries.empty())
        words->list().select(0);
    // The 28 bytes already there are more than any row writes, so a save that did not replace the
    // whole file would leave some of them behind its own.
    writeFile(path("list.TXT"), "an old list that is longer\r\n");
    m_prompter->fileNames << path("list.TXT");
    QVERIFY(words->OnSaveList());
    QCOMPARE(contents(path("list.TXT")), bytes);
    QVERIFY(m_prompter->messages.isEmpty());
    QCOMPARE(words->list().count(), int(entries.size())); // the pane is as it was
    QCOMPARE(words->list().selected(), entries.empty() ? -1 : 0);
}

void TestWordPane::saveListDialog()
{
    // No file name is queued, so the dialog is cancelled and nothing is written; only what the
    // dialog was asked to show is of interest.
    m_panes->words->OnSaveList();
    QCOMPARE(m_prompter->fileDialogs.size(), 1);
    const Prompter::FileDialog &dialog = m_prompter->fileDialogs.first();
    QCOMPARE(dialog.mode, Prompter::FileDialog::Mode::Save);
    QCOMPARE(dialog.title, QString()); // Qt's own title
    QCOMPARE(dialog.filters, QStringList{"Text List File (*.TXT)"});
    QCOMPARE(dialog.proposedName, QString("*.TXT"));
    QCOMPARE(dialog.defaultSuffix, QString("TXT"));
}

// Enter on the proposed "*.TXT" lists the list files; it is no name to save under.
void TestWordPane::realSaveListDialogTakesThePatternAsAFilter()
{
    m_prompter.reset(); // the real dialogs answer
    m_panes->words->list().insert("word");
    bool stayedOpen = false;
    // The timer is started first because OnSaveList() does not return while its dialog is open;
    // the code below runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failed check returns from the lambda only, and the dialog would then stay open for
        // good. The guard closes it on each way out except the last.
        auto close = qScopeGuard([dialog] { dialog->reject(); }); // even when a check fails
        dialog->setDirectory(scratchFolder());
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        QCOMPARE(name->text(), QString("*.TXT"));
        QTest::keyClick(name, Qt::Key_Return);
        stayedOpen = dialog->isVisible();
        name->setText("words");
        // The Enter that follows accepts the dialog, so the guard must be off by then. Left on, it
        // would reject a dialog that has already been answered.
        close.dismiss();
        QTest::keyClick(name, Qt::Key_Return);
    });
    QVERIFY(m_panes->words->OnSaveList());
    QVERIFY(stayedOpen);
    // "words" got the default suffix, and the single file shows that the first Enter saved nothing
    // under the pattern itself.
    QCOMPARE(QDir(scratchFolder()).entryList(QDir::Files), QStringList{"words.TXT"});
}

void TestWordPane::cancelledSaveWritesNothing()
{
    m_panes->words->list().insert("word");
    QVERIFY(!m_panes->words->OnSaveList());
    QVERIFY(m_prompter->messages.isEmpty());
    QCOMPARE(QDir(scratchFolder()).entryList(QDir::Files), QStringList());
}

void TestWordPane::listFileThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("missing folder") << "no/such/list.TXT";
    QTest::newRow("a folder's name") << "folder";
    QTest::newRow("path through a file") << "file/list.TXT";
    // clang-format on
}

void TestWordPane::listFileThatCannotBeCreated()
{
    QFETCH(QString, name);
    // Folder and file are made for every row, though each row meets at most one of them. "folder"
    // cannot be written as a file, and "file/list.TXT" asks for a folder where a plain file is.
    QVERIFY(QDir(scratchFolder()).mkdir("folder"));
    writeFile(path("file"), "a file");
    m_panes->words->list().insert("word");
    m_prompter->fileNames << path(name);
    QVERIFY(!m_panes->words->OnSaveList());
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Error writing list file!!!"});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Error);
    QCOMPARE(contents(path("file")), QByteArray("a file"));
}

void TestWordPane::fullDiskKeepsTheOldList()
{
    TinyDisk disk(64 * 1024);
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    const QString file = disk.path() + "/list.TXT";
    writeFile(file, "old\r\n");
    // Some 200 KiB of entries, a list larger than the disk.
    for (int i = 0; i < 20000; ++i)
        m_panes->words->list().insert("entry" + std::to_string(i));
    m_prompter->fileNames << file;
    QVERIFY(!m_panes->words->OnSaveList());
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Disk full while accessing " + file + "."});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Error);
    QCOMPARE(contents(file), QByteArray("old\r\n"));
    // Hidden files are listed too, so a partly written file left on the disk under another name
    // would also fail the test.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.TXT"});
}

void TestWordPane::smallListOnAFullDisk_data()
{
    TinyDisk::addSaveRows();
}

void TestWordPane::smallListOnAFullDisk()
{
    QFETCH(int, size);
    QFETCH(qint64, freeBytes);
    TinyDisk disk(64 * 1024);
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    const QString file = disk.fullWith("list.TXT", "old\r\n", freeBytes);
    // The entry is two bytes short of the size the row asks for, and its line end fills them: a
    // size of 100 means 98 letters. A size below 2 would wrap round in size_t.
    m_panes->words->list().insert(std::string(size_t(size - 2), 'w')); // with its CR LF
    m_prompter->fileNames << file;
    QVERIFY(!m_panes->words->OnSaveList());
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Disk full while accessing " + file + "."});
    QCOMPARE(contents(file), QByteArray("old\r\n"));
    QCOMPARE(disk.files(), QStringList({"filler", "list.TXT"}));
}

void TestWordPane::closeQuestion_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("asked");
    // clang-format off
    QTest::newRow("unchanged list") << false << Prompter::Answer::Cancel << true << false;
    QTest::newRow("Yes saves the list") << true << Prompter::Answer::Yes << true << true;
    QTest::newRow("No drops it") << true << Prompter::Answer::No << true << true;
    QTest::newRow("Cancel keeps the program") << true << Prompter::Answer::Cancel << false << true;
    // clang-format on
}

void TestWordPane::closeQuestion()
{
    QFETCH(bool, changed);
    QFETCH(Prompter::Answer, answer);
    QFETCH(bool, closes);
    QFETCH(bool, asked);
    CDict *words = m_panes->words;
    words->list().insert("word");
    // The insert above counts as a change and a save takes that back. Queued names are used in
    // order, so this save gets "saved.TXT" and "list.TXT" is left for one made from the question.
    if (!changed) {
        m_prompter->fileNames << path("saved.TXT");
        QVERIFY(words->OnSaveList());
    }
    m_prompter->answers << answer;
    m_prompter->fileNames << path("list.TXT");
    QCOMPARE(words->canClose(), closes);
    QCOMPARE(m_prompter->messages.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_prompter->messages.first().text, QString("Save changes to the word list?"));
        QCOMPARE(m_prompter->messages.first().buttons, Prompter::Buttons::YesNoCancel);
    }
    // A name is queued in every row, so a save made by mistake after No or Cancel would succeed
    // and be seen here.
    QCOMPARE(QFile::exists(path("list.TXT")), answer == Prompter::Answer::Yes);
}

void TestWordPane::mergeList_data()
{
    QTest::addColumn<Entries>("before");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Entries>("after");
    // clang-format off
    QTest::newRow("into an empty list") << Entries{} << QByteArray("ab\r\nGood Day\r\n\xa8\xe6-2\r\n") << Entries{"ab", "Good Day", "\xa8\xe6-2"};
    // "app" begins "apple" and stays out. "CHERRY pie" is longer than "cherry", so it goes in,
    // right behind it and with its capitals.
    QTest::newRow("beside entries") << Entries{"apple", "cherry"} << QByteArray("banana\r\napp\r\nCHERRY pie\r\n") << Entries{"apple", "banana", "cherry", "CHERRY pie"};
    QTest::newRow("lines ending every way") << Entries{} << QByteArray("c\rb\na") << Entries{"a", "b", "c"};
    // "wo" begins "word", "WORD" equals it apart from case, and the empty line gives no entry.
    // Nothing is new, so the model must not announce a change either.
    QTest::newRow("nothing new") << Entries{"word"} << QByteArray("wo\r\nWORD\r\n\r\n") << Entries{"word"};
    // clang-format on
}

void TestWordPane::mergeList()
{
    QFETCH(Entries, before);
    QFETCH(QByteArray, file);
    QFETCH(Entries, after);
    CDict *words = m_panes->words;
    words->list().insertSorted(WordEntries(before));
    if (!before.empty())
        words->list().select(0);
    m_prompter->fileNames << path("saved.TXT");
    QVERIFY(words->OnSaveList()); // so that the close question asks only after a change
    writeFile(path("merged.TXT"), file);
    QSignalSpy changes(&words->list(), &QAbstractItemModel::layoutChanged);
    QSignalSpy inserts(&words->list(), &QAbstractItemModel::rowsInserted);

    m_prompter->fileNames << path("merged.TXT");
    QVERIFY(words->OnMergeList());
    const Prompter::FileDialog &dialog = m_prompter->fileDialogs.last();
    QCOMPARE(dialog.mode, Prompter::FileDialog::Mode::Open);
    QCOMPARE(dialog.title, QString("Merge List"));
    QCOMPARE(dialog.filters, QStringList{"Text List File (*.TXT)"});
    QCOMPARE(entriesOf(words->list()), after);
    // A merge may announce itself as a new layout or as inserted rows, but only once however many
    // entries it brings.
    QCOMPARE(changes.size() + inserts.size(), after == before ? 0 : 1); // one change
    if (!before.empty())
        QCOMPARE(words->list().entryText(words->list().selected()), before.front());
    // Whether the question comes up shows whether the merge marked the list as changed; the answer
    // No then ends it without a save.
    m_prompter->answers << Prompter::Answer::No;
    words->canClose();
    QCOMPARE(m_prompter->messages.size(), after == before ? 0 : 1);
}

void TestWordPane::mergeListThatCannotBeRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target"); // what the name links to, if anything
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("missing file") << "missing.TXT" << "" << "%1 was not found.";
    // The link leads to ".", which is taken from where the link stands, so the name ends up at the
    // scratch folder itself.
    QTest::newRow("a folder") << "folder.TXT" << "." << "Access to %1 was denied.";
    QTest::newRow("a link to an endless device") << "zero.TXT" << "/dev/zero" << "The file is too large to open.";
    // clang-format on
}

// Nothing the user picks can fill the memory or hold the window; the list stays as it was.
void TestWordPane::mergeListThatCannotBeRead()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, message);
    if (!target.isEmpty())
        QVERIFY(QFile::link(target, path(name)));
    CDict *words = m_panes->words;
    words->list().insert("word");
    m_prompter->fileNames << path(name);
    QVERIFY(!words->OnMergeList());
    // The text about the size has no %1, and arg() returns such a string unchanged, so one line
    // serves all rows.
    QCOMPARE(m_prompter->messageTexts(), QStringList{message.arg(path(name))});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Error);
    QCOMPARE(entriesOf(words->list()), Entries{"word"});
}

void TestWordPane::mergeListWithALineNoEntryCanBe_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    const QString zero =
        "%1 was not merged: line %2 holds a zero byte, which no entry of the list can hold.";
    const QString unheld =
        "%1 was not merged: line %2 holds a character that Windows-1251 cannot hold.";
    // clang-format off
    QTest::newRow("UTF-8 with letters Windows-1251 lacks") << QByteArray("\xCE\xA9mega\r\n\xCE\xA8mega\r\n") << 1 << unheld;
    QTest::newRow("UTF-8 after its mark, lacked on line 3") << QByteArray("\xEF\xBB\xBF\xD0\x96\r\nb\r\n\xE4\xB8\xAD\r\n") << 3 << unheld;
    // QByteArrayLiteral takes its length from the literal. A QByteArray made from a plain C string
    // would end at the first zero byte, and the row would test a file without one.
    QTest::newRow("a zero byte in a Windows-1251 line") << QByteArrayLiteral("a\r\nb\0c\r\nd\r\n") << 2 << zero;
    QTest::newRow("a zero byte after empty lines and a lone CR") << QByteArrayLiteral("a\r\n\r\n\rb\r\0") << 5 << zero;
    QTest::newRow("a zero byte in UTF-8") << QByteArrayLiteral("\xD0\x96\n\0\n") << 2 << zero;
    // clang-format on
}

// A line that would not come back as it stands is no entry: the file names it and nothing of
// the file goes in.
void TestWordPane::mergeListWithALineNoEntryCanBe()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, message);
    CDict *words = m_panes->words;
    words->list().insert("word");
    writeFile(path("bad.TXT"), file);
    m_prompter->fileNames << path("bad.TXT");
    QVERIFY(!words->OnMergeList());
    // Each arg() fills the lowest marker left, so the name goes to %1 and the line to %2. The
    // message has the bare file name, not its path.
    QCOMPARE(m_prompter->messageTexts(), QStringList{message.arg("bad.TXT").arg(line)});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Error);
    QCOMPARE(entriesOf(words->list()), Entries{"word"});
}

void TestWordPane::mergeListFromAPipeWithoutWriter()
{
    // Opening a pipe for reading in the ordinary way waits until something opens it for writing.
    // Nothing does here, so a merge that opened it like that would never return.
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.TXT")).constData(), 0600), 0);
    CDict *words = m_panes->words;
    words->list().insert("word");
    m_prompter->fileNames << path("pipe.TXT");
    QVERIFY(words->OnMergeList()); // after a moment, as an empty list
    QVERIFY(m_prompter->messages.isEmpty());
    QCOMPARE(entriesOf(words->list()), Entries{"word"});
}

// The memory runs out in the middle of the command: it ends with a message, and the list and
// the program go on as they were.
void TestWordPane::mergeThatRunsOutOfMemory()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
    // Sparse: a list that would take more memory than is left, on no disk at all.
    const QByteArray list = "apple\r\nbanana\r\n";
    writeFile(path("big.TXT"), list);
    // Growing the file adds a hole that reads as zeros, so it is 128 MiB long with only its first
    // 15 bytes written.
    QVERIFY(QFile::resize(path("big.TXT"), qint64(128) << 20));
    CDict *words = m_panes->words;
    words->list().insert("word");
    m_prompter->fileNames << path("big.TXT");
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
    // Puts the limit back however the test ends, or the tests that follow would run short of
    // memory as well.
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_AS, &before); });
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QFile statm("/proc/self/statm");
        QVERIFY(statm.open(QIODevice::ReadOnly));
        // Room for the menu's work, not for reading a list as large as the pane takes.
        rlimit tight = before;
        // The first number in statm is the size of the address space in pages, so this allows what
        // is in use now plus 64 MiB, half the length of the file. Only the soft limit is lowered,
        // which a process may raise again without privileges.
        tight.rlim_cur = rlim_t(statm.readAll().split(' ').first().toLongLong() * getpagesize()) +
                         (rlim_t(64) << 20);
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
        menu->actions().first()->trigger(); // Merge List...
        // The limit is lifted as soon as the command returns, so that closing the menu and the
        // checks afterwards have memory to work with.
        setrlimit(RLIMIT_AS, &before);
        menu->close();
    });
    // The signal a right click sends is emitted directly. It returns only once the menu is closed,
    // so the timer has to be set before it.
    emit words->listView()->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Out of memory."});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Error);
    QCOMPARE(entriesOf(words->list()), Entries{"word"});
    // Cut back to 15 bytes, the file holds its two real lines again and none of the zeros.
    QVERIFY(QFile::resize(path("big.TXT"), list.size()));
    m_prompter->fileNames << path("big.TXT");
    QVERIFY(words->OnMergeList()); // with the memory back, the file merges
    QCOMPARE(entriesOf(words->list()), Entries({"apple", "banana", "word"}));
}

void TestWordPane::savedListMergesBackToTheSameBytes()
{
    CDict *words = m_panes->words;
    for (const char *entry :
         {"Hello", "good day", "\xa8\xe6-2", "x86", "well-known", "\xe4\xee\xec"})
        words->list().AddWord(entry);
    m_prompter->fileNames << path("first.TXT");
    QVERIFY(words->OnSaveList());
    while (words->list().count() > 0)
        words->list().remove(0);
    // The merge takes the first name and the save the second. The list was emptied before, so the
    // second file can get its bytes only from what the merge read.
    m_prompter->fileNames << path("first.TXT") << path("second.TXT");
    QVERIFY(words->OnMergeList());
    QVERIFY(words->OnSaveList());
    QCOMPARE(contents(path("second.TXT")), contents(path("first.TXT")));
    QCOMPARE(words->list().count(), 6);
}

// Shift+F10 opens the menu as the Menu key does, and its items have prompts as every
// command has.
void TestWordPane::listMenuFromTheKeyboard()
{
    CDict *words = m_panes->words;
    words->list().insert("word");
    QStringList prompts;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The prompts are only collected here and compared after the menu has closed, as a check
        // that failed in the lambda would return before close(). Remove is disabled with nothing
        // selected but must have its prompt all the same.
        for (QAction *item : menu->actions())
            prompts << item->statusTip();
        menu->close();
    });
    QTest::keyClick(words->listView(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(prompts, QStringList({"Add the entries of a saved list file to the list",
                                   "Remove the selected entry from the list"}));
}

// A "-" in front of an item means that it is disabled, so each string tells both the text and the
// state.
void TestWordPane::listMenu_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("items");
    // clang-format off
    QTest::newRow("nothing selected") << false << QStringList{"Merge List...", "-Remove"};
    QTest::newRow("an entry clicked") << true << QStringList{"Merge List...", "Remove"};
    // clang-format on
}

// A right click in the list: "Remove" is there when the button is.
void TestWordPane::listMenu()
{
    QFETCH(bool, selected);
    QFETCH(QStringList, items);
    CDict *words = m_panes->words;
    words->list().insert("word");
    if (selected)
        step("click the list");
    QCOMPARE(words->removeButton()->isEnabled(), selected);
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *item : menu->actions())
            shown << QString(item->isEnabled() ? "" : "-") + item->text();
        menu->close();
    });
    emit words->listView()->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(shown, items);
}

void TestWordPane::deleteRemovesTheSelectedEntry()
{
    CDict *words = m_panes->words;
    words->list().insertSorted(WordEntries({"alpha", "beta"}));
    step("click the list");
    QTest::keyClick(words->listView(), Qt::Key_Delete);
    QCOMPARE(entriesOf(words->list()), Entries{"beta"});
    QVERIFY(!words->removeButton()->isEnabled());
    // The first Delete cleared the selection along with "alpha". It did not pass to "beta", so a
    // second press finds nothing to remove.
    QTest::keyClick(words->listView(), Qt::Key_Delete); // nothing selected now
    QCOMPARE(entriesOf(words->list()), Entries{"beta"});
}

// The panes are widgets and need a QApplication, which QTEST_MAIN creates before it runs the
// slots. The include after it brings in the meta-object code for the test class, which is declared
// in a source file and not in a header.
QTEST_MAIN(TestWordPane)
#include "tst_wordpane.moc"
