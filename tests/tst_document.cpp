/*
 * Checks how a document opens, names and saves files, with a text pane attached and its dialogs
 * answered by a script or, in the last tests, by driving Qt's real dialogs from a timer. A typical
 * case writes a file into the scratch folder, opens it through the document, edits it in the pane
 * and compares the document, the messages and the bytes on disk. Permission cases start this same
 * executable again as a child, which performs one action and prints what happened as lines; main
 * tells such a run from a test run by its arguments.
 */
#include "EditView.h"
#include "FileFixtures.h"
#include "FileName.h"
#include "OwnEntries.h"
#include "TextFixture.h"
#include "TinyDisk.h"
#include "Unprivileged.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

const QString dataDir = QStringLiteral(TEST_DATA_DIR);
// Marks a child run. runAsUnprivileged passes it first, followed by the action and the path, and
// main looks for it in that position.
const QString childSwitch = QStringLiteral("--as-child");

// Text of exactly size bytes, in lines of 80 letters and a line feed. The line feeds count towards
// the size: sized(100) has its only one at index 80, followed by 19 letters. The capacity tests
// depend on the exact length.
QByteArray sized(qsizetype size)
{
    QByteArray bytes(size, 'x');
    for (qsizetype i = 80; i < size; i += 81)
        bytes[i] = '\n';
    return bytes;
}

// Hidden and system entries are included so that a temporary file left behind by a save shows up
// in the comparison. Subfolders are not listed, so tests may make them without changing the
// expected names.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// What the same process does when a test runs it as another user: one action on a file,
// then every message shown and the title, a line each.
int runChild(const QString &action, const QString &path)
{
    // Declared before the document, so it is installed by the time the document starts and is
    // still there when the document ends.
    ScriptedPrompter prompter;
    TextDocument text;
    if (action == "open") {
        text.doc.openDocument(path);
    } else if (action == "resave") {
        // No file name is scripted for this action. If the save asks for one, the dialog counts as
        // cancelled and shows up only in the number of names asked.
        text.doc.openDocument(path);
        QTest::keyClicks(&text.view, "more ");
        text.doc.save();
    } else {
        // Any other action word ends here; the tests pass "save". The document is new, so the text
        // goes out through Save As under the path given.
        text.view.setTextBytes("new text");
        prompter.fileNames << path;
        text.doc.saveAs();
    }
    // The parent compares these lines literally and in order: the messages first, then the title,
    // then the number of file dialogs.
    QTextStream out(stdout);
    for (const QString &message : prompter.messageTexts())
        out << message << '\n';
    out << "title: " << text.doc.title() << '\n';
    out << "names asked: " << prompter.fileDialogs.size() << '\n';
    // Zero whether or not the document could open or save. A refusal is told by the lines printed,
    // so another exit code means that the child itself did not run to its end.
    return 0;
}

struct ChildRun
{
    QStringList lines;
    int exitCode;
};

// Starts this executable again without root's privileges, waits for it and hands back what it
// printed. The child's file access is what is tested, while the files are prepared and looked into
// by the parent.
ChildRun runAsUnprivileged(const QString &action, const QString &path)
{
    const QStringList command =
        Unprivileged::command(QCoreApplication::applicationFilePath(), {childSwitch, action, path});
    QProcess process;
    process.start(command.first(), command.mid(1));
    // Waits for Qt's default of at most 30 seconds.
    process.waitForFinished();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Empty parts are skipped, which also drops the one after the last line feed; otherwise each
    // expected list would need an empty string at its end.
    return {out.split('\n', Qt::SkipEmptyParts), process.exitCode()};
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so a row starts with a new document,
// pane, prompter and scratch folder and sees nothing of the row before. A function ending in _data
// makes the rows for the test whose name it extends; QFETCH finds a column by its name and type,
// so both must match addColumn.
class TestDocument : public TextFixture
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void utf8FileRoundTrip_data();
    void utf8FileRoundTrip();
    void utf8FileShownAsItsBytes_data();
    void utf8FileShownAsItsBytes();
    void whatIsRefusedIsNotSaved_data();
    void whatIsRefusedIsNotSaved();
    void typedIntoAFileOpenedAsBytes_data();
    void typedIntoAFileOpenedAsBytes();
    void utf8CapacityCountsCharacters_data();
    void utf8CapacityCountsCharacters();
    void failedLoadStartsAnew_data();
    void failedLoadStartsAnew();
    void fileThatCannotBeOpened_data();
    void fileThatCannotBeOpened();
    void unreadableFile();
    void newDocumentEmptiesTheText();
    void saveAsProposesAName_data();
    void saveAsProposesAName();
    void cancelledSaveAsWritesNothing();
    void saveFailsWithoutLoss_data();
    void saveFailsWithoutLoss();
    void readOnlyFolderTakesTheTextInPlace();
    void fullDiskKeepsTheOldFile();
    void saveKeepsThePermissions();
    void readOnlyFileIsSavedUnderANewName();
    void readOnlyByItsModeEvenToRoot();
    void smallSaveOnAFullDisk_data();
    void smallSaveOnAFullDisk();
    void saveOntoADevice();
    void filesThatClaimNoSize_data();
    void filesThatClaimNoSize();
    void pipeWithoutWriterDoesNotHang();
    void slowPipeIsReadForAMomentOnly();
    void nameThatIsNotUtf8();
    void undoAfterASaveKeepsWhatWasSaved();
    void modifiedFlagFollowsEdits();
    void saveQuestion_data();
    void saveQuestion();
    void noQuestionForAnUnchangedDocument();
    void sameFile_data();
    void sameFile();
    void dotDotAfterALinkIsTheSystems();
    void documentAndViewMayEndInEitherOrder();
    void realSaveDialogAddsTheExtension();
    void realSaveDialogShowsAllFiles();
    void realOpenDialogReadsNoFile();
    void realSaveDialogTakesPatternsAndRefusesMissingFolders();
};

void TestDocument::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // clang-format off
    QTest::newRow("every non-zero byte and every line end") << contents(dataDir + "/every-byte.txt");
    QTest::newRow("empty file") << QByteArray();
    // The largest text that opens. failedLoadStartsAnew has the same kind of text with one byte
    // more, which is refused.
    QTest::newRow("exactly the capacity") << sized(EditView::capacity);
    // clang-format on
}

