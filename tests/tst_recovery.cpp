#include "CDict.h"
#include "CrashRecovery.h"
#include "FileFixtures.h"
#include "Fixture.h"
#include "OwnSettings.h"
#include "ProcessStamp.h"
#include "Program.h"
#include "StatusBar.h"
#include "WordList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString childSwitch = QStringLiteral("--typing-child");
// Typed after the file's text: Cyrillic, a line end and Latin, as a user types them.
const QString typed = QString::fromUtf8("\xd0\x81\xd0\xb6 \xd0\xb4\xd0\xbe\xd0\xbc\nend ");
const QByteArray typedBytes = "\xa8\xe6 \xe4\xee\xec\r\nend ";

QString recoveryFolder()
{
    return qEnvironmentVariable("XDG_STATE_HOME") + "/vorbalin/recovery";
}

QStringList copies()
{
    return QDir(recoveryFolder()).entryList(QDir::Files | QDir::Hidden);
}

QStringList copiesOf(qint64 pid)
{
    return copies().filter(QRegularExpression('^' + QString::number(pid) + '-'));
}

// Keys as the keyboard gives them; keyClicks cannot type Cyrillic.
void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        const int key = c == '\n' ? Qt::Key_Return : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == '\n' ? QString() : QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The typing process: opens the file, types at its start, builds the list and says when
// its copies are on the disk; then waits to be killed.
int runChild(const QString &file)
{
    ScriptedPrompter prompter;
    Program program(file.isEmpty() ? QStringList() : QStringList{file});
    if (!program.started)
        return 1;
    program.pane()->setFocus();
    type(program.pane(), typed);
    program.frame()->wordPane()->buildButton()->click();
    while (copiesOf(QCoreApplication::applicationPid()).size() < 2)
        QTest::qWait(50);
    QTextStream(stdout) << "copied" << Qt::endl;
    for (;;)
        QTest::qWait(1000);
}

} // namespace

class TestRecovery : public Fixture
{
    Q_OBJECT

private slots:
    void init();
    void killedProgramsWorkComesBack();
    void discardedCopyIsGone();
    void copyFollowsTheDocument();
    void runningProgramsKeepTheirOwn();
    void cancelKeepsTheCopyForTheNextStart();
    void escapeInTheRealBoxDecidesLater_data();
    void escapeInTheRealBoxDecidesLater();
    void everyDeadSessionIsOfferedAtOneStart();
    void zombieHasEnded();
    void copyThatCannotBeWrittenIsToldOnce();
    void folderOpenToOthersIsNotUsed_data();
    void folderOpenToOthersIsNotUsed();
    void strangeFilesAreSkipped_data();
    void strangeFilesAreSkipped();
    void cleanRunLeavesNothing();
    void recoveredWorkKeepsWhatTheUserGave_data();
    void recoveredWorkKeepsWhatTheUserGave();

private:
    // A program of its own that types into the file, killed once its copies are written.
    std::unique_ptr<QProcess> startTyping(const QString &file);
    void kill(QProcess &process);
};

void TestRecovery::init()
{
    Fixture::init();
    QDir(recoveryFolder()).removeRecursively();
}

std::unique_ptr<QProcess> TestRecovery::startTyping(const QString &file)
{
    auto child = std::make_unique<QProcess>();
    child->start(QCoreApplication::applicationFilePath(), {childSwitch, file});
    if (!child->waitForReadyRead(20000) || !child->readAllStandardOutput().contains("copied"))
        return nullptr;
    return child;
}

void TestRecovery::kill(QProcess &process)
{
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
}

