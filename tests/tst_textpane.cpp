/*
 * Drives the editor pane the way a user would, with key, drop, input method and wheel events, and
 * checks what the pane then holds, reports and draws. The central check compares three things
 * after an edit: the pane's bytes, the document's copy of them and the character count. A data
 * slot fills rows and the slot of the same name runs once for each, fetching columns by name, so
 * the names and types must agree. Tests of styling, scrolling and layout put questions to
 * Scintilla directly, or compare two images of the same page.
 */
#include "CodePage.h"
#include "CommandIds.h"
#include "ShortcutTable.h"
#include "TextFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The ways text can get into the pane. enteringText turns each into the events or calls that a
// user's action would cause.
enum class Way { Typed, Pasted, Dropped, InputMethod };

// Stands in the room column for a test that starts empty. It is negative so that it cannot be
// mistaken for a real count of free characters, zero included.
constexpr qsizetype plenty = -1;

// Lines of 80 letters: a long single line would make every case slow to lay out.
QByteArray lines(qsizetype size)
{
    QByteArray bytes(size, 'a');
    // The first line break falls at index 80 and the next at 161, so a full line is 81 bytes with
    // its LF. A size of 80 or less gives one line with no break, and zero gives an empty array.
    for (qsizetype i = 80; i < size; i += 81)
        bytes[i] = '\n';
    return bytes;
}

// Sends one key press that carries the whole string, so several characters arrive as a single
// event. The key is Key_unknown, which leaves the text as the only thing the widget can act on.
// sendEvent returns after the widget has handled the press, so callers can check the result at
// once.
void typeText(QWidget *widget, const QString &text)
{
    // QTest::keyClicks cannot type characters outside Latin-1.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

} // namespace

// Lets Way be a column type for addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Way)

class TestTextPane : public TextFixture
{
    Q_OBJECT

    std::vector<std::pair<long, long>> pieces();
    // The bytes of the longest piece; -1 where a piece does not begin with a character.
    long longestPiece();

private slots:
    // QTest runs the slots in the order they are declared here, not in the order of their
    // definitions, so the palette test comes first although its body is the last one below.
    void colorsFollowThePalette_data();
    void colorsFollowThePalette();
    void keys_data();
    void keys();
    void windowShortcutsPassThePane_data();
    void windowShortcutsPassThePane();
    void cyrillicTyping();
    void copyFollowsEveryEdit_data();
    void copyFollowsEveryEdit();
    void enteringText_data();
    void enteringText();
    void lineBreakNeedsRoomForTwo_data();
    void lineBreakNeedsRoomForTwo();
    void clipboard();
    void commandStates();
    void undoTakesBackOneChange();
    void undoAfterUndoneChange();
    void setTextLeavesNothingToUndo();
    void contextMenu_data();
    void contextMenu();
    void noZoom();
    void tabStopsAtEightAverageCharacters();
    void textStandsClearOfTheBorder();
    void scrollRangeFitsTheText();
    void scrollBarsDrawAsTheStyleDoes_data();
    void scrollBarsDrawAsTheStyleDoes();
    void wordStylesLookAlike_data();
    void wordStylesLookAlike();
    void piecesAreShortEnoughToBeKept_data();
    void piecesAreShortEnoughToBeKept();
    void shortLinesAreOnePiece_data();
    void shortLinesAreOnePiece();
    void widthsAreKeptForLongLines_data();
    void widthsAreKeptForLongLines();
    void pagesShownAgainShowTheirText_data();
    void pagesShownAgainShowTheirText();
    void screenReaderGetsTheTextOnlyWhenOneListens();

private:
    // Goes through m_text on each call and keeps no reference of its own, so a test gets the view
    // that m_text holds at that moment.
    CVorbalinView &view() { return m_text->view; }
    // The document's side of the text. Comparing it with view().textBytes() shows whether a change
    // made in the pane reached the document.
    QByteArray copy() const { return m_text->doc.text(); }
};