void TestDocument::roundTrip()
{
    QFETCH(QByteArray, bytes);
    writeFile(path("text.txt"), bytes);
    // Has to exist before the file is opened, or the signal counted below would be missed.
    QSignalSpy used(&m_text->doc, &Document::fileUsed);

    QVERIFY(m_text->doc.openDocument(path("text.txt")));
    QCOMPARE(m_text->doc.title(), QString("text.txt"));
    QCOMPARE(m_text->doc.pathName(), path("text.txt"));
    QCOMPARE(m_text->doc.text(), bytes);
    QCOMPARE(m_text->view.textBytes(), bytes);
    // In the code page a character is one byte, and the bytes of line ends count too, so the count
    // equals the size of the file.
    QCOMPARE(m_text->view.characterCount(), bytes.size());
    QVERIFY(!m_text->doc.isModified());
    QVERIFY(!m_text->view.canUndo());
    QCOMPARE(used.count(), 1);

    // Changes the file behind the document's back. Without this the comparison after the save
    // would also pass if the save had written nothing.
    writeFile(path("text.txt"), "replaced meanwhile");
    QVERIFY(m_text->doc.save());
    QCOMPARE(contents(path("text.txt")), bytes);
    QVERIFY(m_prompter->fileDialogs.isEmpty()); // a writable file is saved without asking
    QVERIFY(m_prompter->messages.isEmpty());
    // The save may leave no temporary or backup file beside the text.
    QCOMPARE(filesIn(scratchFolder()), QStringList{"text.txt"});
}

void TestDocument::utf8FileRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text"); // what the pane holds, in the code page
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray russian(
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!");
    const QByteArray russianBytes("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!");
    // clang-format off
    QTest::newRow("no mark, every line end") << russian + "\r\na\nb\rc\r\r\n" << russianBytes + "\r\na\nb\rc\r\r\n";
    QTest::newRow("the mark") << mark + russian << russianBytes;
    // The text is empty, yet the file still counts as UTF-8: the mark is written back, and a
    // letter typed later goes after it.
    QTest::newRow("the mark alone") << mark << QByteArray();
    // Five characters' worth of bytes would be wrong here: the six bytes of UTF-8 are a two-byte
    // letter, a space and a three-byte euro sign, and become the three bytes BF, 20 and 88 in the
    // pane.
    QTest::newRow("i with dieresis and the euro sign") << QByteArray("\xD1\x97 \xE2\x82\xAC") << QByteArray("\xBF \x88");
    // clang-format on
}

// A UTF-8 file is read into the code page and written back as it was, mark and line ends
// included; what is typed goes in as UTF-8.
void TestDocument::utf8FileRoundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    writeFile(path("utf8.txt"), file);
    QVERIFY(m_text->doc.openDocument(path("utf8.txt")));
    QVERIFY(m_prompter->messages.isEmpty());
    QCOMPARE(m_text->doc.text(), text);
    QCOMPARE(m_text->view.textBytes(), text);
    QVERIFY(m_text->doc.encoding().isUtf8());
    QVERIFY(m_text->doc.save());
    QCOMPARE(contents(path("utf8.txt")), file);

    // The letter travels as the text of a key event with no key of its own, the way input beyond
    // ASCII reaches the pane in these tests.
    QKeyEvent zhe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xD0\x96"));
    QApplication::sendEvent(&m_text->view, &zhe);
    QVERIFY(m_text->doc.save());
    const bool mark = file.startsWith("\xEF\xBB\xBF");
    // The caret stands at the start of a file just opened, so the letter comes first in the text
    // but behind the mark. With a mark the file becomes EF BB BF, D0 96 and then the old bytes
    // from the fourth on.
    QCOMPARE(contents(path("utf8.txt")),
             mark ? "\xEF\xBB\xBF\xD0\x96" + file.mid(3) : "\xD0\x96" + file);

    QVERIFY(m_text->doc.newDocument()); // a new document is Windows-1251 again
    QVERIFY(!m_text->doc.encoding().isUtf8());
    QKeyEvent again(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    QString::fromUtf8("\xD0\x96"));
    QApplication::sendEvent(&m_text->view, &again);
    // The new document has no path, so its save asks for a name. The same keystroke that gave D0
    // 96 before is now the single byte C6, which shows that the encoding of the last file does not
    // linger.
    m_prompter->fileNames << path("new.txt");
    QVERIFY(m_text->doc.save());
    QCOMPARE(contents(path("new.txt")), QByteArray("\xC6"));
}

void TestDocument::utf8FileShownAsItsBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message"); // %1 is the file's name
    const QString unheld = "%1 is UTF-8 text with characters that Windows-1251 cannot hold, so "
                           "it is shown as its bytes.";
    // clang-format off
    QTest::newRow("characters the code page lacks") << QByteArray("Istanbul: \xC4\xB0stanbul, \xC4\x9F, \xE4\xB8\xAD, \xF0\x9F\x98\x80\r\n") << unheld;
    QTest::newRow("the mark, then bytes that are not UTF-8") << QByteArray("\xEF\xBB\xBF\xCF\xF0\xE8\xE2\xE5\xF2 \xD0\x96") << "%1 begins with the mark of UTF-8 but is not valid UTF-8, so it is shown as its bytes.";
    // D0 opens a two-byte sequence and the file ends before the second byte. The valid letter in
    // front of it does not help: one broken sequence makes the whole file shown as bytes.
    QTest::newRow("the mark, then a sequence cut at the end") << QByteArray("\xEF\xBB\xBF\xD0\x96\xD0") << "%1 begins with the mark of UTF-8 but is not valid UTF-8, so it is shown as its bytes.";
    // Windows-1251 that is valid UTF-8 as well, where it names a character the code page
    // lacks: "ВЁ" is C2 A8, and that is U+00A8 in UTF-8. Only short or all-capital texts can
    // be such, and they keep their bytes.
    QTest::newRow("Windows-1251 capitals that look like UTF-8") << QByteArray("\xC2\xA8") << unheld;
    // clang-format on
}

// Characters would be lost, or changed, were such a file decoded: it is shown as its bytes,
// saved as them, and said so.
void TestDocument::utf8FileShownAsItsBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    writeFile(path("text.txt"), file);
    QString titleMeanwhile;
    // Set before the open because the message appears during it. It catches the title at that
    // moment, when the caption must already name the new file and not the document before it.
    m_prompter->whileShown = [&] { titleMeanwhile = m_text->doc.title(); };
    QVERIFY(m_text->doc.openDocument(path("text.txt")));
    QCOMPARE(m_prompter->messageTexts(), QStringList{message.arg("text.txt")});
    QCOMPARE(titleMeanwhile, QString("text.txt")); // the caption names what the pane shows
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Exclamation);
    // The bytes of the mark, where there is one, are part of the text here; in a file read as
    // UTF-8 they are kept out of it.
    QCOMPARE(m_text->doc.text(), file);
    QVERIFY(!m_text->doc.encoding().isUtf8());
    QVERIFY(m_text->doc.save());
    QCOMPARE(contents(path("text.txt")), file);
}