void TestRecovery::killedProgramsWorkComesBack()
{
    writeFile(path("notes.txt"), "old text");
    const auto child = startTyping(path("notes.txt"));
    QVERIFY(child);
    const qint64 pid = child->processId(); // 0 once it has ended
    kill(*child);

    m_prompter->answers << Prompter::Answer::Yes;
    Program program({});
    QVERIFY(program.started);
    QCOMPARE(
        m_prompter->messageTexts(),
        QStringList{
            "Vorbalin ended before the changes to notes.txt and the word list were "
            "saved. Recover them?\n\nNo discards them; Cancel keeps them for the next start."});
    QCOMPARE(m_prompter->messages.first().buttons, Prompter::Buttons::YesNoCancel);
    CVorbalinDoc *doc = program.doc();
    QCOMPARE(doc->text(), typedBytes + "old text");
    QCOMPARE(program.pane()->textBytes(), typedBytes + "old text");
    QVERIFY(doc->isModified());
    QCOMPARE(doc->pathName(), path("notes.txt"));
    QCOMPARE(contents(path("notes.txt")), QByteArray("old text")); // not saved over it
    QCOMPARE(program.frame()->wordPane()->list().count(), 5);      // ёж, дом, end, old, text
    QCOMPARE(copiesOf(pid), QStringList());
    // Already on the disk, not a moment later: a second crash now loses nothing.
    const QStringList own = copiesOf(QCoreApplication::applicationPid());
    QCOMPARE(own.size(), 2);
    const QString textCopy = recoveryFolder() + "/" + own.filter(".text").first();
    QCOMPARE(contents(textCopy), path("notes.txt").toUtf8() + '\0' + typedBytes + "old text");
}

void TestRecovery::discardedCopyIsGone()
{
    const auto child = startTyping(QString());
    QVERIFY(child);
    kill(*child);
    m_prompter->answers << Prompter::Answer::No;
    {
        Program program({});
        QCOMPARE(m_prompter->messageTexts(),
                 QStringList{"Vorbalin ended before the changes to Untitled and the word list "
                             "were saved. Recover them?\n\nNo discards them; Cancel keeps them "
                             "for the next start."});
        QCOMPARE(program.doc()->text(), QByteArray());
        QVERIFY(!program.doc()->isModified());
        QVERIFY(!QFileInfo::exists(recoveryFolder())); // with its last copy
    }
    QCOMPARE(copies(), QStringList());
    Program again({});
    QCOMPARE(m_prompter->messages.size(), 1); // asked once only
}

// Written a moment after a change, for the user alone; gone once saved and at a normal end.
void TestRecovery::copyFollowsTheDocument()
{
    writeFile(path("notes.txt"), "old text");
    {
        Program program({path("notes.txt")});
        QVERIFY(m_prompter->messages.isEmpty()); // nothing to recover: the usual start
        QCOMPARE(copies(), QStringList());
        type(program.pane(), "new ");
        QTRY_COMPARE_WITH_TIMEOUT(copies().size(), 1, 5000);
        const QString copy = recoveryFolder() + "/" + copies().first();
        QCOMPARE(contents(copy), path("notes.txt").toUtf8() + '\0' + "new old text");
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(copy).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        QVERIFY(program.doc()->save());
        QCOMPARE(copies(), QStringList());
        type(program.pane(), "again ");
        QTRY_COMPARE_WITH_TIMEOUT(copies().size(), 1, 5000);
    }
    QCOMPARE(copies(), QStringList());
    QCOMPARE(contents(path("notes.txt")), QByteArray("new old text"));
}

// The copies of a program that runs are its own: another start neither asks about them nor
// takes them.
void TestRecovery::runningProgramsKeepTheirOwn()
{
    const auto child = startTyping(QString());
    QVERIFY(child);
    {
        Program program({});
        QVERIFY(m_prompter->messages.isEmpty());
        type(program.pane(), "mine");
        QTRY_COMPARE_WITH_TIMEOUT(copies().size(), 3, 5000);
        QCOMPARE(copiesOf(child->processId()).size(), 2);
    }
    QCOMPARE(copies(), copiesOf(child->processId()));
    kill(*child);
    m_prompter->answers << Prompter::Answer::No;
    Program program({});
    QCOMPARE(m_prompter->messages.size(), 1);
}

// Escape, or closing the box, decides later: the copy stays and is offered again.
void TestRecovery::cancelKeepsTheCopyForTheNextStart()
{
    const auto child = startTyping(QString());
    QVERIFY(child);
    const qint64 pid = child->processId();
    kill(*child);
    m_prompter->answers << Prompter::Answer::Cancel;
    {
        Program program({});
        QCOMPARE(m_prompter->messages.size(), 1);
        QCOMPARE(program.doc()->text(), QByteArray());
    }
    QCOMPARE(copiesOf(pid).size(), 2);
    m_prompter->answers << Prompter::Answer::Yes;
    Program again({});
    QCOMPARE(m_prompter->messages.size(), 2);
    QCOMPARE(again.doc()->text(), typedBytes);
}