// Each row is a text, the keys pressed on it and the bytes expected after. The keys start with the
// caret before the first character, which is why Delete alone turns "abc" into "bc" and other rows
// press End or Ctrl+End first.
void TestTextPane::keys_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QByteArray>("after");

    // Builds a list of clicks in the order written. A press and a release are recorded for each
    // pair, and nothing is sent until keys() simulates the list on the view.
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto &[key, modifiers] : list)
            events.addKeyClick(key, modifiers);
        return events;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;

    QTestEventList typed;
    typed.addKeyClicks("abc");
    // clang-format off
    QTest::newRow("letters") << QByteArray() << typed << QByteArray("abc");
    // Right puts the caret between a and b, so the break lands inside the text and both of its
    // bytes can be seen there.
    QTest::newRow("Enter inserts CR LF") << QByteArray("ab") << keys({{Qt::Key_Right, none}, {Qt::Key_Return, none}}) << QByteArray("a\r\nb");
    QTest::newRow("keypad Enter inserts CR LF") << QByteArray() << keys({{Qt::Key_Enter, Qt::KeypadModifier}}) << QByteArray("\r\n");
    QTest::newRow("Backspace at the end") << QByteArray("abc") << keys({{Qt::Key_End, ctrl}, {Qt::Key_Backspace, none}}) << QByteArray("ab");
    // Down puts the caret at the start of the second line. One Backspace has to remove both CR and
    // LF; taking one byte would leave "a\rb".
    QTest::newRow("Backspace joins CR LF lines whole") << QByteArray("a\r\nb") << keys({{Qt::Key_Down, none}, {Qt::Key_Backspace, none}}) << QByteArray("ab");
    QTest::newRow("Delete at the start") << QByteArray("abc") << keys({{Qt::Key_Delete, none}}) << QByteArray("bc");
    // Three Rights reach column 3 and Down stops at column 1, the end of the short line. Typing a
    // there moves the caret to column 2, and the next Down must use that: b lands after two
    // letters, giving "aabaaaa". Had column 3 been remembered, the line would read "aaabaaa".
    QTest::newRow("Down after typing goes on from the typed place") << QByteArray("aaaaaa\r\na\r\naaaaaa") << keys({{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Down, none}, {Qt::Key_A, none}, {Qt::Key_Down, none}, {Qt::Key_B, none}}) << QByteArray("aaaaaa\r\naa\r\naabaaaa");
    QTest::newRow("typing replaces the selection") << QByteArray("abc") << keys({{Qt::Key_End, shift}, {Qt::Key_X, none}}) << QByteArray("x");
    QTest::newRow("Tab replaces selected lines") << QByteArray("one\r\ntwo") << keys({{Qt::Key_A, ctrl}, {Qt::Key_Tab, none}}) << QByteArray("\t");
    QTest::newRow("Ctrl+Right goes a word on") << QByteArray("ab cd") << keys({{Qt::Key_Right, ctrl}, {Qt::Key_X, none}}) << QByteArray("ab xcd");
    QTest::newRow("Ctrl+End then Home") << QByteArray("ab\r\ncd") << keys({{Qt::Key_End, ctrl}, {Qt::Key_Home, none}, {Qt::Key_X, none}}) << QByteArray("ab\r\nxcd");
    // The caret ends after cd although it began in column 0, so Page Down on the last page goes to
    // the end of the text and does not keep the column.
    QTest::newRow("Page Down goes to the end of a short text") << QByteArray("ab\r\ncd") << keys({{Qt::Key_PageDown, none}, {Qt::Key_X, none}}) << QByteArray("ab\r\ncdx");
    // From the end of cd, column 2, Page Up keeps the column and goes to the first line, so x
    // lands after ab and not before it.
    QTest::newRow("Page Up goes to the first line") << QByteArray("ab\r\ncd") << keys({{Qt::Key_End, ctrl}, {Qt::Key_PageUp, none}, {Qt::Key_X, none}}) << QByteArray("abx\r\ncd");
    QTest::newRow("Shift+Ctrl+Left selects a word") << QByteArray("ab cd") << keys({{Qt::Key_End, none}, {Qt::Key_Left, ctrl | shift}, {Qt::Key_Delete, none}}) << QByteArray("ab ");
    // The break that Enter adds is CR LF, while the lone CR and the lone LF already in the text
    // keep their single bytes. The row would fail if line ends were made uniform on loading or on
    // typing.
    QTest::newRow("lone CR and LF stay as they are") << QByteArray("a\rb\nc") << keys({{Qt::Key_End, ctrl}, {Qt::Key_Return, none}}) << QByteArray("a\rb\nc\r\n");
    // Scintilla's own bindings a plain edit control lacks.
    QTest::newRow("Ctrl+D duplicates nothing") << QByteArray("ab") << keys({{Qt::Key_D, ctrl}}) << QByteArray("ab");
    QTest::newRow("Ctrl+L cuts no line") << QByteArray("ab") << keys({{Qt::Key_L, ctrl}}) << QByteArray("ab");
    QTest::newRow("Ctrl+Shift+L deletes no line") << QByteArray("ab") << keys({{Qt::Key_L, ctrl | shift}}) << QByteArray("ab");
    QTest::newRow("Ctrl+T transposes nothing") << QByteArray("a\r\nb") << keys({{Qt::Key_Down, none}, {Qt::Key_T, ctrl}}) << QByteArray("a\r\nb");
    // The whole text is selected first, because a change of case acts on a selection and would
    // otherwise have nothing to show. The row for raising letters does the same.
    QTest::newRow("Ctrl+U lowers nothing") << QByteArray("AB") << keys({{Qt::Key_A, ctrl}, {Qt::Key_U, ctrl}}) << QByteArray("AB");
    QTest::newRow("Ctrl+Shift+U raises nothing") << QByteArray("ab") << keys({{Qt::Key_A, ctrl}, {Qt::Key_U, ctrl | shift}}) << QByteArray("ab");
    QTest::newRow("Ctrl+Backspace deletes no word") << QByteArray("ab cd") << keys({{Qt::Key_End, none}, {Qt::Key_Backspace, ctrl}}) << QByteArray("ab cd");
    // The x must go in before a and leave it in place. In overtype mode the result would be "xb".
    QTest::newRow("Insert does not overtype") << QByteArray("ab") << keys({{Qt::Key_Insert, none}, {Qt::Key_X, none}}) << QByteArray("xab");
    QTest::newRow("Ctrl+Y redoes nothing") << QByteArray() << keys({{Qt::Key_X, none}, {Qt::Key_Y, ctrl}}) << QByteArray("x");
    // clang-format on
}

void TestTextPane::keys()
{
    QFETCH(QByteArray, before);
    QFETCH(QTestEventList, events);
    QFETCH(QByteArray, after);
    load(before);
    events.simulate(&view());
    QCOMPARE(view().textBytes(), after);
    QCOMPARE(copy(), view().textBytes());
    // A character of the code page is one byte, so the count equals the number of bytes. CR and LF
    // count separately: "a\r\nb" is four characters.
    QCOMPARE(view().characterCount(), after.size());
}

// Every key of the window's shortcut table, F6 included, is left to the window.
void TestTextPane::windowShortcutsPassThePane_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Rows come from the table itself, so a shortcut added there is tested without a change here.
    // Each row is named after its key sequence, which then shows in a failure.
    for (const Shortcut &shortcut : ShortcutTable::shortcuts)
        QTest::newRow(qPrintable(QKeySequence(shortcut.keys).toString()))
            << int(shortcut.keys.key()) << shortcut.keys.keyboardModifiers();
}

void TestTextPane::windowShortcutsPassThePane()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    load("ab");
    // Selecting everything and putting a different text on the clipboard makes a key that the pane
    // took show itself. Cut or Delete would empty "ab", Paste would turn it into "clip", and Copy
    // would put "ab" on the clipboard.
    view().OnEditSelectAll();
    QApplication::clipboard()->setText("clip");
    // Qt sends ShortcutOverride to the focused widget before it tries shortcuts. A widget that
    // accepts it gets the key as an ordinary press and the shortcut does not fire, so the pane has
    // to leave the event unaccepted.
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
    QApplication::sendEvent(&view(), &override);
    QVERIFY(!override.isAccepted()); // the window's shortcut may take it
    QTest::keyClick(&view(), Qt::Key(key), modifiers);
    QCOMPARE(view().textBytes(), QByteArray("ab"));
    QCOMPARE(QApplication::clipboard()->text(), QString("clip"));
}

void TestTextPane::cyrillicTyping()
{
    for (const char *key : {"Ж", "ё", "€", "α", "ы"})
        typeText(&view(),
                 QString::fromUtf8(key)); // the code page lacks α: that key alone puts nothing in
    // Five keys give four bytes, those of Ж, ё, € and ы as in Windows-1251. Nothing stands where α
    // was typed, not even a question mark, and the key after it still works.
    QCOMPARE(view().textBytes(), QByteArray("\xC6\xB8\x88\xFB"));
    QCOMPARE(copy(), view().textBytes());
    QCOMPARE(view().characterCount(), 4);
}

void TestTextPane::copyFollowsEveryEdit_data()
{
    QTest::addColumn<QByteArray>("start");
    // clang-format off
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("lines of Latin and Cyrillic") << QByteArray("first line\r\n\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n\r\nlast");
    QTest::newRow("lone CR and LF, every high byte") << QByteArray("a\rb\nc\x80\x98\xA0\xFF");
    // clang-format on
}