void TestDocument::whatIsRefusedIsNotSaved_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("pasted"); // or typed, at the end of the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray cp1251("ab\r\n");
    const QByteArray utf8("\xD0\x96\r\n");
    const QByteArray asBytes("\xC4\xB0 \xE4\xB8\xAD\r\n"); // UTF-8 of "İ 中"
    // clang-format off
    QTest::newRow("Windows-1251, typed, lacked") << cp1251 << false << QString::fromUtf8("中") << cp1251;
    // One character that the code page lacks refuses the whole paste: x and y, which it holds, do
    // not reach the file either.
    QTest::newRow("Windows-1251, pasted, some lacked") << cp1251 << true << QString::fromUtf8("x中文y") << cp1251;
    QTest::newRow("Windows-1251, typed, held") << cp1251 << false << QString::fromUtf8("Ж") << cp1251 + "\xC6";
    QTest::newRow("UTF-8, typed, lacked") << utf8 << false << QString::fromUtf8("😀") << utf8;
    QTest::newRow("UTF-8, pasted, some lacked") << utf8 << true << QString::fromUtf8("ё中") << utf8;
    // Both characters are in the code page, so the paste is taken and saved as UTF-8: two bytes
    // for the letter and three for the euro sign, after the text that was there.
    QTest::newRow("UTF-8, pasted, held") << utf8 << true << QString::fromUtf8("ё€") << utf8 + "\xD1\x91\xE2\x82\xAC";
    // A file opened as its bytes takes input by the code page, so the character is refused
    // although the file already contains its UTF-8 bytes.
    QTest::newRow("opened as its bytes, pasted, some lacked") << asBytes << true << QString::fromUtf8("x中y") << asBytes;
    QTest::newRow("opened as its bytes, typed, lacked") << asBytes << false << QString::fromUtf8("Ω") << asBytes;
    // clang-format on
}

// Each kind of document saves no "?" in place of what the code page lacks: such input is
// not in the text at all.
void TestDocument::whatIsRefusedIsNotSaved()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QByteArray, saved);
    writeFile(path("text.txt"), file);
    QVERIFY(m_text->doc.openDocument(path("text.txt")));
    // Opening leaves the caret at the start, while the rows expect the input behind the old text.
    m_text->view.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    if (pasted) {
        // Pasting and typing reach the text by different ways, and each must refuse what the code
        // page lacks, so the rows try both.
        QApplication::clipboard()->setText(text);
        m_text->view.OnEditPaste();
    } else {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(&m_text->view, &key);
    }
    QVERIFY(m_text->doc.save());
    QCOMPARE(contents(path("text.txt")), saved);
}

void TestDocument::typedIntoAFileOpenedAsBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed"); // at the end of the text
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray lacked("\xC4\xB0stanbul \xE4\xB8\xAD\r\n");  // UTF-8 of "İstanbul 中"
    const QByteArray marked("\xEF\xBB\xBF\xCF\xF0\xE8 \xD0\x96"); // the mark, then no UTF-8
    // clang-format off
    QTest::newRow("ASCII typed: no question") << lacked << "ok" << false << false << lacked + "ok";
    QTest::newRow("Cyrillic typed, No: the file as it was") << lacked << QString::fromUtf8("Ж") << true << false << lacked;
    // The letter is added as the one byte C6, behind bytes that are UTF-8. This is the mixture the
    // question warns of.
    QTest::newRow("Cyrillic typed, Yes: its Windows-1251 byte") << lacked << QString::fromUtf8("Ж") << true << true << lacked + "\xC6";
    QTest::newRow("the mark and no UTF-8, Cyrillic typed, No") << marked << QString::fromUtf8("ы") << true << false << marked;
    QTest::newRow("the mark and no UTF-8, ASCII typed") << marked << "x" << false << false << marked + "x";
    // clang-format on
}

// A file opened as its bytes is not written as UTF-8 and Windows-1251 mixed without a word:
// the user is asked once, and No leaves the file and the changes as they are.
void TestDocument::typedIntoAFileOpenedAsBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(QByteArray, saved);
    writeFile(path("text.txt"), file);
    QVERIFY(m_text->doc.openDocument(path("text.txt")));
    // Opening such a file already gave the message that it is shown as its bytes. It is dropped
    // here so that the counts below cover only what the save asks.
    m_prompter->messages.clear();
    m_text->view.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    QApplication::sendEvent(&m_text->view, &key);
    // Scripted for rows without a question as well. There it stays unused, and the message count
    // of 0 shows that nothing asked for it.
    m_prompter->answers << (yes ? Prompter::Answer::Yes : Prompter::Answer::No);
    // The save fails only when the question was asked and answered No: with asked true and yes
    // false the expression is false, and for the other rows it is true.
    QCOMPARE(m_text->doc.save(), !asked || yes);
    QCOMPARE(m_prompter->messages.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_prompter->messages.first().text,
                 QString("text.txt was opened as its bytes. What was typed into it beyond ASCII "
                         "is written as Windows-1251 bytes, so the file will hold UTF-8 and "
                         "Windows-1251 mixed, and programs that read it as UTF-8 will show "
                         "those characters wrongly.\n\nWrite the file so? No leaves it as it "
                         "is."));
        QCOMPARE(m_prompter->messages.first().buttons, Prompter::Buttons::YesNo);
    }
    QCOMPARE(contents(path("text.txt")), saved);
    QCOMPARE(m_text->doc.isModified(), asked && !yes);
    // The only scripted answer is used up by now, so a second question would be answered with
    // Cancel and would also raise the count above 1.
    if (yes) { // asked once: the next save writes without a question
        QVERIFY(m_text->doc.save());
        QCOMPARE(m_prompter->messages.size(), 1);
    }
}

void TestDocument::utf8CapacityCountsCharacters_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("opens");
    const QByteArray zhe("\xD0\x96");
    const QByteArray euro("\xE2\x82\xAC");
    const QByteArray mark("\xEF\xBB\xBF");
    // clang-format off
    QTest::newRow("as many Cyrillic letters as the pane holds") << zhe.repeated(EditView::capacity) << true;
    QTest::newRow("one more") << zhe.repeated(EditView::capacity + 1) << false;
    QTest::newRow("as many euro signs, and the mark") << mark + euro.repeated(EditView::capacity) << true;
    QTest::newRow("one euro sign more") << mark + euro.repeated(EditView::capacity + 1) << false;
    // clang-format on
}

void TestDocument::utf8CapacityCountsCharacters()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, opens);
    writeFile(path("big.txt"), file);
    QCOMPARE(m_text->doc.openDocument(path("big.txt")), opens);
    // The document holds its text in the code page, one byte for each letter, so a full document
    // has exactly the capacity in bytes. A refused file leaves it empty.
    QCOMPARE(m_text->doc.text().size(), opens ? EditView::capacity : 0);
    QCOMPARE(m_prompter->messageTexts(),
             opens ? QStringList() : QStringList{"The file is too large to open."});
    if (opens) {
        QVERIFY(m_text->doc.save());
        QCOMPARE(contents(path("big.txt")), file);
    }
}

void TestDocument::failedLoadStartsAnew_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("one byte more than the capacity") << sized(EditView::capacity + 1) << "The file is too large to open.";
    // The length is given because the literal would otherwise end at its zero byte: 6 letters, the
    // zero and 5 letters make 12.
    QTest::newRow("zero byte") << QByteArray("before\0after", 12) << "Failed to open document.";
    QTest::newRow("zero byte first") << QByteArray("\0", 1) << "Failed to open document.";
    // clang-format on
}

