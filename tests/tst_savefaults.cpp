// Every save path, with each of its system calls failed in turn: the target holds its old
// bytes or its new ones (or the old ones are in a told backup copy), a failure names its
// cause, an interrupted call is made again, and nothing is left that a next start would
// neither tell nor clean.

#include "CDict.h"
#include "FaultShim.h"
#include "FileFixtures.h"
#include "Fixture.h"
#include "ListTool.h"
#include "OwnSettings.h"
#include "ProcessStamp.h"
#include "Program.h"
#include "StateFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The value alone picks the target file, the bytes expected in it and the call that saves. The
// switches below send values they don't list to a default branch, so a value added here is taken
// for a list file written by the command-line tool until it gets its own cases.
enum class SavePath { Text, List, RecoveryCopy, ToolReplace, ToolInPlace, ToolRestore };

// Differs from both results expected() can give, so check() can tell an untouched target from a
// written one.
const QByteArray oldBytes = "old words\r\n";
const QByteArray newText = "fresh words and more";

// Hidden names are asked for because a temporary name begins with a dot and would otherwise go
// unseen. The sort lets callers compare with a literal list whatever order the folder gives.
QStringList namesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// What a run of the tool said on standard error, caught in this process.
class CaughtStandardError
{
public:
    // The real standard error is duplicated before the file takes its descriptor number, or there
    // would be nothing to go back to. O_TRUNC empties the file, so a run that reuses the name
    // reads back its own words alone.
    explicit CaughtStandardError(const QString &file)
        : m_file(QFile::encodeName(file)), m_saved(::dup(STDERR_FILENO))
    {
        const int fd = ::open(m_file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    // Does nothing when text() has already put the descriptor back; otherwise an early return
    // still gives the process its standard error again.
    ~CaughtStandardError() { restore(); }
    // Ends the catching before it reads, since the flush in restore() is what brings buffered
    // words into the file. A file that cannot be opened gives empty text.
    QByteArray text()
    {
        restore();
        QFile file(QString::fromLocal8Bit(m_file));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void restore()
    {
        // A second call must not go further: the saved descriptor is closed by then, and its
        // number may belong to another file.
        if (m_saved < 0)
            return;
        // Flushed while the descriptor still leads to the file; a later flush would send the
        // caught words to the real standard error.
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QByteArray m_file;
    // The duplicate of the real standard error, owned here; -1 once it has been put back and
    // closed.
    int m_saved;
};

} // namespace

// Lets a test data column and QFETCH carry the type. The macro specializes a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(SavePath)

class TestSaveFaults : public Fixture
{
    Q_OBJECT

private slots:
    void everyCallFailed_data();
    void everyCallFailed();
    void namesOnTheDiskInOrder_data();
    void namesOnTheDiskInOrder();

private:
    struct Outcome
    {
        // What the save itself reported, which check() holds against the bytes really found in the
        // target.
        bool saved;
        QString message; // what the user was told
    };
    void reset(SavePath savePath);
    Outcome save(SavePath path);
    void check(SavePath path, const Outcome &outcome, int error, const QString &where);
    QString target(SavePath path) const;
    QByteArray expected(SavePath path) const;
    // Matches the XDG_STATE_HOME that both tests set to path("state") before they make the
    // Program.
    QString stateFolder() const { return path("state/vorbalin"); }

    // Made anew for each data row and reached by save(); all the failure points of one row go
    // through the same running program.
    std::unique_ptr<Program> m_program;
    QTemporaryDir m_elsewhere; // out of the shim's sight
};

void TestSaveFaults::everyCallFailed_data()
{
    QTest::addColumn<SavePath>("savePath");
    QTest::addColumn<int>("failures"); // at once: a second one fails the restore
    // clang-format off
    QTest::newRow("Save of the text") << SavePath::Text << 1;
    QTest::newRow("Save List") << SavePath::List << 1;
    QTest::newRow("recovery copy") << SavePath::RecoveryCopy << 1;
    QTest::newRow("vorbalin-list -o, replacing the list") << SavePath::ToolReplace << 1;
    QTest::newRow("vorbalin-list -o, in place with a backup") << SavePath::ToolInPlace << 1;
    // The first failure has to make the tool turn back to its backup, the second to strike while
    // it does so; hence pairs of failing calls in this row.
    QTest::newRow("vorbalin-list -o, the backup's restore") << SavePath::ToolRestore << 2;
    // clang-format on
}

QString TestSaveFaults::target(SavePath savePath) const
{
    switch (savePath) {
    case SavePath::Text:
        return path("shelf/notes.txt");
    case SavePath::RecoveryCopy:
        // Carries this process's stamp, which check() demands of the names it finds in recovery/.
        return stateFolder() + "/recovery/" +
               QString::fromStdString(ProcessStamp::current().name()) + ".text";
    default:
        return path("shelf/list.lst");
    }
}

QByteArray TestSaveFaults::expected(SavePath savePath) const
{
    switch (savePath) {
    case SavePath::Text:
    case SavePath::RecoveryCopy:
        return newText;
    default:
        // The words of newText in sorted order, each ended by CR LF: "fresh words and more" gives
        // and, fresh, more, words.
        return "and\r\nfresh\r\nmore\r\nwords\r\n";
    }
}

// Brings the disk back to the same start before each save. It runs before the shim is armed, so
// its own calls are neither counted nor failed.
void TestSaveFaults::reset(SavePath savePath)
{
    // A backup copy left by the point before would let keptInACopy() excuse a save that kept none.
    QDir(stateFolder()).removeRecursively();
    // Takes away leftover temporary names and the list's second name too; with other.lst still
    // there, link() would fail with EEXIST.
    QDir(path("shelf")).removeRecursively();
    QVERIFY(QDir().mkpath(path("shelf")));
    writeFile(path("text.txt"), newText);
    writeFile(path("shelf/notes.txt"), oldBytes);
    writeFile(path("shelf/list.lst"), oldBytes);
    // Another name shares the list: it is written in place.
    if (savePath == SavePath::ToolInPlace || savePath == SavePath::ToolRestore)
        QCOMPARE(::link(QFile::encodeName(path("shelf/list.lst")).constData(),
                        QFile::encodeName(path("shelf/other.lst")).constData()),
                 0);
    // Made here because the old recovery copy is written straight into it on the next line.
    QVERIFY(QDir().mkpath(stateFolder() + "/recovery"));
    writeFile(target(SavePath::RecoveryCopy), oldBytes);
    // Otherwise the cause named by an earlier failure could pass for this one's.
    m_prompter->messages.clear();
}

// Runs one save from the entrance its user would take and turns its result into an Outcome. The
// shim is armed already, so the preparing steps here, such as opening the document, are exposed to
// the failures as well.
TestSaveFaults::Outcome TestSaveFaults::save(SavePath savePath)
{
    switch (savePath) {
    case SavePath::Text: {
        m_program->doc()->openDocument(path("shelf/notes.txt"));
        m_program->doc()->restoreText(newText);
        const bool saved = m_program->doc()->save();
        return {saved, m_prompter->messageTexts().join('\n')};
    }
    case SavePath::List: {
        // The list is built from the document's text, so the text goes in before the click, and
        // the file name is queued before OnSaveList() asks for it.
        CDict *pane = m_program->frame()->wordPane();
        m_program->doc()->restoreText(newText);
        pane->buildButton()->click();
        m_prompter->fileNames << path("shelf/list.lst");
        const bool saved = pane->OnSaveList();
        return {saved, m_prompter->messageTexts().join('\n')};
    }
    case SavePath::RecoveryCopy: {
        // A folder that cannot be made ends the save with that error as its message, just as a
        // failed write does.
        const auto folder = StateFolder::made("recovery");
        if (const FileError *error = std::get_if<FileError>(&folder))
            return {false, QString::fromStdString(error->systemReason())};
        // Gives back a failure or nothing, so an empty result is the success.
        const auto failure =
            StateFolder::replace(target(savePath).toStdString(), newText.toStdString());
        return {!failure, failure ? QString::fromStdString(failure->systemReason()) : QString()};
    }
    default: {
        // Starts catching before the tool runs. Its file lies outside the folder the shim is armed
        // with, so catching the message is not itself made to fail.
        CaughtStandardError caught(m_elsewhere.filePath("stderr"));
        // Run as a function in this process, where the shim is armed and where
        // ProcessStamp::current() is the stamp that check() looks for.
        const int status =
            ListTool::run({"-o", target(savePath).toStdString(), path("text.txt").toStdString()});
        return {status == ListTool::Success, QString::fromUtf8(caught.text())};
    }
    }
}

// The old bytes of the target where a backup copy of this process's keeps them.
static bool keptInACopy(const QString &folder, const QByteArray &old)
{
    for (const QString &name : namesIn(folder)) {
        // Seven characters are the length of ".origin": the record "x.origin" leads to the copy
        // "x". A copy without a record is not looked at, and a record counts only if its copy
        // holds the old bytes.
        if (name.endsWith(".origin") && contents(folder + "/" + name.chopped(7)) == old)
            return true;
    }
    return false;
}

void TestSaveFaults::check(SavePath savePath, const Outcome &outcome, int error,
                           const QString &where)
{
    // Read after the shim is disarmed, so this shows the disk as it is.
    const QByteArray now = contents(target(savePath));
    const QString backup = stateFolder() + "/backup";
    if (outcome.saved)
        QVERIFY2(now == expected(savePath), qPrintable(where + ": saved, but not the new bytes"));
    else // the new bytes may have their name already, when the folder could not be synced
        QVERIFY2(now == oldBytes || now == expected(savePath) || keptInACopy(backup, oldBytes),
                 qPrintable(where + ": neither the old bytes, the new ones nor a copy"));
    // EINTR says that a call was broken off by a signal, not that the disk refused it. The save is
    // expected to repeat it and succeed, so a reported failure is wrong here even with the old
    // bytes intact.
    if (error == EINTR)
        QVERIFY2(outcome.saved, qPrintable(where + ": an interrupted call was not made again"));
    if (!outcome.saved) {
        // The program may word the cause itself instead of using the system's text: "isk" is found
        // in both "Disk" and "disk". An EINTR row that was not saved has already returned above.
        const QString cause = error == EIO ? "I/O" : "isk";
        const bool named = outcome.message.contains(QString::fromUtf8(std::strerror(error))) ||
                           outcome.message.contains(cause) ||
                           outcome.message.contains("Error writing list file!!!");
        QVERIFY2(named, qPrintable(where + ": the message names no cause: " + outcome.message));
    }
    const bool linked = savePath == SavePath::ToolInPlace || savePath == SavePath::ToolRestore;
    const QStringList shelf = linked ? QStringList{"list.lst", "notes.txt", "other.lst"}
                                     : QStringList{"list.lst", "notes.txt"};
    // The whole list is compared, so a temporary name left in the folder fails the check just as a
    // vanished file does.
    QVERIFY2(namesIn(path("shelf")) == shelf,
             qPrintable(where + ": left beside the target: " + namesIn(path("shelf")).join(' ')));
    // What is left in the state folders is this process's, which the next start tells (a
    // copy with its record) or cleans (a record alone, a temporary name).
    const QString own = QString::fromStdString(ProcessStamp::current().name());
    for (const QString &name : namesIn(backup)) {
        // The dot after the stamp keeps a longer stamp that begins with the same characters from
        // matching.
        const bool temporary = name.startsWith("." + own + ".");
        // A record answers for itself and a copy through its record: both "x" and "x.origin" are
        // judged by the first bytes of "x.origin".
        const QString record = name.endsWith(".origin") ? name : name + ".origin";
        const bool ours =
            contents(backup + "/" + record)
                .startsWith(QByteArray::fromStdString(ProcessStamp::current().text()));
        QVERIFY2(temporary || ours, qPrintable(where + ": left in backup/: " + name));
    }
    for (const QString &name : namesIn(stateFolder() + "/recovery"))
        QVERIFY2(name.startsWith(own + ".") || name.startsWith("." + own + "."),
                 qPrintable(where + ": left in recovery/: " + name));
}

// Saves once with nothing failing to learn how many calls there are, then repeats the save for
// each error and each of those call numbers, with a fresh start every time.
void TestSaveFaults::everyCallFailed()
{
    QFETCH(SavePath, savePath);
    QFETCH(int, failures);
    // Set before the Program exists, so that its start already sees the test's own state folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
    m_program = std::make_unique<Program>(QStringList());
    QVERIFY(m_program->started);
    const std::string root = path("").toStdString();
    reset(savePath);
    FaultShim::arm(root);
    // The run without failures also proves that expected() is right; otherwise the later checks
    // would compare with wrong bytes.
    const Outcome clean = save(savePath);
    const int calls = FaultShim::disarm();
    QVERIFY(clean.saved);
    QCOMPARE(contents(target(savePath)), expected(savePath));
    // With no calls seen, the loops below would run no point and the test would pass without
    // testing anything.
    QVERIFY(calls > 0);
    int points = 0;
    for (const int error : {EIO, ENOSPC, EINTR}) {
        for (int first = 1; first <= calls; ++first) {
            // For one failure the loop runs once with second at 0, a number no call has, as they
            // count from 1. For two it takes each later call: with 5 calls, first = 2 is paired
            // with 3, 4 and 5, and first = 5 with none, 10 pairs for each error.
            for (int second = failures > 1 ? first + 1 : 0; second <= (failures > 1 ? calls : 0);
                 ++second) {
                reset(savePath);
                FaultShim::arm(root, {first, second}, error);
                const Outcome outcome = save(savePath);
                // Disarmed before the check, whose own reads must not fail.
                FaultShim::disarm();
                const QString where = QStringLiteral("%1 at call %2, %3")
                                          .arg(QString::fromUtf8(std::strerror(error)))
                                          .arg(first)
                                          .arg(second);
                check(savePath, outcome, error, where);
                // A failed QVERIFY2 in check() returns from check() alone; without this test the
                // loops would go on and bury the first failure.
                if (QTest::currentTestFailed())
                    return;
                ++points;
            }
        }
    }
    qInfo("%d calls, %d failure points, all held", calls, points);
    m_program.reset();
}

// ToolRestore has no row: with no call failed, it would run exactly as ToolInPlace does.
void TestSaveFaults::namesOnTheDiskInOrder_data()
{
    QTest::addColumn<SavePath>("savePath");
    // clang-format off
    QTest::newRow("Save of the text") << SavePath::Text;
    QTest::newRow("Save List") << SavePath::List;
    QTest::newRow("recovery copy") << SavePath::RecoveryCopy;
    QTest::newRow("vorbalin-list -o, replacing the list") << SavePath::ToolReplace;
    QTest::newRow("vorbalin-list -o, in place with a backup") << SavePath::ToolInPlace;
    // clang-format on
}

namespace {

// The search includes the entry at from. It gives -1 when nothing is found, which also fails the
// callers' "greater than from" comparisons, so a missing entry and one in the wrong place are
// caught alike.
qsizetype indexOf(const QStringList &journal, const QString &entry, qsizetype from = 0)
{
    for (qsizetype at = from; at < journal.size(); ++at) {
        if (journal[at] == entry)
            return at;
    }
    return -1;
}

} // namespace

// A power cut keeps what a save did only in this order: the new bytes on the disk before a
// name takes them, and the folder on the disk after the names it holds changed.
void TestSaveFaults::namesOnTheDiskInOrder()
{
    QFETCH(SavePath, savePath);
    qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
    m_program = std::make_unique<Program>(QStringList());
    QVERIFY(m_program->started);
    reset(savePath);
    // Armed without call numbers, the shim fails nothing and leaves a journal of what the save
    // did.
    FaultShim::arm(path("").toStdString());
    QVERIFY(save(savePath).saved);
    FaultShim::disarm();
    QStringList journal;
    for (const std::string &entry : FaultShim::journal())
        journal << QString::fromStdString(entry);
    // The local name hides the member function, hence this->.
    const QString target = this->target(savePath);
    const QString folder = QFileInfo(target).absolutePath();
    if (savePath == SavePath::ToolInPlace) {
        // The backup's record and copy are named, and that is on the disk, before the old
        // bytes are written over; the file's new bytes then go to the disk.
        const QString backup = stateFolder() + "/backup";
        // The last link is the one to wait for: a folder sync between two links would not yet
        // cover the second name.
        qsizetype lastLink = -1;
        for (qsizetype at = 0; at < journal.size(); ++at)
            if (journal[at].startsWith("link " + backup + "/"))
                lastLink = at;
        QVERIFY2(lastLink >= 0, qPrintable(journal.join('\n')));
        const qsizetype folderSynced = indexOf(journal, "sync folder " + backup, lastLink);
        QVERIFY2(folderSynced > lastLink, qPrintable(journal.join('\n')));
        QVERIFY2(indexOf(journal, "sync " + target, folderSynced) > folderSynced,
                 qPrintable(journal.join('\n')));
        m_program.reset();
        return;
    }
    const qsizetype renamed = indexOf(journal, "rename " + target);
    // Must hold before the next step, which uses renamed as an offset from begin(); -1 would lead
    // outside the journal.
    QVERIFY2(renamed >= 0, qPrintable(journal.join('\n')));
    // The search stops at the rename, so a sync that comes later does not count. The new bytes may
    // be synced under an entry that gives just the folder, or under a name inside it.
    const auto newBytesSynced =
        std::find_if(journal.begin(), journal.begin() + renamed, [&](const QString &entry) {
            return entry == "sync new " + folder || entry.startsWith("sync " + folder + "/");
        });
    QVERIFY2(newBytesSynced != journal.begin() + renamed, qPrintable(journal.join('\n')));
    QVERIFY2(indexOf(journal, "sync folder " + folder, renamed) > renamed,
             qPrintable(journal.join('\n')));
    m_program.reset();
}

int main(int argc, char **argv)
{
    // Made before the application and, as the first local, destroyed after it.
    const OwnSettings settings;
    QApplication app(argc, argv);
    TestSaveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefaults.moc"