// The pane keeps its copy of the bytes from the notices of each change: after any edit it
// must read as the whole text decoded anew.
void TestTextPane::copyFollowsEveryEdit()
{
    // Applies 600 random steps to the start text and compares after each one, so a failure points
    // at the step that caused it and not at the end of a long run.
    QFETCH(QByteArray, start);
    load(start);
    // A mix of what the code page has and lacks. The letter ж and the pair Ё€ go in, while α and
    // the emoji are refused, so steps that change nothing are covered too.
    const QStringList typed = {"x",
                               QString::fromUtf8("ж"),
                               QString::fromUtf8("Ё€"),
                               QString::fromUtf8("α"),
                               QString::fromUtf8("😀"),
                               "ab cd"};
    // The fixed seed makes the sequence of steps the same on each run, so a failure can be
    // repeated. Adding or reordering a call to random changes all the steps after it.
    QRandomGenerator random(12345);
    // Picks a number of characters from the start and lets Scintilla turn it into a byte position.
    // A random byte position could fall inside a character: after one ж the position is 2, not 1.
    // bounded leaves out its upper limit, so the + 1 lets the end of the text be chosen.
    const auto somewhere = [&] {
        const int characters = int(view().characterCount());
        return view().SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE, 0UL,
                                    long(random.bounded(characters + 1)));
    };
    for (int step = 0; step < 600; ++step) {
        // Each of the ten values is equally likely. The last one is split again: one time in four
        // it loads the start text anew, about 15 times in 600 steps, and otherwise it moves the
        // caret to the end.
        const int what = random.bounded(10);
        if (what == 0)
            view().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, somewhere());
        else if (what == 1)
            view().SendScintilla(QsciScintillaBase::SCI_SETSEL, somewhere(), somewhere());
        else if (what == 2)
            typeText(&view(), typed[random.bounded(int(typed.size()))]);
        else if (what == 3)
            QTest::keyClick(&view(), random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete);
        else if (what == 4)
            QTest::keyClick(&view(), Qt::Key_Return);
        else if (what == 5)
            view().OnEditUndo();
        else if (what == 6)
            view().OnEditCut();
        else if (what == 7)
            view().OnEditPaste();
        else if (what == 8)
            QTest::keyClick(&view(), Qt::Key_Tab);
        else if (random.bounded(4) == 0)
            load(start); // edits before it must not count in the new text
        else
            QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
        // The pointer leads into Scintilla's own UTF-8 buffer and holds only until the text
        // changes. The bytes are therefore converted at once into an array of the test's own,
        // which serves as the reference for the three comparisons.
        const auto *utf8 = reinterpret_cast<const char *>(
            view().SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        const QByteArray decoded = QByteArray::fromStdString(CodePage::fromUtf8(std::string_view(
            utf8, size_t(view().SendScintilla(QsciScintillaBase::SCI_GETLENGTH)))));
        QCOMPARE(view().textBytes(), decoded);
        QCOMPARE(copy(), decoded);
        QCOMPARE(view().characterCount(), decoded.size());
    }
}

void TestTextPane::enteringText_data()
{
    QTest::addColumn<Way>("way");
    // How many characters the pane can still take before it is at its capacity. The text loaded
    // first is made just long enough to leave that many.
    QTest::addColumn<qsizetype>("room");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("inserted");
    // What the pane said it did not take: the first character the code page lacks, how many
    // there were, and whether one was typed; none when all went in.
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("refusedCount");
    QTest::addColumn<bool>("refusedTyped");

    // All three kinds of line end in one string. It is plain ASCII, so toLatin1 gives the very
    // bytes expected in the pane.
    const QString lineEnds = QStringLiteral("1\r\n2\r3\n4");
    const QString none;
    // clang-format off
    QTest::newRow("typed at the capacity") << Way::Typed << qsizetype(0) << "b" << QByteArray() << none << 0 << false;
    QTest::newRow("typed with room for one") << Way::Typed << qsizetype(1) << "b" << QByteArray("b") << none << 0 << false;
    QTest::newRow("typed, the code page lacks it") << Way::Typed << plenty << QString::fromUtf8("中") << QByteArray() << QString::fromUtf8("中") << 1 << true;
    // The emoji is two UTF-16 units in the QString but counts as one refused character, and the
    // text reported must hold both units.
    QTest::newRow("typed beyond U+FFFF") << Way::Typed << plenty << QString::fromUtf8("😀") << QByteArray() << QString::fromUtf8("😀") << 1 << true;
    // A lacked character is reported even where there is no room for it, so the code page is asked
    // before the capacity.
    QTest::newRow("typed, lacked, at the capacity") << Way::Typed << qsizetype(0) << QString::fromUtf8("Ω") << QByteArray() << QString::fromUtf8("Ω") << 1 << true;
    QTest::newRow("pasted, cut at the capacity") << Way::Pasted << qsizetype(2) << "xyz" << QByteArray("xy") << none << 0 << false;
    // Three letters fit in a room of three although they take six bytes in Scintilla's UTF-8. A
    // limit counted in those bytes would let in just one.
    QTest::newRow("pasted Cyrillic counts characters, not bytes") << Way::Pasted << qsizetype(3) << QString::fromUtf8("ЖЖЖЖ") << QByteArray("\xC6\xC6\xC6") << none << 0 << false;
    QTest::newRow("pasted at the capacity") << Way::Pasted << qsizetype(0) << "x" << QByteArray() << none << 0 << false;
    QTest::newRow("pasted line ends kept") << Way::Pasted << plenty << lineEnds << lineEnds.toLatin1() << none << 0 << false;
    // A paste with a lacked character is refused whole, so x and y stay out too. The report names
    // 中, the first one, and counts both 中 and 文.
    QTest::newRow("pasted, the code page lacks some: none goes in") << Way::Pasted << plenty << QString::fromUtf8("x中文y") << QByteArray() << QString::fromUtf8("中") << 2 << false;
    QTest::newRow("pasted, one lacked, the rest held") << Way::Pasted << plenty << QString::fromUtf8("a😀b") << QByteArray() << QString::fromUtf8("😀") << 1 << false;
    // A string that holds one zero character has length 1, so enteringText does not take it for an
    // empty column and expects the signal.
    QTest::newRow("pasted zero character") << Way::Pasted << plenty << QString(QChar(0)) + "z" << QByteArray() << QString(QChar(0)) << 1 << false;
    // With room for one, cutting first would leave "a", which the code page has. The refusal is
    // expected all the same, so the whole text is checked before it is cut to the room.
    QTest::newRow("pasted, lacked past the capacity") << Way::Pasted << qsizetype(1) << QString::fromUtf8("ab€Ω") << QByteArray() << QString::fromUtf8("Ω") << 1 << false;
    QTest::newRow("dropped, cut at the capacity") << Way::Dropped << qsizetype(2) << QString::fromUtf8("Жё€") << QByteArray("\xC6\xB8") << none << 0 << false;
    // The count is 3 although only two characters would fit, so a drop is checked before it is
    // cut, as a paste is.
    QTest::newRow("dropped, the code page lacks them") << Way::Dropped << qsizetype(2) << QString::fromUtf8("αβγ") << QByteArray() << QString::fromUtf8("α") << 3 << false;
    QTest::newRow("dropped line ends kept") << Way::Dropped << plenty << lineEnds << lineEnds.toLatin1() << none << 0 << false;
    // Text committed by an input method is refused whole, as a paste is, and the typed flag is
    // false although it came from the keyboard's side.
    QTest::newRow("input method, the code page lacks one") << Way::InputMethod << plenty << QString::fromUtf8("Жα") << QByteArray() << QString::fromUtf8("α") << 1 << false;
    QTest::newRow("input method, cut at the capacity") << Way::InputMethod << qsizetype(1) << "ab" << QByteArray("a") << none << 0 << false;
    // clang-format on
}