void TestDocument::failedLoadStartsAnew()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Gives the document something to lose. These files can be opened but their content is
    // refused, and by then the old text is gone: an empty, untitled document is left. A file that
    // cannot be opened at all leaves the old document alone, as fileThatCannotBeOpened checks.
    writeFile(path("old.txt"), "old text");
    QVERIFY(m_text->doc.openDocument(path("old.txt")));
    writeFile(path("bad.txt"), bytes);

    QVERIFY(!m_text->doc.openDocument(path("bad.txt")));
    QCOMPARE(m_prompter->messageTexts(), QStringList{message});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Exclamation);
    QCOMPARE(m_text->doc.title(), QString("Untitled"));
    QCOMPARE(m_text->doc.pathName(), QString());
    QCOMPARE(m_text->doc.text(), QByteArray());
    QCOMPARE(m_text->view.textBytes(), QByteArray());
    QVERIFY(!m_text->doc.isModified());
}

void TestDocument::fileThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("missing file") << "missing.txt" << "%1 was not found.";
    QTest::newRow("folder") << "folder" << "Access to %1 was denied.";
    // old.txt is a file, so the system cannot walk through it to a name inside. That gets a
    // message other than the one for a missing file.
    QTest::newRow("path through a file") << "old.txt/inner.txt" << "%1 contains an invalid path.";
    // clang-format on
}

void TestDocument::fileThatCannotBeOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(QDir(scratchFolder()).mkdir("folder"));
    writeFile(path("old.txt"), "old text");
    QVERIFY(m_text->doc.openDocument(path("old.txt")));
    // Unsaved text shows that a failed open does not touch it. The keys go in at the start, hence
    // "typed old text" below.
    QTest::keyClicks(&m_text->view, "typed ");

    QVERIFY(!m_text->doc.openDocument(path(name)));
    // The failure is the only message: openDocument itself does not ask about unsaved changes.
    // That question belongs to saveModified.
    QCOMPARE(m_prompter->messageTexts(), QStringList{message.arg(path(name))});
    // The document stays as it was, the typed text and the changed state included.
    QCOMPARE(m_text->doc.title(), QString("old.txt"));
    QCOMPARE(m_text->doc.pathName(), path("old.txt"));
    QCOMPARE(m_text->doc.text(), QByteArray("typed old text"));
    QVERIFY(m_text->doc.isModified());
}

void TestDocument::unreadableFile()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: permissions cannot be tested");
    // The scratch folder is private to the user who runs the tests. Without this the child could
    // not reach the file at all, and a refusal would say nothing about the file's own permissions.
    Unprivileged::openUp(scratchFolder());
    writeFile(path("secret.txt"), "secret");
    // Leaves no read permission for anybody, so the open is refused whichever unprivileged user
    // the child runs as.
    QVERIFY(QFile::setPermissions(path("secret.txt"), QFile::WriteOwner));

    const ChildRun run = runAsUnprivileged("open", path("secret.txt"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines, QStringList({"Access to " + path("secret.txt") + " was denied.",
                                     "title: Untitled", "names asked: 0"}));
}

void TestDocument::newDocumentEmptiesTheText()
{
    writeFile(path("old.txt"), "old text");
    QVERIFY(m_text->doc.openDocument(path("old.txt")));
    QTest::keyClicks(&m_text->view, "more ");
    // Made after the file was opened, so it counts only the title change of the new document.
    QSignalSpy titles(&m_text->doc, &Document::titleChanged);

    QVERIFY(m_text->doc.newDocument());
    QCOMPARE(m_text->doc.title(), QString("Untitled"));
    QCOMPARE(titles.count(), 1);
    QCOMPARE(m_text->doc.pathName(), QString());
    QCOMPARE(m_text->doc.text(), QByteArray());
    QCOMPARE(m_text->view.textBytes(), QByteArray());
    QVERIFY(!m_text->doc.isModified());
    // Undo must not bring back the text of the file that was open before.
    QVERIFY(!m_text->view.canUndo());
}

void TestDocument::saveAsProposesAName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    // clang-format off
    QTest::newRow("new document") << "Untitled" << "Untitled.txt";
    // The proposal is the title up to the first space, hash, semicolon or slash, with the default
    // extension: "My notes" gives "My.txt".
    QTest::newRow("title cut at a space") << "My notes" << "My.txt";
    QTest::newRow("title cut at a hash") << "a#b" << "a.txt";
    QTest::newRow("title cut at a semicolon") << "x;y" << "x.txt";
    QTest::newRow("title cut at a slash") << "dir/name" << "dir.txt";
    // clang-format on
}

void TestDocument::saveAsProposesAName()
{
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    m_text->doc.setTitle(title);
    // There is a title but no path, so the save below turns into Save As and asks for a name.
    m_text->view.setTextBytes("text");
    m_prompter->fileNames << path("chosen.txt");

    QVERIFY(m_text->doc.save());
    QCOMPARE(m_prompter->fileDialogs.size(), 1);
    const Prompter::FileDialog &dialog = m_prompter->fileDialogs.first();
    QCOMPARE(dialog.mode, Prompter::FileDialog::Mode::Save);
    QCOMPARE(dialog.title, QString("Save As"));
    QCOMPARE(dialog.proposedName, proposed);
    QCOMPARE(dialog.filters, QStringList({"Text Files (*.txt)", "All Files (*.*)"}));
    QCOMPARE(dialog.defaultSuffix, QString("txt"));
    QCOMPARE(contents(path("chosen.txt")), QByteArray("text"));
    QCOMPARE(m_text->doc.title(), QString("chosen.txt"));
    QCOMPARE(m_text->doc.pathName(), path("chosen.txt"));

    // Once saved, Save As proposes the file itself.
    QVERIFY(!m_text->doc.saveAs());
    // The one scripted name is used up, so this second dialog was cancelled and saveAs returned
    // false. The dialog is recorded all the same, and proposes the full path instead of a name
    // made from the title.
    QCOMPARE(m_prompter->fileDialogs.last().proposedName, path("chosen.txt"));
}

void TestDocument::cancelledSaveAsWritesNothing()
{
    QTest::keyClicks(&m_text->view, "typed");
    // No name is scripted, which the prompter answers as a cancelled dialog. Cancelling is no
    // error, so no message may follow, and the text must still count as unsaved.
    QVERIFY(!m_text->doc.save());
    QCOMPARE(m_prompter->fileDialogs.size(), 1);
    QVERIFY(m_prompter->messages.isEmpty());
    QVERIFY(m_text->doc.isModified());
    QCOMPARE(m_text->doc.title(), QString("Untitled"));
}

void TestDocument::saveFailsWithoutLoss_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("path through a file") << "old.txt/new.txt" << "%1 contains an invalid path.";
    // Saving does not make folders on the way to the file.
    QTest::newRow("missing folder") << "no/such/new.txt" << "%1 was not found.";
    QTest::newRow("a folder's name") << "folder" << "Access to %1 was denied.";
    // clang-format on
}