void TestRecovery::escapeInTheRealBoxDecidesLater_data()
{
    QTest::addColumn<bool>("escape"); // else the box is closed
    QTest::newRow("Escape") << true;
    QTest::newRow("the box closed") << false;
}

// In Qt's own message box, as a user meets it: Escape and the close box are not "No".
void TestRecovery::escapeInTheRealBoxDecidesLater()
{
    QFETCH(bool, escape);
    const auto child = startTyping(QString());
    QVERIFY(child);
    const qint64 pid = child->processId();
    kill(*child);
    Prompter::install(nullptr);
    const auto scripted = qScopeGuard([&] { Prompter::install(m_prompter.get()); });
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    {
        Program program({});
        QVERIFY(program.started);
        QCOMPARE(program.doc()->text(), QByteArray());
    }
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&No", "&Yes", "Cancel"}));
    QCOMPARE(copiesOf(pid).size(), 2);
}

// Discarding one or deciding later goes on to the next; taking one back ends the questions.
void TestRecovery::everyDeadSessionIsOfferedAtOneStart()
{
    const auto first = startTyping(QString());
    QVERIFY(first);
    const auto second = startTyping(QString());
    QVERIFY(second);
    const auto third = startTyping(QString());
    QVERIFY(third);
    kill(*first);
    kill(*second);
    kill(*third);
    m_prompter->answers << Prompter::Answer::Cancel << Prompter::Answer::No
                        << Prompter::Answer::Yes;
    {
        Program program({});
        QCOMPARE(m_prompter->messages.size(), 3);
        QCOMPARE(program.doc()->text(), typedBytes);
    }
    QCOMPARE(copies().size(), 2); // the one kept for later
    m_prompter->answers << Prompter::Answer::No;
    Program again({});
    QCOMPARE(m_prompter->messages.size(), 4);
    QCOMPARE(copies(), QStringList());
}

// A process killed but not yet reaped keeps its /proc entry: it has ended all the same.
void TestRecovery::zombieHasEnded()
{
    int stampPipe[2];
    QCOMPARE(::pipe(stampPipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string stamp = ProcessStamp::current().text();
        (void)!::write(stampPipe[1], stamp.data(), stamp.size());
        _exit(0);
    }
    ::close(stampPipe[1]);
    char text[64] = {};
    QVERIFY(::read(stampPipe[0], text, sizeof text - 1) > 0);
    ::close(stampPipe[0]);
    siginfo_t ended{};
    QCOMPARE(::waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT), 0); // a zombie now
    const std::optional<ProcessStamp> stamp = ProcessStamp::parse(text);
    QVERIFY(stamp);
    QVERIFY(!stamp->isRunning());
    QVERIFY(ProcessStamp::current().isRunning());
    QCOMPARE(::waitpid(child, nullptr, 0), child);
}

// The status bar says so once, and again only after a copy was written and failed anew.
void TestRecovery::copyThatCannotBeWrittenIsToldOnce()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME") + "/vorbalin";
    QVERIFY(QDir().mkpath(state));
    writeFile(recoveryFolder(), "in the way"); // a file where the folder goes
    const auto clear = qScopeGuard([&] { QFile::remove(recoveryFolder()); });
    Program program({});
    StatusBar *bar = program.frame()->statusBar();
    const QString told = "Unsaved changes are not kept for recovery: " + recoveryFolder() +
                         " is a file, not a folder. It is not used.";
    type(program.pane(), "a");
    QTRY_COMPARE_WITH_TIMEOUT(bar->message(), told, 5000);
    // Longer than the pane: the whole of it under the pointer, and in a box at a click.
    auto *pane = bar->findChild<QLabel *>();
    QCOMPARE(pane->toolTip(), told);
    QTest::mouseClick(pane, Qt::LeftButton);
    QCOMPARE(m_prompter->messageTexts(), QStringList{told});
    // A prompt passes over it; the notice stands again where "Ready" would.
    bar->showText("a prompt");
    bar->showIdle();
    QCOMPARE(bar->message(), told);
    type(program.pane(), "b");
    QTest::qWait(CrashRecovery::delay + 500);
    QCOMPARE(bar->message(), told);
    QVERIFY(QFile::remove(recoveryFolder()));
    type(program.pane(), "c");
    QTRY_COMPARE_WITH_TIMEOUT(copies().size(), 1, 5000);
    // The copy is kept again: the notice goes by itself.
    QTRY_COMPARE_WITH_TIMEOUT(bar->message(), QStringLiteral("Ready"), 5000);
    QCOMPARE(pane->toolTip(), QString());
    QTest::mouseClick(pane, Qt::LeftButton);
    QCOMPARE(m_prompter->messages.size(), 1); // "Ready" opens nothing
    QVERIFY(QDir(recoveryFolder()).removeRecursively());
    writeFile(recoveryFolder(), "in the way again");
    type(program.pane(), "d");
    QTRY_COMPARE_WITH_TIMEOUT(bar->message(), told, 5000);
}