void TestTextPane::enteringText()
{
    QFETCH(Way, way);
    QFETCH(qsizetype, room);
    QFETCH(QString, text);
    QFETCH(QByteArray, inserted);
    QFETCH(QString, refused);
    QFETCH(int, refusedCount);
    QFETCH(bool, refusedTyped);
    // Filling up to the capacity less the room brings the limit within reach of a short text. For
    // plenty the subtraction must not be made, since -1 would ask for one character more than the
    // capacity.
    const QByteArray before = room == plenty ? QByteArray() : lines(EditView::capacity - room);
    load(before);
    // The spy is made after load, so that it records only what the entry itself brings about.
    QSignalSpy told(&view(), &EditView::inputRefused);

    switch (way) {
    case Way::Typed:
        typeText(&view(), text);
        break;
    case Way::Pasted:
        QApplication::clipboard()->setText(text);
        view().OnEditPaste();
        break;
    case Way::Dropped: {
        QMimeData data;
        data.setText(text);
        // A point close to the top left corner, so that the drop lands at the start of the text.
        // The check of the first bytes below relies on that; the other ways insert at the start
        // because the caret is there.
        const QPoint start(2, 2);
        // The events go to the viewport in the order Qt sends them during a real drag: enter,
        // move, drop. The mime data is a local that all three point to, so it has to outlive the
        // last of them.
        QDragEnterEvent enter(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &enter);
        QDragMoveEvent move(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &move);
        QDropEvent drop(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &drop);
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&view(), &commit);
        break;
    }
    }
    QCOMPARE(view().characterCount(), before.size() + inserted.size());
    QVERIFY(view().characterCount() <= EditView::capacity);
    const QByteArray after = view().textBytes();
    QCOMPARE(after.size(), before.size() + inserted.size());
    // The sizes were compared first, so here it is enough to look at the beginning, where the new
    // text must stand. For a refused entry inserted is empty and the unchanged size is what
    // counts.
    QCOMPARE(after.left(inserted.size()), inserted);
    QCOMPARE(copy(), after);
    // One signal for each entry, however many characters are lacking. Three Greek letters dropped
    // together give one signal with a count of 3.
    QCOMPARE(told.size(), refused.isEmpty() ? 0 : 1);
    if (!refused.isEmpty()) {
        // The signal's arguments in order: the first lacked character, how many there were, and
        // whether it was typed.
        QCOMPARE(told[0][0].toString(), refused);
        QCOMPARE(told[0][1].value<qsizetype>(), qsizetype(refusedCount));
        QCOMPARE(told[0][2].toBool(), refusedTyped);
        QVERIFY(!view().canUndo()); // nothing went in, so there is nothing to take back
    }
}

void TestTextPane::lineBreakNeedsRoomForTwo_data()
{
    QTest::addColumn<qsizetype>("room");
    QTest::addColumn<QByteArray>("inserted");
    // clang-format off
    QTest::newRow("room for one") << qsizetype(1) << QByteArray();
    QTest::newRow("room for two") << qsizetype(2) << QByteArray("\r\n");
    // clang-format on
}

void TestTextPane::lineBreakNeedsRoomForTwo()
{
    QFETCH(qsizetype, room);
    QFETCH(QByteArray, inserted);
    const QByteArray before = lines(EditView::capacity - room);
    load(before);
    QTest::keyClick(&view(), Qt::Key_Return);
    // The caret is still at the start after load, so the break comes before the old text.
    QCOMPARE(view().textBytes(), inserted + before);
    QCOMPARE(copy(), view().textBytes());
}

void TestTextPane::clipboard()
{
    load("hello world");
    view().SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 5L);
    view().OnEditCopy();
    QCOMPARE(QApplication::clipboard()->text(), QString("hello"));
    QCOMPARE(view().textBytes(), QByteArray("hello world"));

    // Copying left the selection in place, so Cut takes the same five letters and leaves the space
    // before world.
    view().OnEditCut();
    QCOMPARE(view().textBytes(), QByteArray(" world"));
    QCOMPARE(copy(), QByteArray(" world"));

    // After the cut the caret is at the start. Moving it to the end makes the paste give "
    // worldhello"; without the move the text would be "hello world" again, and a Cut followed by
    // an Undo would look the same.
    QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
    view().OnEditPaste();
    QCOMPARE(view().textBytes(), QByteArray(" worldhello"));
    QCOMPARE(copy(), QByteArray(" worldhello"));

    // Cyrillic leaves the pane as its characters and comes back as the same bytes.
    view().setTextBytes("\xC6\xB8");
    view().OnEditSelectAll();
    view().OnEditCopy();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("Жё"));
}

void TestTextPane::commandStates()
{
    // value() needs a state to be there, so the lambda is only for commands that the view knows.
    // For others commandState returns nothing, as the end of this test checks.
    const auto enabled = [&](int id) { return view().commandState(id).value().enabled; };
    view().setTextBytes("text");
    QVERIFY(!enabled(ID_EDIT_CUT));
    QVERIFY(!enabled(ID_EDIT_COPY));
    // Paste has to be off at this point and on once there is text on the clipboard, so the order
    // of these checks around setText matters.
    QVERIFY(!enabled(ID_EDIT_PASTE));
    QVERIFY(!enabled(ID_EDIT_UNDO));
    QVERIFY(enabled(ID_FILE_PRINT));

    view().OnEditSelectAll();
    QVERIFY(enabled(ID_EDIT_CUT));
    QVERIFY(enabled(ID_EDIT_COPY));
    QApplication::clipboard()->setText("x");
    QVERIFY(enabled(ID_EDIT_PASTE));
    // The text is still selected, so the paste replaces it and the document ends up with "x"
    // alone. It is also the edit that turns Undo on.
    QVERIFY(view().runCommand(ID_EDIT_PASTE));
    QVERIFY(enabled(ID_EDIT_UNDO));
    QCOMPARE(copy(), QByteArray("x"));

    // New and Save are not the view's commands. It must say so with an empty state and a false
    // result, which a caller can tell apart from a command that is known but disabled.
    QVERIFY(!view().commandState(ID_FILE_NEW));
    QVERIFY(!view().runCommand(ID_FILE_SAVE));
}