void TestDocument::saveFailsWithoutLoss()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(QDir(scratchFolder()).mkdir("folder"));
    writeFile(path("old.txt"), "old text");
    QVERIFY(m_text->doc.openDocument(path("old.txt")));
    QTest::keyClicks(&m_text->view, "new ");
    // The failing name is offered to a document that already has a file. The checks below show
    // that neither the title nor the path moves to the new name before the save has succeeded.
    m_prompter->fileNames << path(name);

    QVERIFY(!m_text->doc.saveAs());
    QCOMPARE(m_prompter->messageTexts(), QStringList{message.arg(path(name))});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Exclamation);
    QCOMPARE(m_text->doc.title(), QString("old.txt"));
    QCOMPARE(m_text->doc.pathName(), path("old.txt"));
    QVERIFY(m_text->doc.isModified());
    QCOMPARE(contents(path("old.txt")), QByteArray("old text"));
    // No partly written file may remain. The folder made above does not appear, because filesIn
    // lists files only.
    QCOMPARE(filesIn(scratchFolder()), QStringList{"old.txt"});
}

void TestDocument::readOnlyFolderTakesTheTextInPlace()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: permissions cannot be tested");
    Unprivileged::openUp(scratchFolder());
    QVERIFY(QDir(scratchFolder()).mkdir("shelf"));
    // Opens the folder for reading, not for writing. The child can find the file in it, but where
    // it runs as another user it cannot make a new one there.
    Unprivileged::openUp(path("shelf"));
    writeFile(path("shelf/text.txt"), "old text");
    // The file itself may be written; only the folder refuses a new file beside it.
    QFile::setPermissions(path("shelf/text.txt"),
                          QFile::permissions(path("shelf/text.txt")) | QFile::WriteOther);

    // The child starts with a new document and saves it under this path, hence the one name asked
    // for in its output.
    const ChildRun run = runAsUnprivileged("save", path("shelf/text.txt"));
    QCOMPARE(run.exitCode, 0);
    // No new file can stand beside it, so the file itself takes the new text.
    QCOMPARE(run.lines, QStringList({"title: text.txt", "names asked: 1"}));
    QCOMPARE(contents(path("shelf/text.txt")), QByteArray("new text"));
    // The attempt to write beside the file must leave nothing in the folder.
    QCOMPARE(filesIn(path("shelf")), QStringList{"text.txt"});
}

void TestDocument::fullDiskKeepsTheOldFile()
{
    TinyDisk disk(64 * 1024);
    // The macro also skips when the test runs in its main entry, even if the mount worked, because
    // this case has a CTest entry of its own.
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    const QString file = disk.path() + "/text.txt";
    const QByteArray old(1024, 'o');
    writeFile(file, old);
    QVERIFY(m_text->doc.openDocument(file));
    // At 100 KiB the text is larger than the whole disk of 64 KiB, so it could not fit even if the
    // old file were given up. The save has to fail and leave the old kilobyte as it was.
    m_text->view.setTextBytes(QByteArray(100 * 1024, 'n'));

    QVERIFY(!m_text->doc.save());
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Disk full while accessing " + file + "."});
    QCOMPARE(contents(file), old);
    QCOMPARE(filesIn(disk.path()), QStringList{"text.txt"});
    QCOMPARE(m_text->doc.pathName(), file);
}

void TestDocument::saveKeepsThePermissions()
{
    writeFile(path("text.txt"), "old");
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path("text.txt"), mode));
    QVERIFY(m_text->doc.openDocument(path("text.txt")));
    QTest::keyClicks(&m_text->view, "new ");
    QVERIFY(m_text->doc.save());
    QCOMPARE(contents(path("text.txt")), QByteArray("new old"));
    // The bits for the owner, the group and the others; Qt adds those of the running user.
    const QFile::Permissions kept(0x7077);
    // In Qt's flags each class of user is one hexadecimal digit, and mode is 0x6040: read and
    // write for the owner, read for the group. The mask takes out the digit for the running user,
    // which Qt fills in on its own and which would make the comparison fail.
    QCOMPARE(QFile::permissions(path("text.txt")) & kept, mode);
}

void TestDocument::readOnlyFileIsSavedUnderANewName()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: permissions cannot be tested");
    Unprivileged::openUp(scratchFolder());
    writeFile(path("text.txt"), "old");
    QVERIFY(QFile::setPermissions(path("text.txt"), QFile::ReadOwner | QFile::ReadOther));

    // The child opens the file, types into it and saves. Without write permission the save turns
    // to Save As instead of giving an error.
    const ChildRun run = runAsUnprivileged("resave", path("text.txt"));
    QCOMPARE(run.exitCode, 0);
    // The name is asked for, and cancelled here: nothing is written, nothing is said.
    QCOMPARE(run.lines, QStringList({"title: text.txt", "names asked: 1"}));
    QCOMPARE(contents(path("text.txt")), QByteArray("old"));
}

void TestDocument::readOnlyByItsModeEvenToRoot()
{
    writeFile(path("text.txt"), "old");
    // Root could still write to this file, since the system does not hold root to the mode. The
    // test runs in this process under any user, and so checks that the document goes by the
    // permission bits and not by whether a write would succeed.
    QVERIFY(QFile::setPermissions(path("text.txt"), QFile::ReadOwner | QFile::ReadOther));
    QVERIFY(m_text->doc.openDocument(path("text.txt")));
    QTest::keyClicks(&m_text->view, "more ");
    QVERIFY(!m_text->doc.save()); // the name asked for is cancelled
    QCOMPARE(m_prompter->fileDialogs.size(), 1);
    QCOMPARE(contents(path("text.txt")), QByteArray("old"));
}

void TestDocument::smallSaveOnAFullDisk_data()
{
    TinyDisk::addSaveRows();
}

void TestDocument::smallSaveOnAFullDisk()
{
    // The columns come from addSaveRows, so the two types fetched here must stay the ones declared
    // there.
    QFETCH(int, size);
    QFETCH(qint64, freeBytes);
    TinyDisk disk(64 * 1024);
    // Has to come before fullWith, which needs the mounted disk.
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    const QString file = disk.fullWith("text.txt", "old text", freeBytes);
    QVERIFY(m_text->doc.openDocument(file));
    m_text->view.setTextBytes(sized(size));
    // Set explicitly, so that the last check shows that a failed save does not clear the flag.
    m_text->doc.setModified();

    QVERIFY(!m_text->doc.save());
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Disk full while accessing " + file + "."});
    QCOMPARE(contents(file), QByteArray("old text"));
    // The filler is what fullWith left to occupy the disk. A third name would be a temporary file
    // that the failed save had not removed.
    QCOMPARE(disk.files(), QStringList({"filler", "text.txt"}));
    QVERIFY(m_text->doc.isModified());
}