void TestRecovery::folderOpenToOthersIsNotUsed_data()
{
    QTest::addColumn<QString>("folder"); // under the state folder
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("linkTo"); // the folder is a link there, when given
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("nobodys"); // the folder given to nobody, which only root can do
    const QString open = " may be written by other users. It is not used.";
    // clang-format off
    QTest::newRow("program's folder writable by all") << "vorbalin" << 0777 << QString() << open << false;
    QTest::newRow("program's folder writable by the group") << "vorbalin" << 0770 << QString() << open << false;
    QTest::newRow("recovery folder writable by all") << "vorbalin/recovery" << 0777 << QString() << open << false;
    QTest::newRow("recovery folder a link") << "vorbalin/recovery" << 0700 << "elsewhere" << " is a link, not a folder of the user's own. It is not used." << false;
    QTest::newRow("recovery folder another user's") << "vorbalin/recovery" << 0700 << QString() << " belongs to another user. It is not used." << true;
    // clang-format on
}

// Another user who may write there could plant a link under the copy's name: the folder is
// refused, named, and nothing is written through it.
void TestRecovery::folderOpenToOthersIsNotUsed()
{
    QFETCH(QString, folder);
    QFETCH(int, mode);
    QFETCH(QString, linkTo);
    QFETCH(QString, why);
    QFETCH(bool, nobodys);
    if (nobodys && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    QDir(state + "/vorbalin").removeRecursively();
    QDir(state + "/elsewhere").removeRecursively();
    QVERIFY(QDir().mkpath(state + "/vorbalin"));
    const QString refused = state + "/" + folder;
    if (linkTo.isEmpty()) {
        QVERIFY(QDir().mkpath(refused));
    } else {
        QVERIFY(QDir().mkpath(state + "/" + linkTo));
        QVERIFY(QFile::link(state + "/" + linkTo, refused));
    }
    QCOMPARE(
        ::chmod(QFile::encodeName(linkTo.isEmpty() ? refused : state + "/" + linkTo), mode_t(mode)),
        0);
    constexpr uid_t nobody = 65534;
    if (nobodys)
        QCOMPARE(::chown(QFile::encodeName(refused).constData(), nobody, nobody), 0);
    const auto clean = qScopeGuard([&] {
        QFile::remove(refused);
        QDir(state + "/vorbalin").removeRecursively();
        QDir(state + "/elsewhere").removeRecursively();
    });
    Program program({});
    type(program.pane(), "secret");
    QTRY_COMPARE_WITH_TIMEOUT(program.frame()->statusBar()->message(),
                              "Unsaved changes are not kept for recovery: " + refused + why, 5000);
    QCOMPARE(QDir(state + "/elsewhere").entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(refused).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestRecovery::strangeFilesAreSkipped_data()
{
    QTest::addColumn<QString>("kind");
    // clang-format off
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("larger than any copy") << "large";
    // clang-format on
}

// Under a copy's name of a program that no longer runs: the start neither waits on it nor
// reads it without end, and says what it skipped.
void TestRecovery::strangeFilesAreSkipped()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(recoveryFolder()));
    const QString name =
        recoveryFolder() + (kind == "large" ? "/4194300-1.list" : "/4194300-1.text");
    const QByteArray native = QFile::encodeName(name);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (kind == "zero")
        QVERIFY(QFile::link("/dev/zero", name));
    else
        QCOMPARE(::truncate((writeFile(name, "x"), native.constData()), CDict::largestListFile + 1),
                 0);
    Program program({});
    QVERIFY(program.started);
    QCOMPARE(m_prompter->messageTexts(),
             QStringList{name + " is not a regular file of the user's of a fitting size; it is "
                                "skipped."});
    QFile::remove(name);
}

void TestRecovery::recoveredWorkKeepsWhatTheUserGave_data()
{
    QTest::addColumn<QStringList>("left"); // the paths of dead programs' texts, "" untitled
    QTest::addColumn<QString>("named");    // the file named on the command line
    QTest::addColumn<QString>("pathName"); // the document's after Yes to the first
    QTest::addColumn<QStringList>("told"); // after the question, %1 standing for the folder
    const QString gone = "gone.txt is no longer in %1. The recovered text keeps its name, and "
                         "Save offers to write the file there again.";
    const QString notOpened = "crlf.txt was not opened: the recovered changes took its place. "
                              "Open it from the File menu once they are saved.";
    const QString more = "Another program that ended also left unsaved changes. They are "
                         "offered at the next start.";
    // clang-format off
    QTest::newRow("its file deleted meanwhile") << QStringList{"gone.txt"} << "" << "gone.txt" << QStringList{gone};
    QTest::newRow("another file named to open") << QStringList{"rec.txt"} << "crlf.txt" << "rec.txt" << QStringList{notOpened};
    QTest::newRow("untitled, another file named to open") << QStringList{""} << "crlf.txt" << "" << QStringList{notOpened};
    QTest::newRow("two programs' work waiting") << QStringList{"rec.txt", ""} << "" << "rec.txt" << QStringList{more};
    // clang-format on
}

// The name, the folder and the file the user named are never dropped without a word; nor
// is recovered untitled text given the name of a file it did not come from.
void TestRecovery::recoveredWorkKeepsWhatTheUserGave()
{
    QFETCH(QStringList, left);
    QFETCH(QString, named);
    QFETCH(QString, pathName);
    QFETCH(QStringList, told);
    writeFile(path("rec.txt"), "rec");
    writeFile(path("crlf.txt"), "a\r\nb");
    QFile::remove(path("gone.txt"));
    QVERIFY(QDir().mkpath(recoveryFolder()));
    for (qsizetype i = 0; i < left.size(); ++i) {
        const QString file = left[i].isEmpty() ? QString() : path(left[i]);
        writeFile(recoveryFolder() + QString("/419430%1-1.text").arg(i),
                  file.toUtf8() + '\0' + "recovered " + QByteArray::number(i));
    }
    m_prompter->answers << Prompter::Answer::Yes;
    Program program(named.isEmpty() ? QStringList() : QStringList{path(named)});
    QVERIFY(program.started);
    QCOMPARE(m_prompter->messageTexts().mid(1),
             told.replaceInStrings("%1", QFileInfo(path("x")).absolutePath()));
    QCOMPARE(program.doc()->text(), QByteArray("recovered 0"));
    QVERIFY(program.doc()->isModified());
    QCOMPARE(program.doc()->pathName(), pathName.isEmpty() ? QString() : path(pathName));
    QCOMPARE(program.frame()->windowTitle(),
             (pathName.isEmpty() ? "Untitled" : pathName) + " - Tallowmark");
    QCOMPARE(contents(path("crlf.txt")), QByteArray("a\r\nb"));
    QCOMPARE(contents(path("rec.txt")), QByteArray("rec"));
    QCOMPARE(copies().filter("419430").size(), left.size() - 1); // the rest wait
    m_prompter->fileNames << path("saved.txt");
    QVERIFY(program.doc()->save());
    if (!pathName.isEmpty() && pathName != "rec.txt") // asked where, in its own folder
        QCOMPARE(m_prompter->fileDialogs.last().proposedName, path(pathName));
    QDir(recoveryFolder()).removeRecursively();
}

// A start and an end without changes create nothing; a normal end takes what it made.
void TestRecovery::cleanRunLeavesNothing()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME") + "/vorbalin";
    QDir(state).removeRecursively();
    {
        Program program({});
        QVERIFY(program.started);
    }
    QVERIFY(!QFileInfo::exists(state));
    {
        Program program({});
        type(program.pane(), "typed");
        QTRY_COMPARE_WITH_TIMEOUT(copies().size(), 1, 5000);
    }
    QVERIFY(!QFileInfo::exists(state));
}

int main(int argc, char **argv)
{
    const OwnSettings settings;
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == childSwitch)
        return runChild(arguments[2]);
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