// Undo works as a switch between two states and not as a walk back through history: the second
// call restores what the first took away. The two letters typed before the paste stay through all
// three calls.
void TestTextPane::undoTakesBackOneChange()
{
    QTest::keyClicks(&view(), "ab");
    QApplication::clipboard()->setText("XY");
    view().OnEditPaste();
    QCOMPARE(copy(), QByteArray("abXY"));

    view().OnEditUndo(); // the paste only
    QCOMPARE(view().textBytes(), QByteArray("ab"));
    QCOMPARE(copy(), QByteArray("ab"));
    view().OnEditUndo(); // takes back the Undo
    QCOMPARE(view().textBytes(), QByteArray("abXY"));
    QCOMPARE(copy(), QByteArray("abXY"));
    view().OnEditUndo();
    QCOMPARE(view().textBytes(), QByteArray("ab"));
    // Even after an Undo there is something to take back, namely that Undo, so the command stays
    // on.
    QVERIFY(view().canUndo());
}

// A new edit after an Undo becomes the one change to switch. The states run "abc", empty, "d",
// empty, "d", and "abc" must not come back.
void TestTextPane::undoAfterUndoneChange()
{
    QTest::keyClicks(&view(), "abc");
    view().OnEditUndo(); // the typing goes as one change
    QCOMPARE(view().textBytes(), QByteArray());
    QTest::keyClicks(&view(), "d");
    view().OnEditUndo(); // the new change, not the Undo
    QCOMPARE(view().textBytes(), QByteArray());
    view().OnEditUndo();
    QCOMPARE(view().textBytes(), QByteArray("d"));
    QCOMPARE(copy(), QByteArray("d"));
}

void TestTextPane::setTextLeavesNothingToUndo()
{
    QTest::keyClicks(&view(), "abc");
    QVERIFY(view().canUndo());
    view().setTextBytes("loaded");
    QVERIFY(!view().canUndo());
    // Undo called with nothing to undo must leave the text alone. It is called directly here, as a
    // disabled command would not reach it.
    view().OnEditUndo();
    QCOMPARE(view().textBytes(), QByteArray("loaded"));
}

void TestTextPane::contextMenu_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("states");
    // One letter for each item: + enabled, - greyed, | a separator.
    // clang-format off
    QTest::newRow("nothing selected, nothing to undo") << false << "-|--+-|+";
    QTest::newRow("text selected after an edit") << true << "+|++++|+";
    // clang-format on
}

void TestTextPane::contextMenu()
{
    QFETCH(bool, select);
    QFETCH(QString, states);
    QApplication::clipboard()->setText("clip");
    view().setTextBytes("text");
    // The typed x gives Undo something to take back and the selection enables Cut, Copy and
    // Delete, so all the items turn on in this row.
    if (select) {
        QTest::keyClick(&view(), Qt::Key_X);
        view().OnEditSelectAll();
    }
    QStringList texts;
    QString seen;
    // Queued before the menu is opened, because the menu's own event loop holds up the test until
    // it closes. The function runs inside that loop, reads the items and closes the menu so that
    // sendEvent can return. A failed QVERIFY leaves only the lambda, but texts then stays empty
    // and the comparison below fails as well.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            texts << action->text();
            seen += action->isSeparator() ? '|' : action->isEnabled() ? '+' : '-';
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            view().mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&view(), &event);
    QCOMPARE(texts,
             QStringList({"&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "", "Select &All"}));
    QCOMPARE(seen, states);
}

void TestTextPane::noZoom()
{
    view().setTextBytes("text");
    QTest::keyClick(&view(), Qt::Key_Plus, Qt::ControlModifier);
    // An angle of 120 is one notch of an ordinary wheel. With Ctrl held it is the usual gesture
    // for zooming, which Scintilla would otherwise follow.
    QWheelEvent wheel(QPointF(5, 5), view().mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view().viewport(), &wheel);
    QCOMPARE(view().SendScintilla(QsciScintillaBase::SCI_GETZOOM), 0L);
}

void TestTextPane::tabStopsAtEightAverageCharacters()
{
    view().setTextBytes("\tx");
    const QFontMetricsF metrics(view().font());
    // The x of the tab itself and of the letter after it. Their difference is the width of the
    // tab, with the left margin cancelled out.
    const long x0 = view().SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L);
    const long x1 = view().SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 1L);
    // Scintilla counts tab stops in spaces: the nearest count of spaces to eight averages.
    QVERIFY(qAbs((x1 - x0) - 8 * metrics.averageCharWidth()) <=
            metrics.horizontalAdvance(' ') / 2 + 1);
}

void TestTextPane::textStandsClearOfTheBorder()
{
    view().setTextBytes("x");
    // The x of the first character is the whole distance from the left edge, so a margin column
    // with a width would be counted in it too. Equality with the right margin thus also means that
    // no such column is shown.
    const long left = view().SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L);
    QVERIFY(left >= 2);
    QCOMPARE(view().SendScintilla(QsciScintillaBase::SCI_GETMARGINRIGHT), left);
}

// The horizontal range fits the longest line shown since the text was set, nothing more.
void TestTextPane::scrollRangeFitsTheText()
{
    view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&view()));
    // Repaints before asking, since the width follows the lines that have been painted. That is
    // also why the view has to be shown and exposed first.
    const auto range = [this] {
        view().repaint();
        return view().SendScintilla(QsciScintillaBase::SCI_GETSCROLLWIDTH);
    };
    QVERIFY(range() < view().width() / 4); // empty
    view().setTextBytes(QByteArray(2000, 'w'));
    const long wide = range();
    QVERIFY(wide > 10 * view().width());
    // Scintilla's own tracking widens the range but does not narrow it. After the line of 2000
    // letters the range must be brought back when a new text is set, and both newDocument and load
    // are checked for that.
    m_text->doc.newDocument();
    QVERIFY(range() < view().width() / 4);
    load("short line\r\n");
    QVERIFY(range() < view().width() / 2);
}