void TestDocument::saveOntoADevice()
{
    const QString device = path("device");
    // Whether the node could be made decides if the case can run, rather than the user's number:
    // making device nodes needs a privilege that a root user may lack too, as in some containers.
    const bool made =
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    SKIP_UNLESS_ROOT(made, "making a device node needs root");
    m_text->view.setTextBytes("text");
    m_prompter->fileNames << device;
    QVERIFY(!m_text->doc.saveAs());
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Access to " + device + " was denied."});
    struct stat info;
    // lstat looks at the name itself, so this shows that the save did not put an ordinary file or
    // a link in place of the device.
    QCOMPARE(::lstat(QFile::encodeName(device).constData(), &info), 0);
    QVERIFY(S_ISCHR(info.st_mode));
    QCOMPARE(m_text->doc.title(), QString("Untitled"));
}

void TestDocument::filesThatClaimNoSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("begins");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("pipe with text waiting") << "pipe" << QByteArray("piped text\r\n") << QString();
    QTest::newRow("the system's own file") << "/proc/self/status" << QByteArray("Name:") << QString();
    // What it delivers is all zero bytes, yet the message is the one for size, not the one for a
    // zero byte. Reading has to stop by itself once the limit is passed, as no end ever comes.
    QTest::newRow("endless device") << "/dev/zero" << QByteArray() << "The file is too large to open.";
    // clang-format on
}

// Their size says 0; their text is what reading them gives, up to their end.
void TestDocument::filesThatClaimNoSize()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, begins);
    QFETCH(QString, message);
    std::thread writer;
    if (file == "pipe") {
        file = path("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        // Opening a pipe for writing waits until somebody opens it for reading, so the writer
        // needs a thread of its own: in this thread it would wait for the openDocument call below
        // forever. The name and the text are captured as copies.
        writer = std::thread([file, begins] {
            const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY);
            // A thousand writes of 12 bytes, 12,000 in all, so the text may arrive in several
            // pieces and must be collected up to the end that closing the pipe signals.
            for (int line = 0; line < 1000; ++line)
                (void)!::write(fd, begins.constData(), size_t(begins.size()));
            ::close(fd);
        });
    }
    const bool opened = m_text->doc.openDocument(file);
    // Joined before the checks, because a failing check returns from the function, and destroying
    // a thread that is still joinable ends the program.
    if (writer.joinable())
        writer.join();
    QCOMPARE(opened, message.isEmpty());
    QCOMPARE(m_prompter->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // For the endless device the expected beginning is empty, which any text satisfies; the
    // message and the result of the open carry that row.
    QVERIFY(m_text->doc.text().startsWith(begins));
    if (file.endsWith("pipe"))
        QCOMPARE(m_text->doc.text(), begins.repeated(1000));
    QCOMPARE(m_text->view.textBytes(), m_text->doc.text());
}

void TestDocument::pipeWithoutWriterDoesNotHang()
{
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    // An ordinary open for reading would wait for a writer, and none ever comes here. The document
    // must instead come back at once with an empty text under the pipe's name.
    QVERIFY(m_text->doc.openDocument(path("pipe")));
    QCOMPARE(m_text->doc.text(), QByteArray());
    QCOMPARE(m_text->doc.title(), QString("pipe"));
}

