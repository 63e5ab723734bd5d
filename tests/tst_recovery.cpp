#include "CDict.h"
#include "CrashRecovery.h"
#include "FileFixtures.h"
#include "Fixture.h"
#include "OwnSettings.h"
#include "Program.h"
#include "WordList.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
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
    kill(*child);

    m_prompter->answers << Prompter::Answer::Yes;
    Program program({});
    QVERIFY(program.started);
    QCOMPARE(m_prompter->messageTexts(),
             QStringList{"Vorbalin ended before the changes to notes.txt and the word list were "
                         "saved. Recover them?\n\nNo discards them."});
    QCOMPARE(m_prompter->messages.first().buttons, Prompter::Buttons::YesNo);
    CVorbalinDoc *doc = program.doc();
    QCOMPARE(doc->text(), typedBytes + "old text");
    QCOMPARE(program.pane()->textBytes(), typedBytes + "old text");
    QVERIFY(doc->isModified());
    QCOMPARE(doc->pathName(), path("notes.txt"));
    QCOMPARE(contents(path("notes.txt")), QByteArray("old text")); // not saved over it
    QCOMPARE(program.frame()->wordPane()->list().count(), 5);      // ёж, дом, end, old, text
    QCOMPARE(copiesOf(child->processId()), QStringList());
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
                             "were saved. Recover them?\n\nNo discards them."});
        QCOMPARE(program.doc()->text(), QByteArray());
        QVERIFY(!program.doc()->isModified());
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