// The pieces of one style in the text, each as where it begins and its bytes, the rest of the
// text styled on as a paint would; a line's end is in none. None where a piece does not
// begin where a character does.
std::vector<std::pair<long, long>> TestTextPane::pieces()
{
    const long length = view().SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Styles only from where styling had stopped. What was styled before stays as it is, so styles
    // left wrong by an edit are not covered up here.
    view().SendScintilla(
        QsciScintillaBase::SCI_COLOURISE,
        static_cast<unsigned long>(view().SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED)),
        length);
    // The cast to uchar matters: a byte above 0x7F may come back negative, and the test for a
    // continuation byte below needs the plain value.
    const auto byteAt = [this](long position) {
        return uchar(view().SendScintilla(QsciScintillaBase::SCI_GETCHARAT,
                                          static_cast<unsigned long>(position)));
    };
    const auto styleAt = [this](long position) {
        return view().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                    static_cast<unsigned long>(position));
    };
    std::vector<std::pair<long, long>> found;
    for (long position = 0; position < length; ++position) {
        if (byteAt(position) == '\r' || byteAt(position) == '\n')
            continue;
        // A byte joins the last piece if it follows it directly and has the same style. In
        // "ab\r\ncd" the first piece ends at 2 and c is at 4, so a new piece begins even in the
        // same style. Testing for an empty list first keeps back() and position - 1 valid.
        const bool goesOn = !found.empty() &&
                            found.back().first + found.back().second == position &&
                            styleAt(position) == styleAt(position - 1);
        if (goesOn) {
            ++found.back().second;
            continue;
        }
        // In UTF-8 the bytes after a character's first have 10 as their top bits. Ж is D0 96, and
        // 96 masked with C0 gives 80, so a piece beginning there would have split the letter. The
        // empty result makes longestPiece return -1.
        if ((byteAt(position) & 0xC0) == 0x80)
            return {};
        found.emplace_back(position, 1);
    }
    return found;
}

long TestTextPane::longestPiece()
{
    const std::vector<std::pair<long, long>> found = pieces();
    long longest = 0;
    for (const auto &piece : found)
        longest = std::max(longest, piece.second);
    // A text with nothing but line ends has no pieces and gives -1 as well. Callers therefore
    // check for more than zero before they compare with a limit.
    return found.empty() ? -1 : longest;
}

void TestTextPane::scrollBarsDrawAsTheStyleDoes_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("value");
    // The lengths are chosen around a band of 95 rows: 95 fills one, 96 leaves one row over, and
    // 191 is two bands and one row. The values put the slider at the start, in the middle and at
    // the very end of the range.
    QTest::newRow("tall, in many bands") << Qt::Vertical << 590 << 4000;
    QTest::newRow("one band") << Qt::Vertical << 95 << 0;
    QTest::newRow("a band and a row") << Qt::Vertical << 96 << 10000;
    QTest::newRow("two bands and a row") << Qt::Vertical << 191 << 9000;
    QTest::newRow("wide") << Qt::Horizontal << 800 << 5000;
}

// The pane's scroll bars are drawn a band at a time, in a style of their own; they must look
// as the application's style draws them whole.
void TestTextPane::scrollBarsDrawAsTheStyleDoes()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, length);
    QFETCH(int, value);
    QStyle *paneStyle = view().verticalScrollBar()->style();
    // If the pane used the application's style, both bars would be drawn by the same code and the
    // comparison would prove nothing.
    QVERIFY(paneStyle != QApplication::style());
    QScrollBar banded(orientation);
    // setStyle does not take ownership, so the pane's style stays the pane's and has to outlive
    // this bar.
    banded.setStyle(paneStyle);
    QScrollBar plain(orientation);
    for (QScrollBar *bar : {&banded, &plain}) {
        // Gives both bars a filled background, so that a pixel the style leaves out has the same
        // colour in the two images.
        bar->setAutoFillBackground(true);
        bar->setRange(0, 10000);
        bar->setPageStep(300);
        bar->setValue(value);
        bar->resize(orientation == Qt::Vertical ? QSize(16, length) : QSize(length, 16));
    }
    QCOMPARE(banded.grab().toImage(), plain.grab().toImage());
}

void TestTextPane::wordStylesLookAlike_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed");
    // clang-format off
    QTest::newRow("Latin and Cyrillic lines") << QByteArray("alpha beta  gamma\r\n\xE0\xE1\xE2 \xE3\xE4\tx\r\nlast line") << QString("new words");
    // The 27 characters repeated 60 times make a line of 1620, well past the length at which a
    // line is cut into words. The tab and the double space come along, since they could be drawn
    // differently when a piece ends there.
    QTest::newRow("Latin and Cyrillic in a long line") << QByteArray("alpha beta  gamma \xE0\xE1\xE2 \xE3\xE4\tx ").repeated(60) + "\r\nlast line" << QString("new words");
    // The space is typed at position 2 and turns the first word into "wo rd". That adds a word at
    // the front of the alternation, ahead of the 2999 words that follow.
    QTest::newRow("a long line, restyled after a space") << QByteArray("word ").repeated(3000) << QString(" ");
    // The three words have 23, 18 and 15 letters, which is 46, 36 and 30 bytes in UTF-8. None is
    // under thirty bytes, so each has to be split inside the word.
    QTest::newRow("words too long for one piece") << QByteArray("\xC4\xEE\xF1\xF2\xEE\xEF\xF0\xE8\xEC\xE5\xF7\xE0\xF2\xE5\xEB\xFC\xED\xEE\xF1\xF2\xFF\xEC\xE8 \xEF\xF0\xE5\xE2\xEE\xF1\xF5\xEE\xE4\xE8\xF2\xE5\xEB\xFC\xF1\xF2\xE2\xEE \xC2\xFB\xF1\xEE\xEA\xEE\xF3\xE2\xE0\xE6\xE0\xE5\xEC\xFB\xE9 ").repeated(100) << QString("\u0431");
    // clang-format on
}

// Words alternate between two styles so that a long line is measured word by word, and a
// short line has a third; they must look the same as the default style, also where a key
// made them styled anew.
void TestTextPane::wordStylesLookAlike()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    load(text);
    view().resize(400, 200);
    view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&view()));
    // A period of zero stops the blinking. Otherwise one image could show the caret and the other
    // not, and the comparison would fail by chance.
    view().SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL); // a caret that stays
    view().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 2UL);
    typeText(&view(), typed);
    view().repaint();
    const auto styleAt = [this](unsigned long position) {
        return view().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position);
    };
    // The place just after the word at the caret and the one byte that follows it. After "new
    // words" is typed into alpha, the first word "alnew" ends at 5, so this is 6, the start of the
    // next word.
    const long wordAfter =
        view().SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, 2UL, 1L) + 1;
    // At least one byte near the caret has to be in another style than 0. If all were in style 0
    // already, the two images below would be equal without showing anything.
    bool otherStyle = false;
    for (unsigned long at = 0; at <= static_cast<unsigned long>(wordAfter); ++at)
        otherStyle = otherStyle || styleAt(at) != 0;
    QVERIFY(otherStyle);
    const QImage styled = view().viewport()->grab().toImage();
    // Puts the whole text in style 0. Setting the styles up to the end also marks it as styled to
    // the end, so the next paint has no reason to style it again; the check of wordAfter confirms
    // that the reset held.
    view().SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL, 0L);
    view().SendScintilla(
        QsciScintillaBase::SCI_SETSTYLING,
        static_cast<unsigned long>(view().SendScintilla(QsciScintillaBase::SCI_GETLENGTH)), 0L);
    QCOMPARE(styleAt(static_cast<unsigned long>(wordAfter)), 0);
    QCOMPARE(view().viewport()->grab().toImage(), styled);
}