// A writer that gives a byte now and then cannot hold the program for longer than a moment
// from the open: the text is what came in that time.
void TestDocument::slowPipeIsReadForAMomentOnly()
{
    const QByteArray fifo = QFile::encodeName(path("pipe"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    constexpr int bytes = 40; // ten seconds' worth
    // Shared with the writer thread, hence atomic. It tells the writer to stop once the document
    // has read enough.
    std::atomic<bool> done{false};
    // Once the reader is gone a write would end the test.
    const auto restore =
        qScopeGuard([old = ::signal(SIGPIPE, SIG_IGN)] { ::signal(SIGPIPE, old); });
    std::thread writer([&] {
        const int fd = ::open(fifo.constData(), O_WRONLY);
        for (int i = 0; i < bytes && !done; ++i) {
            (void)!::write(fd, "x", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        ::close(fd);
    });
    QVERIFY(m_text->doc.openDocument(path("pipe")));
    // Set before the join, so the writer ends after its current pause of 250 ms instead of going
    // through all 40 bytes.
    done = true;
    writer.join();
    QVERIFY(m_text->doc.text().size() > 0);
    // Fewer than 20 bytes means that reading stopped after less than about five seconds of the ten
    // that the writer would take. The bound is generous so that a slow machine still passes.
    QVERIFY(m_text->doc.text().size() < bytes / 2);
    QCOMPARE(m_text->doc.text(), QByteArray(m_text->doc.text().size(), 'x'));
}

void TestDocument::nameThatIsNotUtf8()
{
    // "дом.txt" in Windows-1251 bytes, and a file Qt would take for it.
    const QByteArray folder = QFile::encodeName(scratchFolder());
    const QByteArray native = folder + "/\xe4\xee\xec.txt";
    // This file is a decoy: its name is what Qt makes of the three bytes it cannot decode. If the
    // document went through Qt's own file names, it would open this one and the text would be
    // "wrong file".
    writeFile(QFile::decodeName(folder + "/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd.txt"),
              "wrong file");
    // Made with system calls, since QFile has no way to express this name.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0644);
    QCOMPARE(::write(fd, "right file", 10), ssize_t(10));
    ::close(fd);
    const auto remove = qScopeGuard([&] { ::unlink(native.constData()); }); // Qt cannot

    const QString name = FileName::fromNative(native);
    QVERIFY(m_text->doc.openDocument(name));
    QCOMPARE(m_text->doc.text(), QByteArray("right file"));
    // Bytes that are not UTF-8 are shown as escapes, so the title tells apart names that Qt would
    // show alike.
    QCOMPARE(m_text->doc.title(), QString("\\xE4\\xEE\\xEC.txt"));
    QTest::keyClicks(&m_text->view, "the ");
    QVERIFY(m_text->doc.save());
    QVERIFY(m_prompter->fileDialogs.isEmpty());
    QCOMPARE(contents(QFile::decodeName(folder + "/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd.txt")),
             QByteArray("wrong file"));
    // Read back through the document, because contents() uses QFile, which would find the decoy.
    QVERIFY(m_text->doc.openDocument(name));
    QCOMPARE(m_text->doc.text(), QByteArray("the right file"));
    QVERIFY(!m_text->doc.openDocument(FileName::fromNative(folder + "/\xe4.txt")));
    QCOMPARE(m_prompter->messageTexts().last(),
             QString(scratchFolder() + "/\\xE4.txt was not found."));
}

void TestDocument::undoAfterASaveKeepsWhatWasSaved()
{
    QTest::keyClicks(&m_text->view, "saved ");
    m_prompter->fileNames << path("text.txt");
    QVERIFY(m_text->doc.save());
    QTest::keyClicks(&m_text->view, "typed");
    // Both words were typed in one go as far as the pane can tell, and typing in a row is undone
    // as one step. The save in between must break that row, or this undo would take "saved " away
    // too.
    m_text->view.OnEditUndo();
    QCOMPARE(m_text->view.textBytes(), QByteArray("saved "));
    QCOMPARE(m_text->doc.text(), QByteArray("saved "));
}

void TestDocument::modifiedFlagFollowsEdits()
{
    QVERIFY(!m_text->doc.isModified());
    QTest::keyClick(&m_text->view, Qt::Key_A);
    QVERIFY(m_text->doc.isModified());
    m_prompter->fileNames << path("saved.txt");
    QVERIFY(m_text->doc.save());
    QVERIFY(!m_text->doc.isModified());
    // Removes the one letter typed. An edit must set the flag again after a save has cleared it,
    // and deleting counts like typing.
    QTest::keyClick(&m_text->view, Qt::Key_Backspace);
    QVERIFY(m_text->doc.isModified());
    // Opening a file clears the flag even though the document had unsaved changes, and asks
    // nothing about them.
    QVERIFY(m_text->doc.openDocument(path("saved.txt")));
    QVERIFY(!m_text->doc.isModified());
    m_text->view.OnEditSelectAll();
    m_text->view.OnEditCut();
    QVERIFY(m_text->doc.isModified());
    QVERIFY(m_text->doc.newDocument());
    QVERIFY(!m_text->doc.isModified());
    // Moving about changes nothing.
    QTest::keyClick(&m_text->view, Qt::Key_End);
    QTest::keyClick(&m_text->view, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(!m_text->doc.isModified());
}

void TestDocument::saveQuestion_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("saved");
    // clang-format off
    QTest::newRow("yes saves") << Prompter::Answer::Yes << "saved.txt" << true << true;
    // Agreeing to save and then cancelling the file dialog must stop the caller like Cancel
    // itself; going on would lose the text.
    QTest::newRow("yes, save cancelled") << Prompter::Answer::Yes << "" << false << false;
    QTest::newRow("yes, save failed") << Prompter::Answer::Yes << "no/such/saved.txt" << false << false;
    QTest::newRow("no drops the text") << Prompter::Answer::No << "" << true << false;
    QTest::newRow("cancel") << Prompter::Answer::Cancel << "" << false << false;
    // clang-format on
}

void TestDocument::saveQuestion()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, goOn);
    QFETCH(bool, saved);
    QTest::keyClicks(&m_text->view, "typed");
    m_prompter->answers << answer;
    // An empty column means that no name is scripted, so a file dialog that appears is cancelled.
    if (!saveAs.isEmpty())
        m_prompter->fileNames << path(saveAs);

    QCOMPARE(m_text->doc.saveModified(), goOn);
    // Takes the first message, because in the row where saving fails the error message follows the
    // question.
    const ScriptedPrompter::Message &question = m_prompter->messages.first();
    QCOMPARE(question.text, QString("Save changes to Untitled?"));
    QCOMPARE(question.icon, Prompter::Icon::Exclamation);
    QCOMPARE(question.buttons, Prompter::Buttons::YesNoCancel);
    QCOMPARE(QFile::exists(path("saved.txt")), saved);
    // After No the flag is still set although the caller may go on: saveModified only asks, and
    // dropping the text is left to whatever the caller does next.
    QCOMPARE(m_text->doc.isModified(), !saved);
}

void TestDocument::noQuestionForAnUnchangedDocument()
{
    QVERIFY(m_text->doc.saveModified());
    QVERIFY(m_prompter->messages.isEmpty());
}

void TestDocument::sameFile_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");
    // clang-format off
    QTest::newRow("the same path") << "text.txt" << true;
    QTest::newRow("through a symbolic link") << "link.txt" << true;
    QTest::newRow("with a dot folder") << "./sub/../text.txt" << true;
    QTest::newRow("dot-dot after a link leads beside its target") << "deep/../text.txt" << false;
    QTest::newRow("differing in case") << "TEXT.txt" << false;
    QTest::newRow("another file") << "other.txt" << false;
    // clang-format on
}

void TestDocument::sameFile()
{
    QFETCH(QString, other);
    QFETCH(bool, same);
    QVERIFY(QDir(scratchFolder()).mkdir("sub"));
    writeFile(path("text.txt"), "text");
    // The row about case needs two separate files, so the scratch folder must be on a file system
    // that tells the names apart.
    writeFile(path("TEXT.txt"), "TEXT");
    writeFile(path("other.txt"), "other");
    QVERIFY(QFile::link(path("text.txt"), path("link.txt")));
    QVERIFY(QDir(scratchFolder()).mkpath("sub/inner"));
    // deep leads to sub/inner, so "deep/../text.txt" means sub/text.txt. That file exists, so the
    // answer is no because it is another file and not because the name leads nowhere.
    writeFile(path("sub/text.txt"), "in sub");
    QVERIFY(QFile::link(path("sub/inner"), path("deep")));
    QVERIFY(m_text->doc.openDocument(path("text.txt")));
    QCOMPARE(m_text->doc.isCurrentFile(path(other)), same);
}

// "lnk/.." is the folder that holds the link's target, as for every other program.
void TestDocument::dotDotAfterALinkIsTheSystems()
{
    QVERIFY(QDir(scratchFolder()).mkpath("deep/sub"));
    QVERIFY(QFile::link(path("deep/sub"), path("lnk")));
    // Two files of the same name, one beside the link and one beside its target. Shortening
    // "lnk/../inp.txt" as mere text would give "inp.txt" and open the wrong one.
    writeFile(path("deep/inp.txt"), "deep text");
    writeFile(path("inp.txt"), "top text");
    QDir::setCurrent(scratchFolder());

    QVERIFY(m_text->doc.openDocument("lnk/../inp.txt"));
    QCOMPARE(m_text->doc.text(), QByteArray("deep text"));
    // The path kept is absolute and has the link resolved, so it still means the same file if the
    // current folder changes.
    QCOMPARE(m_text->doc.pathName(), path("deep/inp.txt"));
    QVERIFY(!m_text->doc.isCurrentFile(path("inp.txt")));

    // The same rule for a name that does not exist yet: the folder is resolved through the link
    // and the new file goes into deep.
    m_prompter->fileNames << "lnk/../out.txt";
    QVERIFY(m_text->doc.saveAs());
    QCOMPARE(contents(path("deep/out.txt")), QByteArray("deep text"));
    QVERIFY(!QFile::exists(path("out.txt")));
    QCOMPARE(m_text->doc.pathName(), path("deep/out.txt"));
}

void TestDocument::documentAndViewMayEndInEitherOrder()
{
    {
        auto doc = std::make_unique<CVorbalinDoc>();
        CVorbalinView view;
        doc->addView(&view);
        // The document goes first. The pane must then let go of it, or the typing below would be
        // passed on to an object that no longer exists.
        doc.reset();
        QCOMPARE(view.attachedDocument(), nullptr);
        QTest::keyClicks(&view, "typed without a document");
    }
    CVorbalinDoc doc;
    {
        CVorbalinView view;
        doc.addView(&view);
    }
    // Here the pane went first and must have taken itself off the document's list; newDocument
    // would otherwise work with a pane that is gone.
    QVERIFY(doc.views().empty());
    QVERIFY(doc.newDocument());
}

void TestDocument::realSaveDialogAddsTheExtension()
{
    m_prompter.reset(); // the real dialogs answer
    m_text->view.setTextBytes("text");
    bool answered = false;
    // save() does not return while its dialog is open. The timer fires inside the dialog's own
    // event loop, so this function runs while save() waits and can act as the user.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failing check returns only from this lambda. Without the guard the dialog would stay
        // open and the save below would wait forever.
        auto close = qScopeGuard([dialog] { dialog->reject(); }); // even when a check fails
        QCOMPARE(dialog->windowTitle(), QString("Save As"));
        QCOMPARE(dialog->selectedNameFilter(), QString("Text Files (*.txt)"));
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        QCOMPARE(name->text(), QString("Untitled.txt"));
        dialog->setDirectory(scratchFolder());
        name->setText("notes");
        // From here on Return closes the dialog, so the guard must no longer reject it.
        close.dismiss();
        QTest::keyClick(name, Qt::Key_Return);
        answered = true;
    });
    QVERIFY(m_text->doc.save());
    // Shows that the lambda ran to its end; a check that fails in it does not stop the test by
    // itself.
    QVERIFY(answered);
    QCOMPARE(contents(path("notes.txt")), QByteArray("text"));
    QCOMPARE(m_text->doc.title(), QString("notes.txt"));
    // Qt's dialog keeps its history in the program's state, not beside the user's settings.
    QVERIFY(!QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/QtProject.conf"));
    QVERIFY(
        QFile::exists(qEnvironmentVariable("XDG_STATE_HOME") + "/vorbalin/dialogs/QtProject.conf"));
}

void TestDocument::realSaveDialogShowsAllFiles()
{
    m_prompter.reset(); // the real dialogs answer
    writeFile(path("README"), "no extension");
    writeFile(path("notes.txt"), "text");
    writeFile(path("picture.png"), "image");
    QStringList textFiles;
    QStringList allFiles;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Not dismissed in this test: the dialog is always rejected at the end, which is why the
        // save below is expected to fail.
        const auto close = qScopeGuard([dialog] { dialog->reject(); }); // even when a check fails
        dialog->setDirectory(scratchFolder());
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        const auto listed = [&] {
            QStringList names;
            const QModelIndex folder = model->index(scratchFolder());
            for (int row = 0; row < model->rowCount(folder); ++row)
                names << model->index(row, 0, folder).data().toString();
            names.sort();
            return names;
        };
        // Qt's file system model fills in its rows in the background, so the list is polled until
        // it matches.
        QTRY_COMPARE(listed(), QStringList{"notes.txt"});
        textFiles = listed();
        auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        QVERIFY(types);
        QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentText(), QString("All Files (*.*)"));
        // All three files are expected, README among them: Qt's dialog takes "*.*" to match names
        // without a dot as well.
        QTRY_COMPARE(listed().size(), 3);
        allFiles = listed();
        // The type changes what is listed, not the name to save under.
        QCOMPARE(dialog->findChild<QLineEdit *>("fileNameEdit")->text(), QString("Untitled.txt"));
    });
    QVERIFY(!m_text->doc.save());
    QCOMPARE(textFiles, QStringList{"notes.txt"});
    QCOMPARE(allFiles, QStringList({"README", "notes.txt", "picture.png"}));
}

// A name with "*" or "?" lists what matches; a name in a folder that does not exist is
// refused with Qt's message. Either way the dialog stays open for another name.
// The dialog names types and picks icons without reading a file: /proc/kmsg, once the
// kernel's messages are read, would block the program for good. A picture without an
// extension shows that nothing was read.
void TestDocument::realOpenDialogReadsNoFile()
{
    m_prompter.reset(); // the real dialogs answer
    // Begins as a PNG picture does. The length is given because the literal holds zero bytes, at
    // which it would otherwise be cut.
    writeFile(path("picture"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto close = qScopeGuard([dialog] { dialog->reject(); }); // even when a check fails
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        // Column 2 of the model is the type of the file, which is where a guess from the content
        // would show.
        const QModelIndex picture = model->index(path("picture"), 2);
        QVERIFY(picture.isValid());
        QVERIFY(!model->type(picture).isEmpty());
        QVERIFY(model->type(picture) != QMimeDatabase().mimeTypeForName("image/png").comment());
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        QTest::keyClicks(name, "/proc/");
        // Listing /proc brings the model to the file that must not be read. Once its type is
        // there, the model has dealt with it without blocking.
        QTRY_VERIFY(!model->type(model->index("/proc/kmsg", 2)).isEmpty());
        QTest::keyClick(name, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        shown = true;
    });
    QDir::setCurrent(scratchFolder());
    QCOMPARE(m_text->doc.askFileName(Prompter::FileDialog::Mode::Open), QString());
    QVERIFY(shown);
}

void TestDocument::realSaveDialogTakesPatternsAndRefusesMissingFolders()
{
    m_prompter.reset(); // the real dialogs answer
    writeFile(path("notes.txt"), "text");
    writeFile(path("picture.png"), "image");
    m_text->view.setTextBytes("new text");
    QStringList afterPattern;
    QString refusal;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto close = qScopeGuard([dialog] { dialog->reject(); }); // even when a check fails
        dialog->setDirectory(scratchFolder());
        auto *model = dialog->findChild<QFileSystemModel *>();
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(model && name);
        name->setText("*.png");
        QTest::keyClick(name, Qt::Key_Return);
        // The pattern filled in as a name must only filter the list; accepting it would have
        // closed the dialog and saved a file of that name.
        QVERIFY(dialog->isVisible());
        const QModelIndex folder = model->index(scratchFolder());
        QTRY_COMPARE(model->rowCount(folder), 1);
        // The pattern stays in the name field and takes the place of the chosen type, so the
        // picture is listed and notes.txt is not.
        afterPattern << model->index(0, 0, folder).data().toString() << name->text();

        // Set up before the bad name is entered: the message box blocks inside the key click
        // below, so only a timer already waiting can read and close it.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            refusal = box->text();
            box->accept();
        });
        name->setText(path("no/such/notes.txt"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        // The dialog still accepts a name after the refusal. It goes into the scratch folder, with
        // the extension added, as kept.txt.
        name->setText("kept");
        close.dismiss();
        QTest::keyClick(name, Qt::Key_Return);
    });
    QVERIFY(m_text->doc.save());
    QCOMPARE(afterPattern, QStringList({"picture.png", "*.png"}));
    QCOMPARE(refusal, path("no/such") + "\nDirectory not found.\nPlease verify the correct "
                                        "directory name was given.");
    QCOMPARE(contents(path("kept.txt")), QByteArray("new text"));
    QCOMPARE(filesIn(scratchFolder()), QStringList({"kept.txt", "notes.txt", "picture.png"}));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // A child run has exactly four arguments, with the program's own name first. It is handled
    // before Qt Test sees them, since Qt Test would take the switch for an option of its own.
    if (arguments.size() == 4 && arguments[1] == childSwitch)
        return runChild(arguments[2], arguments[3]);
    TestDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_document.moc"