void TestTextPane::piecesAreShortEnoughToBeKept_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("at");
    // Forty letters of two bytes each are 80 bytes, so at fewer than thirty a piece the word needs
    // at least three.
    const QByteArray longWord(40, '\xE0');
    // clang-format off
    QTest::newRow("a word of forty Cyrillic letters") << longWord + " " + longWord << QString() << 0;
    // Each pair takes 1 + 2 bytes, so byte limits and character limits do not fall together. Nine
    // pairs and an a make 28; the next letter would make 30, and ending at 29 would split it.
    QTest::newRow("Latin and Cyrillic by turns") << QByteArray("a\xE0").repeated(40) << QString() << 0;
    QTest::newRow("a run of spaces") << "a" + QByteArray(50, ' ') + "b" << QString() << 0;
    QTest::newRow("typed within a long word") << longWord << QString("\u0431\u0431\u0431") << 31;
    QTest::newRow("typed before a long word") << "a " + longWord << QString("b") << 1;
    // Each of these characters takes three bytes. Nine make 27 and a tenth would reach 30, so a
    // piece holds nine of them at most.
    QTest::newRow("three-byte characters") << QByteArray("\x88\xB9").repeated(20) << QString("\u20ac") << 7;
    // clang-format on
}

// In a long line Scintilla keeps the widths of pieces of fewer than thirty bytes only, also
// as text is typed; a piece ends where a character does.
void TestTextPane::piecesAreShortEnoughToBeKept()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    QFETCH(int, at);
    // The tail adds 2000 bytes to the same line, so the line counts as long whatever the row's
    // text is.
    load(text + QByteArray(" tail").repeated(400)); // longer than a line laid out whole
    view().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
    typeText(&view(), typed);
    const long longest = longestPiece();
    // Catches the -1 that stands for a piece beginning inside a character, which would otherwise
    // pass as shorter than thirty.
    QVERIFY(longest > 0);
    QVERIFY2(longest < 30, qPrintable(QString::number(longest)));
}

void TestTextPane::shortLinesAreOnePiece_data()
{
    QTest::addColumn<QByteArray>("text");
    // Both numbers are in bytes of Scintilla's text: cut bytes are deleted starting at the
    // position at, and the caret is then put there for typing.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("onePiece");
    // 340 times three bytes is 1020, close below the length at which a line is cut into pieces.
    const QByteArray nearlyLong = QByteArray("ab ").repeated(340);
    // clang-format off
    QTest::newRow("Latin and Cyrillic lines") << QByteArray("alpha beta\r\n\xE0\xE1 \xE2\tx\r\n\r\nlast") << 0 << 0 << QString() << true;
    QTest::newRow("typed into a short line") << QByteArray("alpha beta\r\ngamma") << 3 << 0 << QString("new words") << true;
    // Typing eight characters at the end takes the line from 1020 to 1028 bytes. The pieces must
    // then cover the part that was there before, which had been styled as a single one.
    QTest::newRow("a short line typed long") << nearlyLong + "\r\nnext" << 1020 << 0 << QString("cd ef gh") << false;
    // 2040 bytes less 1100 leaves 940, so a line that was in many pieces has to become one again.
    QTest::newRow("a long line cut short") << nearlyLong + nearlyLong << 0 << 1100 << QString() << true;
    QTest::newRow("a long line cut short and typed in") << nearlyLong + nearlyLong << 600 << 1100 << QString("x") << true;
    // clang-format on
}

// Scintilla draws each piece on its own, so a line short enough to be measured whole at no
// cost is one piece; one that grows long is pieces from its start.
void TestTextPane::shortLinesAreOnePiece()
{
    QFETCH(QByteArray, text);
    QFETCH(int, at);
    QFETCH(int, cut);
    QFETCH(QString, typed);
    QFETCH(bool, onePiece);
    load(text);
    // Styles the whole text before the edit, so that the edit meets finished styles. Without this
    // the later styling would start from nothing, and a line that keeps its old pieces would go
    // unnoticed.
    view().SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); // styled once as shown
    view().SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(at),
                         static_cast<long>(cut));
    view().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
    typeText(&view(), typed);
    long filledLines = 0;
    const long lines = view().SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line) {
        const auto number = static_cast<unsigned long>(line);
        // Counts the lines whose end lies after their start. An empty line has no piece, so it
        // must not be counted.
        filledLines += view().SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, number) >
                       view().SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, number);
    }
    if (onePiece) {
        QCOMPARE(long(pieces().size()), filledLines);
    } else {
        const long longest = longestPiece();
        QVERIFY(longest > 0 && longest < 30);
    }
}

void TestTextPane::widthsAreKeptForLongLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("more");
    // 27 bytes a line make 108000 bytes. That is about as much as the single long line of 100000
    // in the other row, so it is the length of the lines that differs and not the size of the
    // text.
    const QByteArray shortLines = QByteArray("a line of ordinary length\r\n").repeated(4000);
    // clang-format off
    QTest::newRow("ordinary lines") << shortLines << QString() << false;
    QTest::newRow("typed in") << shortLines << QString("word ") << false;
    QTest::newRow("a long line") << QByteArray("word ").repeated(20000) << QString() << true;
    // Position 1020 is the end of the first line, and the five characters typed there make it 1025
    // bytes. One long line among thousands of ordinary ones is enough for more widths to be kept.
    QTest::newRow("a line typed long") << QByteArray("ab ").repeated(340) + "\r\n" + shortLines << QString("cd ef") << true;
    // clang-format on
}

// Scintilla keeps widths of short pieces only, which only long lines are cut into: a text
// of ordinary lines keeps as few as an empty one.
void TestTextPane::widthsAreKeptForLongLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    QFETCH(bool, more);
    load(QByteArray());
    // The setting for an empty text is the measure for the rest, so the test does not depend on a
    // particular number.
    const long fewest = view().SendScintilla(QsciScintillaBase::SCI_GETPOSITIONCACHE);
    load(text);
    view().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1020UL);
    typeText(&view(), typed);
    // Styling is the step that finds out whether a long line is there, so it has to be done before
    // the setting is read.
    view().SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); // as a paint would
    QCOMPARE(view().SendScintilla(QsciScintillaBase::SCI_GETPOSITIONCACHE) > fewest, more);
}

void TestTextPane::pagesShownAgainShowTheirText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pagesDown"); // 0: Ctrl+End
    QTest::addColumn<QByteArray>("inserted");
    QTest::addColumn<QByteArray>("loaded");
    // 400 lines of 1000 letters and spaces each, so the layouts are wide as well as many.
    const QByteArray wideLines = (QByteArray("word ").repeated(200) + "\r\n").repeated(400);
    // clang-format off
    QTest::newRow("back from the end") << lines(200000) << 0 << QByteArray() << QByteArray();
    QTest::newRow("its lines changed meanwhile") << lines(200000) << 0 << QByteArray("changed \xE0\xE1 ") << QByteArray();
    // Two new lines at the top move each old line down by two, so a layout found by its old line
    // number would show the wrong text.
    QTest::newRow("lines added above meanwhile") << lines(200000) << 0 << QByteArray("one\r\ntwo\r\n") << QByteArray();
    QTest::newRow("paged past what is kept") << wideLines << 20 << QByteArray() << QByteArray();
    // The new text has the same number of lines with the same lengths, and only the letters
    // differ. A layout kept from the old text would fit in size and show a where w should be.
    QTest::newRow("a new text of as many lines") << lines(200000) << 0 << QByteArray() << QByteArray(lines(200000)).replace('a', 'w');
    // clang-format on
}

// The pane keeps the layouts of the lines it showed; a page shown again must look as it does
// laid out anew, whatever happened to its lines meanwhile.
void TestTextPane::pagesShownAgainShowTheirText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, pagesDown);
    QFETCH(QByteArray, inserted);
    QFETCH(QByteArray, loaded);
    load(text);
    view().resize(400, 200);
    view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&view()));
    view().SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL);
    // Paints the first page so that its layouts are made and kept. The rest of the test is about
    // what happens to them while the page is out of sight.
    view().viewport()->repaint();
    if (pagesDown == 0)
        QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
    // Each page is painted before the next key. Without the repaint the pages in between might not
    // be laid out, and the first page's layouts would not be pushed out.
    for (int page = 0; page < pagesDown; ++page) {
        QTest::keyClick(&view(), Qt::Key_PageDown);
        view().viewport()->repaint();
    }
    view().viewport()->repaint();
    // The change is made at the start of the text while the view is at its end, so no paint of the
    // first page happens in between. Scintilla holds UTF-8, hence the conversion from the code
    // page.
    if (!inserted.isEmpty())
        view().SendScintilla(
            QsciScintillaBase::SCI_INSERTTEXT, 0UL,
            CodePage::toUtf8(std::string_view(inserted.constData(), size_t(inserted.size())))
                .c_str());
    if (!loaded.isEmpty())
        load(loaded);
    QTest::keyClick(&view(), Qt::Key_Home, Qt::ControlModifier);
    view().viewport()->repaint();
    const QImage kept = view().viewport()->grab().toImage();
    // The level is remembered so that it can be put back. With the cache off, nothing kept can be
    // drawn and the second image has to come from a fresh layout.
    const long level = view().SendScintilla(QsciScintillaBase::SCI_GETLAYOUTCACHE);
    view().SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE,
                         static_cast<unsigned long>(QsciScintillaBase::SC_CACHE_NONE));
    const QImage laidOutAnew = view().viewport()->grab().toImage();
    view().SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, static_cast<unsigned long>(level));
    QCOMPARE(kept, laidOutAnew);
}

// QScintilla's accessible counts characters from the start of the text on every key; the pane
// has a plain one while no screen reader listens, and gets a new one when that changes.
// (The offscreen platform cannot have a listener, so the screen reader's side is untested.)
void TestTextPane::screenReaderGetsTheTextOnlyWhenOneListens()
{
    view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&view()));
    QTest::keyClicks(&view(), "typed");
    QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(&view());
    QVERIFY(plain != nullptr);
    // Without a text interface there is nothing for Qt to ask about characters, so typing costs no
    // counting. The role still tells that this is a text to edit.
    QCOMPARE(plain->textInterface(), nullptr);
    QCOMPARE(plain->role(), QAccessible::EditableText);
    // The id is noted before the switch and the pointer is not used after it, since the old
    // interface may be gone by then.
    const QAccessible::Id before = QAccessible::uniqueId(plain);
    // Switching on and off again ends in the state at the start, so a different id shows that the
    // pane replaced its accessible on the change and did not just keep the first.
    QAccessible::setActive(true); // what the platform says when a screen reader starts
    QAccessible::setActive(false);
    QVERIFY(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&view())) != before);
}

void TestTextPane::colorsFollowThePalette_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("paper");
    // clang-format off
    QTest::newRow("dark") << QColor(0xEE, 0xEE, 0xEC) << QColor(0x24, 0x24, 0x24);
    QTest::newRow("light") << QColor(Qt::black) << QColor(Qt::white);
    // clang-format on
}

// The text is the palette's, on the palette's paper, in both of the styles a line is drawn
// in; a change of the palette while the program runs is followed.
void TestTextPane::colorsFollowThePalette()
{
    QFETCH(QColor, text);
    QFETCH(QColor, paper);
    EditView &pane = m_text->view;
    pane.setTextBytes("some words to style");
    QPalette colours = QApplication::palette();
    colours.setColor(QPalette::Text, text);
    colours.setColor(QPalette::Base, paper);
    colours.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    const QPalette before = QApplication::palette();
    // Set on the application and not on the pane, because this is how a change of the desktop's
    // colours reaches a running program. The text is already in the pane, so colours read only at
    // construction would fail.
    QApplication::setPalette(colours);
    // A failed QCOMPARE returns from the function at once. The guard puts the old palette back in
    // that case too, so the tests after this one do not run in these colours.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QCoreApplication::sendPostedEvents(); // Qt tells the widgets of a new palette so
    // Scintilla takes colours with red in the lowest byte. The dark row's text, EE EE EC in red,
    // green and blue, becomes 0xECEEEE.
    const auto scintilla = [](const QColor &c) {
        return long(c.red() | c.green() << 8 | c.blue() << 16);
    };
    for (unsigned long style :
         {0UL, 1UL, static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT)}) {
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style), scintilla(text));
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style), scintilla(paper));
    }
    QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_GETCARETFORE), scintilla(text));
    // Enough contrast to read, as the palette gives it.
    const double light = std::max(text.lightnessF(), paper.lightnessF());
    // For the dark row the lightness is about 0.93 for the text and 0.14 for the paper, a
    // difference of 0.79. Taking the larger and the smaller lets the same check serve light text
    // on dark and dark text on light.
    const double dark = std::min(text.lightnessF(), paper.lightnessF());
    QVERIFY(light - dark > 0.5);
}

QTEST_MAIN(TestTextPane)
#include "tst_textpane.moc"
