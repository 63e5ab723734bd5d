/*
 * Runs the vorbalin-list executable as a process of its own, gives it texts, list files and
 * options, and compares exit code, standard output, standard error and the files left on disk with
 * exact bytes. Before a test function, and again before each of its data rows, init() makes a
 * fresh temporary folder; the _data slots supply the rows that QFETCH reads by column name.
 * Expected bytes come from literals, from stored sample files, from a plain reference counting or
 * from another run of the tool. Tests that depend on root, another user, a tmpfs or installed
 * Russian texts skip themselves where these cannot be had. The last test calls KeptThreads inside
 * this process instead of starting the tool.
 */
#include "CodePage.h"
#include "FileFixtures.h"
#include "KeptThreads.h"
#include "OwnEntries.h"
#include "RawProcess.h"
#include "ReferenceBuild.h"
#include "TinyDisk.h"
#include "Unprivileged.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <set>
#include <sys/file.h>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString tool = QStringLiteral(VORBALIN_LIST_PATH);
// Compared byte for byte: wrongUsage() expects it as the whole end of standard error, and
// helpAndVersion() as the beginning of standard output. When the tool's usage text gains an
// option, the same line breaks and spaces have to be entered here.
const QByteArray usage =
    "usage: vorbalin-list [-c] [--by-count] [-e ENCODING] [-j N] [--lf]\n"
    "                     [-l LISTFILE]... [-x LISTFILE]... [-o LISTFILE] [FILE...]\n"
    "       vorbalin-list --merge [-e ENCODING] [--lf] [-o LISTFILE] LISTFILE...\n";
const QString dataDir = QStringLiteral(TEST_DATA_DIR);

struct Run
{
    // Holds -1 for a process that did not end normally, so a comparison with 0, 1 or 2 fails on a
    // crash too.
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Starts command.first() with the other strings as its arguments and no shell between, so spaces
// and empty arguments arrive as given. An empty folder leaves the test's own current directory as
// the working one. Output and errors are collected apart and returned whole once the process has
// ended.
Run run(const QStringList &command, const QByteArray &input = {}, const QString &folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(command.first(), command.mid(1));
    process.write(input);
    // Gives the process an end of file on its standard input. Without it, a tool that reads
    // standard input as its text would wait for more until the minute below ran out.
    process.closeWriteChannel();
    // QProcess takes in the output while it waits, so a list larger than a pipe's buffer does not
    // block the process that writes it.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

Run runTool(const QStringList &arguments, const QByteArray &input = {}, const QString &folder = {})
{
    return run(QStringList{tool} + arguments, input, folder);
}

// Words of four letters, none beginning another, in reverse order, and their list file.
std::pair<QByteArray, QByteArray> manyWords(int count)
{
    QByteArrayList words;
    for (int n = 0; n < count; ++n) {
        QByteArray word(4, 'a');
        // Writes n in base 26 with the last letter as the lowest digit: 27 sets word[3] to b,
        // leaves 1, which sets word[2] to b, and gives aabb. The fixed width makes the order of
        // the numbers the alphabetical one, and up to 26 * 26 * 26 * 26 = 456976 words none
        // repeats.
        for (int i = 3, rest = n; i >= 0; --i, rest /= 26)
            word[i] = char('a' + rest % 26);
        words.append(word);
    }
    // Joined before the reversal below, so the list is in alphabetical order while the text offers
    // the words from the last to the first. A tool that kept the words in the order of the text
    // would fail the comparison.
    const QByteArray list = words.join("\r\n") + "\r\n";
    std::reverse(words.begin(), words.end());
    return {words.join(' '), list};
}

// A list file and a text whose list is another, each of some megabytes, so that writing
// it takes long enough to be killed in the middle.
std::pair<QByteArray, QByteArray> oldListAndNewText()
{
    // All 456976 words of four letters: with CR LF the list takes 456976 * 6 = 2741856 bytes.
    const auto [oldText, oldList] = manyWords(26 * 26 * 26 * 26);
    QByteArray newText = oldText;
    newText.replace('a', 'A'); // the same words, capitals and all: another list
    // The word of five letters can be in no old list, whose entries have four, so the two lists
    // differ for certain. It comes after zzzz, which it begins with, and a longer word that
    // follows a shorter one is accepted.
    return {oldList, newText + " zzzzz"};
}

// Some megabytes of words from few letters, both alphabets and cases, so that words begin
// with each other across the parts a build on threads cuts the text into, with now and then a
// run of letters far longer than a word.
QByteArray fewLetterText(unsigned seed, int bytes)
{
    static const QByteArray letters("abAB\xE0\xE1\xC0\xC1");
    static const QByteArray separators(" ,.\r\n\t1\xB3");
    // The standard fixes the numbers this generator gives for a seed, and taking remainders of
    // them directly keeps the text the same with any standard library. A failure therefore comes
    // back with the same seed.
    std::mt19937 random(seed);
    QByteArray text;
    // The loop tests the size before it adds a word, so the text may pass the wanted size by one
    // long run of 200000 letters and a separator; the 300000 spare bytes hold that without another
    // allocation.
    text.reserve(bytes + 300000);
    while (text.size() < bytes) {
        // About one word in 500 is a run of 200000 letters, more than the 131072 bytes that the
        // tool's messages give as the longest entry; the others have 1 to 12 letters, short enough
        // to repeat and to begin one another often.
        const int length = random() % 500 == 0 ? 200000 : 1 + int(random() % 12);
        for (int i = 0; i < length; ++i)
            text += letters[int(random() % letters.size())];
        text += separators[int(random() % separators.size())];
    }
    return text;
}

// Windows-1251 bytes of UTF-8 source text.
QByteArray cp1251(const char *utf8)
{
    return QByteArray::fromStdString(CodePage::fromUtf8(utf8));
}

// The counted list the plain counting gives: a start list's lines, entry and count after
// its last tab, offered first, then each text's words.
QByteArray referenceCounts(const QByteArray &startList, const QByteArrayList &texts)
{
    std::vector<ReferenceBuild::Counted> list;
    // CR LF is replaced first; if lone CR went first, each CR LF would turn into two line ends.
    // After that a single split at LF covers all three kinds of line end.
    for (const QByteArray &line :
         QByteArray(startList).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        // The last tab is the border, so a line of a, tab, b, tab, 7 is the entry a, tab, b with
        // count 7. A line with no tab is an entry as a whole and starts at 0.
        const qsizetype tab = line.lastIndexOf('\t');
        const QByteArray entry = tab < 0 ? line : line.left(tab);
        if (!entry.isEmpty())
            ReferenceBuild::addCountedWord(list, entry.toStdString(),
                                           tab < 0 ? 0 : line.mid(tab + 1).toULongLong());
    }
    // The texts are counted one at a time and not joined, because the end of a file ends a word:
    // wor in one file and d in the next are two words.
    for (const QByteArray &text : texts)
        ReferenceBuild::buildCounted(list, text.toStdString());
    QByteArray lines;
    for (const ReferenceBuild::Counted &counted : list)
        lines += QByteArray::fromStdString(counted.entry) + '\t' +
                 QByteArray::number(quint64(counted.count)) + "\r\n";
    return lines;
}

// The Russian fortune cookies in Windows-1251: real text, with the letters of the language
// as people write them.
QByteArray realRussian()
{
    QByteArray utf8;
    const QDir folder(QStringLiteral("/usr/share/games/fortunes/ru"));
    for (const QString &name : folder.entryList({QStringLiteral("*.u8")}, QDir::Files, QDir::Name))
        utf8 += contents(folder.filePath(name));
    return QByteArray::fromStdString(CodePage::fromUtf8(utf8.toStdString()));
}

// Hidden names are asked for because a temporary file of a save begins with a dot, and a check for
// leftovers would pass it by otherwise. A folder that does not exist gives an empty list, so
// comparing with an empty list also holds when the folder was never made.
QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// Qt Test calls the private slots in the order they are declared here, takes the rows of a slot
// from the one with the same name and _data after it, and treats init() as its own hook. A helper
// placed among the slots without arguments would be run as a test, so helpers stand under private.
class TestListTool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sampleText();
    void listFiles_data();
    void listFiles();
    void standardInput();
    void writesTheListFile();
    void unreadableInputs_data();
    void unreadableInputs();
    void unreadableForTheUser();
    void listFileCannotBeCreated();
    void readOnlyFolderTakesTheListInPlace();
    void fullDiskKeepsTheOldList();
    void smallListOnAFullDisk_data();
    void smallListOnAFullDisk();
    void failedWriteInPlaceGivesTheOldListBack();
    void listFileThatIsNoRegularFile_data();
    void listFileThatIsNoRegularFile();
    void namesThatAreNotUtf8();
    void helpAndVersion_data();
    void helpAndVersion();
    void startList_data();
    void startList();
    void listUpdatedInPlace();
    void startListThatCannotBeRead();
    void wrongUsage_data();
    void wrongUsage();
    void optionForms_data();
    void optionForms();
    void dotDotAfterALinkIsTheSystems();
    void encodings_data();
    void singleByteEncodings_data();
    void singleByteEncodings();
    void encodings();
    void counts_data();
    void counts();
    void countedListsAddUp_data();
    void countedListsAddUp();
    void byCount();
    void countsEveryWord_data();
    void countsEveryWord();
    void plainListsOfSeveralFiles_data();
    void plainListsOfSeveralFiles();
    void countedListsAddUpInAnyOrder();
    void manySmallFilesAreTheirConcatenation_data();
    void manySmallFilesAreTheirConcatenation();
    void mergeOfListsThatAreNot_data();
    void mergeOfListsThatAreNot();
    void mergeOfStandardInputAndOfNoFile();
    void outputToAStreamAlreadyOpen_data();
    void outputToAStreamAlreadyOpen();
    void badCounts_data();
    void badCounts();
    void listLinesNoEntryCanBe_data();
    void listLinesNoEntryCanBe();
    void listFromADeviceWithoutEnd();
    void emptyNameIsNoFile();
    void everyJobCountGivesTheSameList_data();
    void everyJobCountGivesTheSameList();
    void outOfMemoryIsAMessage();
    void stickyFolderTakesTheListInPlace();
    void twoRewritersOfOneFile();
    void rewriteWaitsForTheOneUnderWay();
    void killedSavesLeaveWholeLists_data();
    void killedSavesLeaveWholeLists();
    void copyLeftByAKilledSaveIsTold();
    void everyJobCountFitsWhereOneDoes_data();
    void everyJobCountFitsWhereOneDoes();
    void stateFolderThatIsNotTheUsers_data();
    void stateFolderThatIsNotTheUsers();
    void stateFolderWhereNothingCanBeMade_data();
    void stateFolderWhereNothingCanBeMade();
    void strangeFileInTheBackupFolder();
    void keptThreadsServeRunAfterRun();

private:
    // Each text in a file of its own, in order.
    QStringList writeTexts(const QByteArrayList &texts);
    // Each start list as an -l of its own, in order, and the stop list as an -x, if any.
    QStringList listOptions(const QByteArrayList &starts, const QByteArray &stop) const;

    // The folder of the test that is running. Replacing the pointer deletes the folder of the test
    // before.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestListTool::init()
{
    // The assignment destroys the former folder with what is in it, so no file passes from one
    // test or row to the next. A test that takes away write permission from a subfolder, or makes
    // a name Qt cannot reach, has to put that right itself, or the deletion fails.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The paths come back in the order of the texts, because order decides a plain list: abc then ab
// gives one entry, ab then abc gives two. The names are numbered from text0.txt, so a second call
// within one test would write over the files of the first.
QStringList TestListTool::writeTexts(const QByteArrayList &texts)
{
    QStringList files;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        files.append(path(QStringLiteral("text%1.txt").arg(i)));
        writeFile(files.last(), texts[i]);
    }
    return files;
}

void TestListTool::sampleText()
{
    const Run result = runTool({dataDir + "/sample.txt"});
    // A failed comparison ends the test function at once. With standard error compared before the
    // exit code, a failing run shows its message and not just a number.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, contents(dataDir + "/sample.list"));
}

void TestListTool::listFiles_data()
{
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QByteArray>("listFile");
    // clang-format off
    QTest::newRow("two words") << QByteArrayList{"hello world"} << QByteArray("hello\r\nworld\r\n");
    QTest::newRow("Cyrillic bytes unchanged") << QByteArrayList{"\xE5\xEB\xFC \xE4\xEE\xEC"} << QByteArray("\xE4\xEE\xEC\r\n\xE5\xEB\xFC\r\n");
    QTest::newRow("empty file gives an empty list") << QByteArrayList{""} << QByteArray();
    // The add rule: a word is refused when an entry already listed begins with it. Here ab comes
    // after abc and is dropped; in the next row ab comes first, abc begins with it but is no
    // beginning of it, and both stay.
    QTest::newRow("files in order: longer first") << QByteArrayList{"abc", "ab"} << QByteArray("abc\r\n");
    QTest::newRow("files in order: shorter first") << QByteArrayList{"ab", "abc"} << QByteArray("ab\r\nabc\r\n");
    // The end of a file separates words just as a space does, so wor and d are not joined into
    // word.
    QTest::newRow("word cut by the end of a file") << QByteArrayList{"wor", "d"} << QByteArray("d\r\nwor\r\n");
    QByteArray big(3 << 20, ' ');
    // Both replacements put in as many bytes as they take out, so the size stays at 3 MiB and the
    // second word ends on the very last byte, with no separator after it. A word lost at either
    // edge of the file would show.
    big.replace(0, 5, "first");
    big.replace(big.size() - 4, 4, "last");
    QTest::newRow("file larger than a read") << QByteArrayList{big} << QByteArray("first\r\nlast\r\n");
    // 10000 words of four letters with CR LF make a list of 60000 bytes.
    const auto [text, list] = manyWords(10000);
    QTest::newRow("more entries than one write") << QByteArrayList{text} << list;
    // clang-format on
}

void TestListTool::listFiles()
{
    QFETCH(QByteArrayList, texts);
    QFETCH(QByteArray, listFile);
    const QStringList files = writeTexts(texts);
    const Run result = runTool(files);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, listFile);
}

void TestListTool::standardInput()
{
    writeFile(path("after.txt"), "ab zz");
    // The dash puts standard input at its place among the files: abc is offered first, so ab from
    // after.txt is refused and zz is added.
    const Run result = runTool({"-", path("after.txt")}, "abc");
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray("abc\r\nzz\r\n"));
    // With no file at all it is a filter, as sort and wc are.
    const Run filter = runTool({"--lf"}, "hello world hello");
    QCOMPARE(filter.err, QByteArray());
    QCOMPARE(filter.exitCode, 0);
    QCOMPARE(filter.out, QByteArray("hello\nworld\n"));
    // With -l and no text, standard input is still the text. The line ab zz remains one entry,
    // since a list file is split at line ends and not at spaces.
    QCOMPARE(runTool({"-l", path("after.txt")}, "abc").out, QByteArray("ab zz\r\nabc\r\n"));
}

void TestListTool::writesTheListFile()
{
    writeFile(path("words.TXT"), "an old list that is longer than the new one\r\n");
    // Names without a folder are resolved in the working directory handed to the process, here the
    // test's folder. The old content has to go completely; a tail of it left after the new list
    // would fail the comparison below.
    const Run result = runTool({"-o", "words.TXT", dataDir + "/sample.txt"}, {}, m_dir->path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(contents(path("words.TXT")), contents(dataDir + "/sample.list"));
    // The listing includes hidden names, so a temporary file left beside the list would show here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"words.TXT"});
}

void TestListTool::unreadableInputs_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("missing file") << "missing.txt" << "vorbalin-list: missing.txt: No such file or directory";
    QTest::newRow("folder") << "folder" << "vorbalin-list: folder: Is a directory";
    QTest::newRow("path through a file") << "plain.txt/x" << "vorbalin-list: plain.txt/x: Not a directory";
    // clang-format on
}

// Each file that cannot be read is named as given, with the system's reason, and no list is
// written, nor an existing one touched.
void TestListTool::unreadableInputs()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    writeFile(path("plain.txt"), "good words");
    writeFile(path("old.list"), "old\r\n");
    // The unreadable name stands between two readable ones, so words have been offered before it
    // and could be after it. One message, exit code 1 and an untouched old.list show that no list
    // made from part of the inputs is written.
    const Run result =
        runTool({"-o", "old.list", "plain.txt", input, "plain.txt"}, {}, m_dir->path());
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err), message + "\n");
    QCOMPARE(contents(path("old.list")), QByteArray("old\r\n"));
}

void TestListTool::unreadableForTheUser()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: permissions cannot be tested");
    Unprivileged::openUp(m_dir->path());
    writeFile(path("secret.txt"), "words");
    // Takes away the right to read from everyone, the owner too. Root reads such a file all the
    // same, which is why the tool is started through Unprivileged and the test is skipped where
    // that cannot be done.
    QVERIFY(QFile::setPermissions(path("secret.txt"), QFile::WriteOwner));
    const Run result = run(Unprivileged::command(tool, {path("secret.txt")}));
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err),
             "vorbalin-list: " + path("secret.txt") + ": Permission denied\n");
    QCOMPARE(result.out, QByteArray());
}

void TestListTool::listFileCannotBeCreated()
{
    const Run result = runTool({"-o", path("no/such/folder/list.txt"), dataDir + "/sample.txt"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err),
             "vorbalin-list: " + path("no/such/folder/list.txt") + ": No such file or directory\n");
}

void TestListTool::readOnlyFolderTakesTheListInPlace()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: permissions cannot be tested");
    Unprivileged::openUp(m_dir->path());
    QVERIFY(QDir(m_dir->path()).mkdir("shelf"));
    Unprivileged::openUp(path("shelf"));
    writeFile(path("shelf/list.txt"), "old\r\n");
    // Write permission for others is added on the file, not on the folder. Opening an existing
    // file for writing needs none on the folder, so a rewrite in place works where a new file
    // beside it could not be made.
    QFile::setPermissions(path("shelf/list.txt"),
                          QFile::permissions(path("shelf/list.txt")) | QFile::WriteOther);
    const Run result =
        run(Unprivileged::command(tool, {"-o", path("shelf/list.txt"), dataDir + "/sample.txt"}));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(contents(path("shelf/list.txt")), contents(dataDir + "/sample.list"));
    QCOMPARE(QDir(path("shelf")).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

void TestListTool::fullDiskKeepsTheOldList()
{
    TinyDisk disk(64 * 1024);
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    // Some 100 KiB of distinct words, a list larger than the disk.
    QByteArray text;
    // Each word is w and four letters, the lowest digit first: 27 gives wbbaa. The 20000 numbers
    // are below 456976, so no two words are equal, and with CR LF the list takes 20000 * 7 =
    // 140000 bytes against a disk of 65536.
    for (int i = 0; i < 20000; ++i) {
        text += 'w';
        for (int n = i, digit = 0; digit < 4; ++digit, n /= 26)
            text += char('a' + n % 26);
        text += ' ';
    }
    writeFile(path("many.txt"), text);
    // The list is on the small disk while the text is in the test's own folder, so it is the save
    // that runs out of space and not the reading.
    const QString listFile = disk.path() + "/list.txt";
    writeFile(listFile, "old\r\n");
    const Run result = runTool({"-o", listFile, path("many.txt")});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err),
             "vorbalin-list: " + listFile + ": No space left on device\n");
    // The old list has to survive a save that broke off, and the part of the new one that did fit
    // has to be gone: the next line allows no second file on the disk.
    QCOMPARE(contents(listFile), QByteArray("old\r\n"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

void TestListTool::smallListOnAFullDisk_data()
{
    // The rows, and with them the columns size and freeBytes that the test fetches, are made by
    // TinyDisk.
    TinyDisk::addSaveRows();
}

void TestListTool::smallListOnAFullDisk()
{
    QFETCH(int, size);
    QFETCH(qint64, freeBytes);
    TinyDisk disk(64 * 1024);
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    // A word of size - 2 letters and its CR LF make a list of exactly size bytes: for a size of
    // 100 the text holds 98 letters. The rows can thus set the size of the list against the bytes
    // left free.
    writeFile(path("word.txt"), QByteArray(size - 2, 'w')); // one entry and its CR LF
    const QString listFile = disk.fullWith("list.txt", "old\r\n", freeBytes);
    const Run result = runTool({"-o", listFile, path("word.txt")});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromUtf8(result.err),
             "vorbalin-list: " + listFile + ": No space left on device\n");
    QCOMPARE(contents(listFile), QByteArray("old\r\n"));
    // The filler that uses up the disk and the old list are the two files there before the run; a
    // third name would be a temporary file that the failed save left.
    QCOMPARE(disk.files(), QStringList({"filler", "list.txt"}));
}

void TestListTool::failedWriteInPlaceGivesTheOldListBack()
{
    TinyDisk disk(64 * 1024);
    SKIP_UNLESS_ROOT(disk.isMounted() && Unprivileged::available(),
                     "for a tmpfs to fill and to run the tool as another user");
    // The folder takes no new file from the tool's user, but the list file may be written.
    const QString shelf = disk.path() + "/shelf";
    QVERIFY(QDir(disk.path()).mkdir("shelf"));
    const QString listFile = disk.fullWith("shelf/list.txt", "old\r\n", 0);
    // Others get read permission as well as write permission: the tool writes over the file in
    // place, and it also has to read the old content to be able to give it back.
    QVERIFY(QFile::setPermissions(listFile, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadOther | QFile::WriteOther));
    Unprivileged::openUp(disk.path());
    Unprivileged::openUp(shelf);
    Unprivileged::openUp(m_dir->path());
    // One word of 102400 letters: below the 131072 bytes an entry may have, so it is listed, and
    // above the 65536 bytes of the disk, so writing it in place must fail part of the way through.
    writeFile(path("long.txt"), QByteArray(100 * 1024, 'w'));

    const Run result = run(Unprivileged::command(tool, {"-o", listFile, path("long.txt")}));
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromUtf8(result.err),
             "vorbalin-list: " + listFile + ": No space left on device\n");
    // The write had already begun over the only file of that name, so equal bytes here mean that
    // the old content was put back, not merely left alone.
    QCOMPARE(contents(listFile), QByteArray("old\r\n"));
    QCOMPARE(QDir(shelf).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
    // Once the old list is restored its backup copy has to be removed; one that stayed would make
    // later runs speak of an interrupted save.
    QCOMPARE(filesOf(Unprivileged::stateFolder() + "/vorbalin/backup"), QStringList());
}

void TestListTool::listFileThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("language"); // LANG
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("named pipe") << "fifo" << "C" << "not a regular file";
    // The prefix and the path stay as they are and only the reason is translated, by the language
    // that the environment gives.
    QTest::newRow("named pipe, in Russian") << "fifo" << "ru_RU.UTF-8" << QString::fromUtf8("не обычный файл");
    QTest::newRow("device node") << "device" << "C" << "not a regular file";
    QTest::newRow("folder") << "folder" << "C" << "not a regular file";
    // Here the reason is the system's own text for a chain of links without end, while the rows
    // above expect the tool's own words.
    QTest::newRow("loop of links") << "loop" << "C" << "Too many levels of symbolic links";
    // clang-format on
}

// The list goes nowhere and the name stays what it is; the message says what it is.
void TestListTool::listFileThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, language);
    QFETCH(QString, reason);
    const QString target = path("target");
    const QByteArray native = QFile::encodeName(target);
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == "device") {
        const bool made = ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
        SKIP_UNLESS_ROOT(made, "making a device node needs root"); // /dev/full
    } else if (kind == "folder") {
        QVERIFY(QDir(m_dir->path()).mkdir("target"));
    } else {
        // QFile::link takes the file first and the link's name second, so these two links point at
        // each other and neither leads to a file.
        QVERIFY(QFile::link(target + ".other", target));
        QVERIFY(QFile::link(target, target + ".other"));
    }
    struct stat before;
    // lstat looks at the name itself. stat would follow the links, fail on the loop and say
    // nothing of whether the link is still the same one.
    QCOMPARE(::lstat(native.constData(), &before), 0);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three outrank LANG in choosing the language of messages. Left over from the user's own
    // session, they would decide the text of the reason in place of the row.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(name);
    environment.insert("LANG", language);
    process.setProcessEnvironment(environment);
    process.start(tool, {"-o", target, dataDir + "/sample.txt"});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             "vorbalin-list: " + target + ": " + reason + "\n");
    struct stat after;
    QCOMPARE(::lstat(native.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    // A list renamed over the name would be a new file with an inode of its own; the same inode
    // and mode show that the pipe, device, folder or link was not replaced.
    QCOMPARE(after.st_ino, before.st_ino);
}

// Qt reads all three names as "\uFFFD\uFFFD\uFFFD.txt": the tool must reach the ones named.
void TestListTool::namesThatAreNotUtf8()
{
    const QByteArray folder = QFile::encodeName(m_dir->path());
    const QByteArray input = folder + "/\xe4\xee\xec.txt";  // дом.txt in Windows-1251
    const QByteArray output = folder + "/\xea\xee\xf2.txt"; // кот.txt
    // A decoy with the name that Qt makes of the others when it decodes them. A tool that passed
    // its arguments through QString would read or write this file, and the comparison after the
    // run would find other bytes in it.
    const QByteArray replaced = folder + "/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd.txt";
    writeFile(QFile::decodeName(replaced), "wrong file");
    QVERIFY(QFile::copy(dataDir + "/sample.txt", path("sample.txt")));
    // Qt can only make the copy under a plain name; the system call then gives it the raw bytes.
    // The two names are unlinked the same way at the end, as the temporary folder could not be
    // emptied through Qt.
    QCOMPARE(::rename(QFile::encodeName(path("sample.txt")).constData(), input.constData()), 0);
    const auto remove = qScopeGuard([&] { // names Qt cannot reach
        ::unlink(input.constData());
        ::unlink(output.constData());
    });

    // RawProcess is given the arguments as bytes, whereas QProcess takes them as QString and would
    // change these names on the way. For the same reason cat reads the result further down instead
    // of contents().
    const RawProcess::Result made = RawProcess::run({tool.toUtf8(), "-o", output, input});
    QCOMPARE(made.err, QByteArray());
    QCOMPARE(made.exitCode, 0);
    QCOMPARE(contents(QFile::decodeName(replaced)), QByteArray("wrong file"));
    const RawProcess::Result listed = RawProcess::run({"cat", output});
    QCOMPARE(listed.out, contents(dataDir + "/sample.list"));

    const RawProcess::Result missing = RawProcess::run({tool.toUtf8(), folder + "/\xe4.txt"});
    QCOMPARE(missing.exitCode, 1);
    // A byte in a name that is not UTF-8 is shown in the message as a backslash, x and two
    // hexadecimal digits, so the message stays readable while it still tells which byte it was.
    QCOMPARE(missing.err, "vorbalin-list: " + folder + "/\\xE4.txt: No such file or directory\n");
}

void TestListTool::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("begins");
    // clang-format off
    QTest::newRow("-h") << QStringList{"-h"} << usage + "\nBuilds";
    QTest::newRow("--help") << QStringList{"--help"} << usage + "\nBuilds";
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("vorbalin-list 1.0.0.1\n");
    // clang-format on
}

void TestListTool::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, begins);
    const Run result = runTool(arguments, {}, m_dir->path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    // Just the beginning is compared, so the explanations after the word Builds can change without
    // a change here. The usage lines before it are still held to the byte.
    QVERIFY2(result.out.startsWith(begins), result.out.constData());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

void TestListTool::startList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("result");
    // clang-format off
    QTest::newRow("a saved list reads back") << QByteArray("ab\r\nGood Day\r\n\xa8\xe6-2\r\n") << QByteArray() << QByteArray("ab\r\nGood Day\r\n\xa8\xe6-2\r\n");
    QTest::newRow("empty list file") << QByteArray() << QByteArray("word") << QByteArray("word\r\n");
    QTest::newRow("no line end at the end") << QByteArray("zebra\r\nyak") << QByteArray() << QByteArray("yak\r\nzebra\r\n");
    QTest::newRow("lone CR and lone LF end lines") << QByteArray("cc\rbb\naa") << QByteArray() << QByteArray("aa\r\nbb\r\ncc\r\n");
    QTest::newRow("empty lines are no entries") << QByteArray("\r\n\r\nab\n\n\r\r") << QByteArray() << QByteArray("ab\r\n");
    // alpha begins the entry Alphabet when case is set aside, so it is refused, and the entry
    // keeps the capital it had in the file. beta begins nothing and is added.
    QTest::newRow("entries before the text's words") << QByteArray("Alphabet\r\n") << QByteArray("alpha beta") << QByteArray("Alphabet\r\nbeta\r\n");
    // After abc, both ab and AB are refused as its beginnings. abcd begins with abc, which is the
    // other way round, and is accepted.
    QTest::newRow("the add rule among the entries") << QByteArray("abc\r\nab\r\nAB\r\nabcd\r\n") << QByteArray() << QByteArray("abc\r\nabcd\r\n");
    // Without -c a tab and the digits after it are part of the entry. The word ab begins the entry
    // made of ab, tab and 5, so it is refused and no count changes.
    QTest::newRow("a counted list without -c: lines as they are") << QByteArray("ab\t5\r\nzz\t1\r\n") << QByteArray("ab") << QByteArray("ab\t5\r\nzz\t1\r\n");
    // clang-format on
}

// A list carried on: its entries are offered, in file order, before the text's words.
void TestListTool::startList()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, result);
    writeFile(path("words.txt"), list);
    writeFile(path("text.txt"), text);
    // From here on the variable run hides the function run() in this scope; another call of the
    // tool has to go through runTool(), as in the tests that follow.
    const Run run = runTool({"-l", path("words.txt"), path("text.txt")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, result);
}

void TestListTool::listUpdatedInPlace()
{
    writeFile(path("chapter1.txt"), "Hello world");
    writeFile(path("chapter2.txt"), "help worldwide");
    QCOMPARE(runTool({"-o", path("words.txt"), path("chapter1.txt")}).exitCode, 0);
    // The same file is the start list and the output, so it has to be read to its end before the
    // save replaces it.
    const Run run =
        runTool({"-l", path("words.txt"), "-o", path("words.txt"), path("chapter2.txt")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(contents(path("words.txt")), QByteArray("hello\r\nhelp\r\nworld\r\nworldwide\r\n"));
    // The same as building from both at once.
    QCOMPARE(runTool({path("chapter1.txt"), path("chapter2.txt")}).out,
             contents(path("words.txt")));
}

void TestListTool::startListThatCannotBeRead()
{
    writeFile(path("words.txt"), "old\r\n");
    const Run run =
        runTool({"-l", path("missing.txt"), "-o", path("words.txt"), dataDir + "/sample.txt"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             "vorbalin-list: " + path("missing.txt") + ": No such file or directory\n");
    QCOMPARE(contents(path("words.txt")), QByteArray("old\r\n"));
}

void TestListTool::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message"); // the line before the usage line
    // clang-format off
    QTest::newRow("-o without a name") << QStringList{"a.txt", "-o"} << QByteArray("option -o requires a value");
    QTest::newRow("-o with an empty name") << QStringList{"-o", "", "a.txt"} << QByteArray("option -o requires a value that is not empty");
    QTest::newRow("-o naming a standard stream") << QStringList{"-o", "-", "a.txt"} << QByteArray("option -o requires a file, not standard input or output");
    QTest::newRow("-o twice") << QStringList{"-o", "x", "-o", "y", "a.txt"} << QByteArray("option -o may be given only once");
    QTest::newRow("-o twice, once joined") << QStringList{"-ox", "-oy", "a.txt"} << QByteArray("option -o may be given only once");
    QTest::newRow("unknown option") << QStringList{"-y", "a.txt"} << QByteArray("unknown option -y");
    // -h alone prints the help and exits with 0. Bundled with an unknown letter it is an error, so
    // the command line has to be read to its end before help is given.
    QTest::newRow("unknown option in a bundle") << QStringList{"-hy", "a.txt"} << QByteArray("unknown option -y");
    QTest::newRow("unknown long option") << QStringList{"--words", "a.txt"} << QByteArray("unknown option --words");
    QTest::newRow("unknown long option with a value") << QStringList{"--words=5", "a.txt"} << QByteArray("unknown option --words");
    QTest::newRow("a value for a switch") << QStringList{"--lf=yes", "a.txt"} << QByteArray("option --lf takes no value");
    QTest::newRow("-l without a name") << QStringList{"a.txt", "-l"} << QByteArray("option -l requires a value");
    QTest::newRow("-e twice") << QStringList{"-e", "cp1251", "-e", "utf-8", "a.txt"} << QByteArray("option -e may be given only once");
    // Three answers are kept apart: a name that is not known, an encoding that is known but takes
    // more than one byte a character, and UTF-8, which is of the second kind and accepted
    // nevertheless.
    QTest::newRow("an encoding it does not know") << QStringList{"-e", "koi8-x", "a.txt"} << QByteArray("unknown encoding koi8-x");
    QTest::newRow("an encoding of more than a byte") << QStringList{"-e", "utf-16", "a.txt"} << QByteArray("utf-16 is not a single-byte encoding");
    QTest::newRow("a Japanese encoding") << QStringList{"--encoding=shift_jis", "a.txt"} << QByteArray("shift_jis is not a single-byte encoding");
    QTest::newRow("-e without a name") << QStringList{"a.txt", "-e"} << QByteArray("option -e requires a value");
    QTest::newRow("--encoding without a name") << QStringList{"a.txt", "--encoding"} << QByteArray("option --encoding requires a value");
    QTest::newRow("an empty encoding") << QStringList{"--encoding=", "a.txt"} << QByteArray("option --encoding requires a value that is not empty");
    // The short and the long form count as one option, and the message names the form that was
    // given last. The next row shows that repeating the same value is refused as well.
    QTest::newRow("two encodings") << QStringList{"-e", "utf-8", "--encoding=cp1251", "a.txt"} << QByteArray("option --encoding may be given only once");
    QTest::newRow("two encodings, the same") << QStringList{"-eutf-8", "-e", "utf-8", "a.txt"} << QByteArray("option -e may be given only once");
    // The rows take the range from outside at both ends: 0 and 1025 are refused, and so is a word
    // in place of the number.
    QTest::newRow("no jobs") << QStringList{"-j", "0", "a.txt"} << QByteArray("invalid number of jobs 0 (1 to 1024)");
    QTest::newRow("jobs that are no number") << QStringList{"--jobs=many", "a.txt"} << QByteArray("invalid number of jobs many (1 to 1024)");
    QTest::newRow("more jobs than it takes") << QStringList{"-j1025", "a.txt"} << QByteArray("invalid number of jobs 1025 (1 to 1024)");
    QTest::newRow("-j without a number") << QStringList{"a.txt", "-j"} << QByteArray("option -j requires a value");
    // clang-format on
}

// The message names what is wrong, the usage line follows, and nothing is read or written.
void TestListTool::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run result = runTool(arguments, {}, m_dir->path());
    // Exit code 2 is for a command line that is wrong, and 1 for work that failed, such as a file
    // that cannot be read. Scripts can tell the two apart.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, "vorbalin-list: " + message + "\n" + usage);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

void TestListTool::optionForms_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1: the list file
    // clang-format off
    QTest::newRow("each apart") << QStringList{"-e", "utf-8", "-j", "3", "-o", "%1"};
    QTest::newRow("values joined") << QStringList{"-eutf-8", "-j3", "-o%1"};
    QTest::newRow("long forms with =") << QStringList{"--encoding=utf-8", "--jobs=3", "-o", "%1"};
    QTest::newRow("long forms apart") << QStringList{"--encoding", "utf-8", "--jobs", "3", "-o", "%1"};
    // getopt_long accepts a beginning of a long name as long as no other option begins with it. A
    // new long option starting with enc or with j would make these forms ambiguous and break this
    // row.
    QTest::newRow("long names shortened") << QStringList{"--enc=utf-8", "--j", "3", "-o", "%1"};
    QTest::newRow("after the files") << QStringList{"FILE", "-o", "%1", "--encoding=UTF8", "-j3"};
    // What follows -o is its value even when it begins with a dash. The placeholder turns into
    // -list.txt, and that file is the one the test looks for.
    QTest::newRow("a value that looks like an option") << QStringList{"-e", "utf-8", "-o", "-%1"};
    // Unlike -e and -o, the number of jobs may be given more than once, and the later one holds.
    QTest::newRow("-j given again: the last") << QStringList{"-j", "1", "-eutf-8", "-j3", "-o%1"};
    // clang-format on
}

// Every form getopt_long reads gives the same list.
void TestListTool::optionForms()
{
    QFETCH(QStringList, arguments);
    // Two words in UTF-8, the second beginning with the first apart from case. The shorter comes
    // first, so both are entries, and the capital is written small. Read in the default encoding
    // these bytes would give another list, so a form in which -e gets lost would be noticed.
    writeFile(path("text.txt"), "\xD0\xBC\xD0\xB8\xD1\x80 \xD0\x9C\xD0\xB8\xD1\x80\xD1\x8B");
    QStringList command;
    // FILE marks where the text's name goes among the arguments; without it the name is added at
    // the end. QString::arg puts the list's name in place of %1 and leaves strings without that
    // mark as they are.
    for (const QString &argument : arguments)
        command << (argument == "FILE" ? "text.txt" : argument.arg("list.txt"));
    if (!arguments.contains("FILE"))
        command << "text.txt";
    const Run result = runTool(command, {}, m_dir->path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QString list = arguments.contains("-%1") ? "-list.txt" : "list.txt";
    QCOMPARE(contents(path(list)),
             QByteArray("\xD0\xBC\xD0\xB8\xD1\x80\r\n\xD0\xBC\xD0\xB8\xD1\x80\xD1\x8B\r\n"));
}

void TestListTool::dotDotAfterALinkIsTheSystems()
{
    QVERIFY(QDir(m_dir->path()).mkpath("deep/sub"));
    QVERIFY(QFile::link(path("deep/sub"), path("lnk")));
    writeFile(path("deep/inp.txt"), "deep");
    writeFile(path("inp.txt"), "top");
    // The system follows lnk to deep/sub first and then goes up, to deep. Shortening lnk/.. as
    // text would give the top folder, where another inp.txt with other words lies, so either
    // mistake, in reading or in writing, can be told from the result.
    const Run result = runTool({"-o", "lnk/../out.lst", "lnk/../inp.txt"}, {}, m_dir->path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(contents(path("deep/out.lst")), QByteArray("deep\r\n"));
    QVERIFY(!QFile::exists(path("out.lst")));
}

void TestListTool::singleByteEncodings_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("repeats"); // enough for a file read in parts on threads
    // clang-format off
    QTest::newRow("koi8-r") << "koi8-r" << 1;
    QTest::newRow("koi8-u") << "koi8-u" << 1;
    QTest::newRow("cp866") << "cp866" << 1;
    QTest::newRow("iso-8859-5") << "iso-8859-5" << 1;
    QTest::newRow("maccyrillic") << "maccyrillic" << 1;
    // A sentence of 83 characters and a number, repeated 150000 times, come to some 13 MB in a
    // single-byte encoding, several times a thread's share of 4 MiB.
    QTest::newRow("koi8-r in parts") << "koi8-r" << 150000;
    QTest::newRow("cp866 in parts") << "cp866" << 150000;
    // clang-format on
}

// The same Russian text in each encoding gives the same list, in its own encoding, as
// iconv converts the Windows-1251 one; the list reads back with -l.
void TestListTool::singleByteEncodings()
{
    QFETCH(QString, encoding);
    QFETCH(int, repeats);
    const QByteArray russian =
        QString::fromUtf8(
            "Привет, мир! Ёжик, ёлка. Съешь же ещё этих мягких французских булок, да выпей чаю.\n")
            .toUtf8();
    QByteArray text;
    // The digits 1 and 2 become letters: 12 turns into ab and 1212 into abab, so new words turn up
    // throughout the text and not only in its first lines.
    for (int i = 0; i < repeats; ++i) // words that differ, so that every part adds its own
        text += russian + QByteArray::number(i).replace('1', 'a').replace('2', 'b') + "\n";
    // Returns what iconv writes and does not look at its exit code. If iconv is not installed the
    // result is empty, and the check of at least 14 entries below fails before empty files are
    // compared with each other.
    const auto converted = [](const QByteArray &bytes, const QString &from, const QString &to) {
        return run({"iconv", "-f", from, "-t", to}, bytes).out;
    };
    writeFile(path("text.txt"), converted(text, "utf-8", encoding));
    writeFile(path("text.cp1251"), converted(text, "utf-8", "cp1251"));
    const QByteArray cp1251List = runTool({"-j", "4", path("text.cp1251")}).out;
    QVERIFY(cp1251List.count("\r\n") >= 14); // the words of the sentence at least
    const Run result =
        runTool({"-e", encoding, "-j", "4", "-o", path("list.lst"), path("text.txt")});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // The same entries have to stand in the same order, not merely be the same set. Sorting by the
    // byte values of the chosen encoding would give another order in some of them, and the
    // comparison would fail.
    QCOMPARE(contents(path("list.lst")), converted(cp1251List, "cp1251", encoding));
    // No text is named, so the tool reads the empty standard input and writes the start list
    // alone. The bytes come out as they went in only if reading and writing the encoding are exact
    // opposites.
    const Run again = runTool({"-e", encoding, "-l", path("list.lst")});
    QCOMPARE(again.out, contents(path("list.lst")));
    // Counted alike, and read back with their counts.
    const QByteArray cp1251Counts = runTool({"-c", "-j", "4", path("text.cp1251")}).out;
    const Run counted =
        runTool({"-c", "-e", encoding, "-j", "4", "-o", path("counts.lst"), path("text.txt")});
    QCOMPARE(counted.exitCode, 0);
    QCOMPARE(contents(path("counts.lst")), converted(cp1251Counts, "cp1251", encoding));
    QCOMPARE(runTool({"-c", "-e", encoding, "-l", path("counts.lst")}).out,
             contents(path("counts.lst")));
}

void TestListTool::encodings_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("list"); // a start list for -l, if any
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // %1 is the text file's path
    const QByteArray russian(
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!");
    const QByteArray russianList(
        "\xD0\xBC\xD0\xB8\xD1\x80\r\n\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n");
    const QByteArray cp1251List("\xEC\xE8\xF0\r\n\xEF\xF0\xE8\xE2\xE5\xF2\r\n");
    const QByteArray hint("vorbalin-list: %1 looks like UTF-8; give -e utf-8 to read it as such\n");
    // clang-format off
    QTest::newRow("UTF-8 read as UTF-8") << QStringList{"-e", "utf-8"} << russian << QByteArray() << russianList << QByteArray();
    QTest::newRow("the long form, any case") << QStringList{"--encoding=UTF8"} << russian << QByteArray() << russianList << QByteArray();
    QTest::newRow("the mark is no word") << QStringList{"-e", "utf-8"} << "\xEF\xBB\xBF" + russian << QByteArray() << russianList << QByteArray();
    // The hint goes to standard error, while the list is still written and the exit code stays 0:
    // the bytes are read as asked, and the user is told of the likelier encoding.
    QTest::newRow("UTF-8 read as Windows-1251, with a hint") << QStringList{} << russian << QByteArray() << QByteArray("\xF0\r\n\xF0\xB8\xF0\r\n\xF0\xB8\xF1\r\n\xF1\r\n") << hint;
    QTest::newRow("Windows-1251 gets no hint") << QStringList{"-e", "cp1251"} << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!") << QByteArray() << cp1251List << QByteArray();
    // The literal is split because a hexadecimal escape takes as many hexadecimal digits as follow
    // it: the c and d after 9F would otherwise become part of the escape.
    QTest::newRow("characters the code page lacks separate words") << QStringList{"-e", "utf-8"} << QByteArray("ab\xC4\x9F" "cd \xF0\x9F\x98\x80x") << QByteArray() << QByteArray("ab\r\ncd\r\nx\r\n") << QByteArray();
    // Bytes are counted, not broken sequences: FF is one, C0 and AF are two more. Each also ends
    // the word before it, which gives ab, cd and ef.
    QTest::newRow("bytes that are not UTF-8 separate words, and are counted") << QStringList{"-e", "utf-8"} << QByteArray("ab\xFF" "cd\xC0\xAF" "ef") << QByteArray() << QByteArray("ab\r\ncd\r\nef\r\n") << QByteArray("vorbalin-list: %1: 3 bytes were not UTF-8, read as separators\n");
    QTest::newRow("a sequence cut at the end") << QStringList{"-e", "utf-8"} << QByteArray("ab\xD0") << QByteArray() << QByteArray("ab\r\n") << QByteArray("vorbalin-list: %1: 1 byte was not UTF-8, read as a separator\n");
    // The start list is decoded like the text, and its mark at the front is dropped. The text's
    // word begins the entry but for case, so it is refused, and the entry keeps its capital.
    QTest::newRow("a UTF-8 start list, a UTF-8 list out") << QStringList{"-e", "utf-8"} << QByteArray("\xD0\xBC\xD0\xB8\xD1\x80") << QByteArray("\xEF\xBB\xBF\xD0\x9C\xD0\xB8\xD1\x80\xD1\x8B\r\n") << QByteArray("\xD0\x9C\xD0\xB8\xD1\x80\xD1\x8B\r\n") << QByteArray();
    QTest::newRow("line feeds alone") << QStringList{"--lf"} << QByteArray("hello world") << QByteArray() << QByteArray("hello\nworld\n") << QByteArray();
    QTest::newRow("line feeds in UTF-8") << QStringList{"--lf", "-e", "utf-8"} << russian << QByteArray() << QByteArray(russianList).replace("\r\n", "\n") << QByteArray();
    // clang-format on
}

void TestListTool::encodings()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    writeFile(path("text.txt"), text);
    if (!list.isEmpty()) {
        writeFile(path("start.lst"), list);
        options << "-l" << path("start.lst");
    }
    // The text's path goes last, after a -l if the row has a start list; options is this test's
    // own copy of the row, so adding to it changes no other row.
    const Run result = runTool(options << path("text.txt"));
    QCOMPARE(result.err, QString::fromUtf8(err).arg(path("text.txt")).toUtf8());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, out);
}

// An endless start list fills the memory: the tool says so and leaves the list file alone.
void TestListTool::counts_data()
{
    // The rows hold input alone. counts() works out the expected list with referenceCounts(), so a
    // new case needs no expected bytes.
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QByteArray>("list"); // a start list for -l, if any
    // clang-format off
    QTest::newRow("case is no other word") << QByteArrayList{cp1251("Дом ДОМ дом дОм")} << QByteArray();
    QTest::newRow("Ё and ё") << QByteArrayList{cp1251("Ёж ёж ЁЖ еж Еж ёлка")} << QByteArray();
    QTest::newRow("a word an entry begins with is counted too") << QByteArrayList{cp1251("домик дом дом до")} << QByteArray();
    QTest::newRow("a shorter word first is an entry of its own") << QByteArrayList{cp1251("дом домик дом домики")} << QByteArray();
    QTest::newRow("several files") << QByteArrayList{cp1251("кот дом"), cp1251("Кот котик ко"), cp1251("дом к")} << QByteArray();
    QTest::newRow("a word cut by the end of a file is two") << QByteArrayList{"wor", "d word"} << QByteArray();
    QTest::newRow("a counted start list") << QByteArrayList{cp1251("дом кошка Дом")} << cp1251("дом\t5\r\nкот\t2\r\n");
    QTest::newRow("a start list without counts counts 0") << QByteArrayList{cp1251("кот")} << cp1251("дом\r\nкот\r\n");
    QTest::newRow("lone LF and CR, no end at the end") << QByteArrayList{"b"} << QByteArray("a\t3\nb\t4\rc\t0");
    // The lines ab and AB are one entry without regard to case: 2 and 3 add up to 5, and the
    // text's own ab makes it 6.
    QTest::newRow("equal lines of a start list add up") << QByteArrayList{"ab"} << QByteArray("ab\t2\r\nAB\t3\r\n");
    QTest::newRow("a line the add rule refuses counts for none") << QByteArrayList{"ab abc"} << QByteArray("abc\t4\r\nab\t9\r\n");
    QTest::newRow("a tab within an entry") << QByteArrayList{"x"} << QByteArray("a\tb\t7\r\n");
    QTest::newRow("leading zeros") << QByteArrayList{"x"} << QByteArray("x\t007\r\n");
    // 18446744073709551615 is the largest number of 64 bits. The text holds another word, so
    // nothing is added to it and the count has to come back unchanged.
    QTest::newRow("the largest count") << QByteArrayList{"y"} << QByteArray("x\t18446744073709551615\r\n");
    // clang-format on
}

// Each entry's count as the plain counting gives it, on one thread and on several.
void TestListTool::counts()
{
    QFETCH(QByteArrayList, texts);
    QFETCH(QByteArray, list);
    QStringList options = writeTexts(texts);
    if (!list.isEmpty()) {
        writeFile(path("start.lst"), list);
        options << "-l" << path("start.lst");
    }
    // Worked out once and used for one thread and for three, so both runs are held to the same
    // bytes and not merely to each other.
    const QByteArray expected = referenceCounts(list, texts);
    for (const QString jobs : {"1", "3"}) {
        const Run result = runTool(QStringList{"-c", "-j", jobs} + options);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected);
    }
}

void TestListTool::countedListsAddUp_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("parts");
    // clang-format off
    QTest::newRow("two parts") << QStringList{} << 2;
    QTest::newRow("seven parts on threads") << QStringList{"-j", "4"} << 7;
    QTest::newRow("UTF-8 lists") << QStringList{"-e", "utf-8", "--lf"} << 3;
    // clang-format on
}

// Real text cut anywhere, a word too: counting the parts one after another into the list
// counted so far gives the list counted from all the parts at once.
void TestListTool::countedListsAddUp()
{
    QFETCH(QStringList, options);
    QFETCH(int, parts);
    QByteArray text = realRussian();
    if (text.size() < 100000)
        QSKIP("needs the Russian fortune cookies (fortunes-ru)");
    if (options.contains("utf-8"))
        text = QString::fromStdString(CodePage::toUtf8(text.toStdString())).toUtf8();
    // The number of parts is the seed, so a row cuts the text at the same places on each run.
    QRandomGenerator generator{quint32(parts)};
    // The two ends of the text are cuts from the start, so the loop adds parts - 1 more: for 2
    // parts it stops at 3 cuts. Sorted, neighbouring cuts bound the pieces, and two equal ones
    // would give an empty piece, which counts nothing.
    QList<qsizetype> cuts{0, text.size()};
    while (cuts.size() < parts + 1)
        cuts.append(generator.bounded(text.size()));
    std::sort(cuts.begin(), cuts.end());
    QByteArrayList pieces;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
        pieces.append(text.mid(cuts[i], cuts[i + 1] - cuts[i]));
    const QStringList files = writeTexts(pieces);

    // The pieces are given as separate files here too. A word cut in two is two words in both ways
    // of counting, and that is what makes the sums equal.
    const Run all = runTool(QStringList{"-c"} + options + files);
    QCOMPARE(all.exitCode, 0);
    QVERIFY(all.out.count('\n') > 10000);
    QCOMPARE(runTool(QStringList{"-c", "-o", path("sum.lst")} + options + files.mid(0, 1)).exitCode,
             0);
    for (const QString &file : files.mid(1)) {
        // Each step reads sum.lst as its start list and writes it again, so the counts pass
        // through the file once for each piece after the first.
        const Run step = runTool(QStringList{"-c", "-l", path("sum.lst"), "-o", path("sum.lst")} +
                                 options + QStringList{file});
        QCOMPARE(step.err, QByteArray());
        QCOMPARE(step.exitCode, 0);
    }
    QVERIFY(contents(path("sum.lst")) == all.out);
}

void TestListTool::countsEveryWord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("starts"); // -l lists, in that order
    QTest::addColumn<QByteArray>("stop");       // a -x list, when not empty
    QTest::addColumn<QByteArray>("counted");    // written with --lf
    const QByteArrayList none;
    // clang-format off
    QTest::newRow("short words after longer ones they begin") << cp1251("всегда в народа на в") << none << QByteArray() << cp1251("в\t2\nвсегда\t1\nна\t1\nнарода\t1\n");
    // The letter with the dots has its place directly after the one without, and the two are not
    // counted together: three words are written with the one and two with the other, whatever
    // their case.
    QTest::newRow("case, and ё after е") << cp1251("Ёж ёж ЕЖ еж Еж") << none << QByteArray() << cp1251("еж\t3\nёж\t2\n");
    QTest::newRow("an empty start list") << QByteArray("a b a") << QByteArrayList{""} << QByteArray() << QByteArray("a\t2\nb\t1\n");
    QTest::newRow("a start list of blank lines") << QByteArray("a") << QByteArrayList{"\r\n\n\r"} << QByteArray() << QByteArray("a\t1\n");
    // The counts of the file and of the text are added per entry: 5 + 1 for ab and 1 + 1 for abc.
    // The word a, which begins both, is listed and refused by neither, unlike in a plain list.
    QTest::newRow("start entries that begin each other kept") << QByteArray("ab a abc abcd") << QByteArrayList{"ab\t5\r\nabc\t1\r\n"} << QByteArray() << QByteArray("a\t1\nab\t6\nabc\t2\nabcd\t1\n");
    QTest::newRow("two start lists add up") << QByteArray("") << QByteArrayList{"a\t1\r\n", "A\t2\r\nb\t1\r\n"} << QByteArray() << QByteArray("a\t3\nb\t1\n");
    QTest::newRow("a start list out of order, equal lines") << QByteArray("b") << QByteArrayList{"b\t1\r\na\t2\r\nB\t3\r\nab\t1\r\n"} << QByteArray() << QByteArray("a\t2\nab\t1\nb\t5\n");
    // A stop word matches a whole word without regard to case. The longer word that begins with
    // the second one stays in the list.
    QTest::newRow("stop words neither listed nor counted") << cp1251("в на народа всегда В") << none << cp1251("в\r\nНА\r\n") << cp1251("всегда\t1\nнарода\t1\n");
    QTest::newRow("stop words out of a start list") << cp1251("дом в") << QByteArrayList{cp1251("в\t9\r\nдом\t1\r\n")} << cp1251("в") << cp1251("дом\t2\n");
    // When counts are asked for, the stop list may be a counted one: the number after the tab is
    // not taken as part of the word, so the line with 120 stops the word before it.
    QTest::newRow("a counted list as a stop list") << QByteArray("the cat the end") << none << QByteArray("the\t120\nend\t3\n") << QByteArray("cat\t1\n");
    // clang-format on
}

// A frequency list: every distinct word, lowercased, each once with how often it occurs, and
// the start lists' counts added; no word refused for another.
void TestListTool::countsEveryWord()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, starts);
    QFETCH(QByteArray, stop);
    QFETCH(QByteArray, counted);
    writeFile(path("text.txt"), text);
    const QStringList arguments = QStringList{"-c", "--lf"} + listOptions(starts, stop);
    const Run result = runTool(arguments + QStringList{path("text.txt")});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, counted);
    // The reference counting knows no stop words, so it is asked only where the row has none. The
    // start lists are joined with a line end between them; the blank lines that this makes are no
    // entries.
    if (stop.isEmpty()) // the plain counting agrees
        QCOMPARE(referenceCounts(starts.join("\r\n"), {text}).replace("\r\n", "\n"), counted);
}

// An empty start list still gets its file and its -l, because an empty list is a case to test. An
// empty stop list means that no -x is given at all. The files are numbered from 0, so the order of
// the options is the order of the lists.
QStringList TestListTool::listOptions(const QByteArrayList &starts, const QByteArray &stop) const
{
    QStringList options;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        writeFile(path(QString("start%1.lst").arg(i)), starts[i]);
        options << "-l" << path(QString("start%1.lst").arg(i));
    }
    if (!stop.isEmpty()) {
        writeFile(path("stop.lst"), stop);
        options << "-x" << path("stop.lst");
    }
    return options;
}

void TestListTool::plainListsOfSeveralFiles_data()
{
    QTest::addColumn<QByteArrayList>("starts");
    QTest::addColumn<QByteArray>("stop");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("list");
    // clang-format off
    QTest::newRow("merged in the order given") << QByteArrayList{cp1251("вс\r\n"), cp1251("в\r\nдом\r\n")} << QByteArray() << QByteArray() << cp1251("вс\nдом\n");
    QTest::newRow("the other order") << QByteArrayList{cp1251("в\r\nдом\r\n"), cp1251("вс\r\n")} << QByteArray() << QByteArray() << cp1251("в\nвс\nдом\n");
    // The stop word is never offered, so it is not in the list to refuse the shorter word after
    // it. The next row runs the same text without -x, and there the longer word refuses the
    // shorter.
    QTest::newRow("a stop word refuses nothing") << QByteArrayList{} << cp1251("вс") << cp1251("вс в") << cp1251("в\n");
    QTest::newRow("without the stop list it would") << QByteArrayList{} << QByteArray() << cp1251("вс в") << cp1251("вс\n");
    QTest::newRow("a stop word out of a start list") << QByteArrayList{cp1251("вс\r\n")} << cp1251("ВС") << cp1251("в") << cp1251("в\n");
    // clang-format on
}

// Plain lists of several -l files merge as Build List would offer their entries, in order;
// a stop word is never offered.
void TestListTool::plainListsOfSeveralFiles()
{
    QFETCH(QByteArrayList, starts);
    QFETCH(QByteArray, stop);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, list);
    writeFile(path("text.txt"), text);
    const QStringList arguments = QStringList{"--lf"} + listOptions(starts, stop);
    const Run result = runTool(arguments + QStringList{path("text.txt")});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, list);
}

// Real text cut at separators: the parts' counted lists, merged in any order, and the parts
// given together, are the count of the whole, byte for byte.
void TestListTool::countedListsAddUpInAnyOrder()
{
    const QByteArray text = realRussian();
    if (text.size() < 100000)
        QSKIP("needs the Russian fortune cookies (fortunes-ru)");
    writeFile(path("whole.txt"), text);
    const Run whole = runTool({"-c", path("whole.txt")});
    QCOMPARE(whole.exitCode, 0);
    std::mt19937 random(20270105);
    for (int round = 0; round < 3; ++round) {
        const int parts = 2 + int(random() % 9);
        QList<qsizetype> cuts{0, text.size()};
        while (cuts.size() < parts + 1) {
            // A random place is moved forward to the next space or line feed, so that no word is
            // cut. If none follows, the cut falls on the end of the text and the part after it is
            // empty, which adds nothing to the counts.
            qsizetype at = qsizetype(random() % quint32(text.size()));
            while (at < text.size() && text[at] != ' ' && text[at] != '\n')
                ++at; // at a separator
            cuts.append(at);
        }
        std::sort(cuts.begin(), cuts.end());
        QStringList texts;
        QStringList lists;
        for (int i = 0; i < parts; ++i) {
            const QString name = path(QString("part%1.txt").arg(i));
            writeFile(name, text.mid(cuts[i], cuts[i + 1] - cuts[i]));
            texts << name;
            const QString list = path(QString("part%1.lst").arg(i));
            QCOMPARE(runTool({"-c", "-o", list, name}).exitCode, 0);
            // Two strings per part, the option and the name: part i has its -l at 2 * i and its
            // list at 2 * i + 1. The code below relies on this, both to move whole pairs and to
            // pick out the names alone.
            lists << "-l" << list;
        }
        QStringList shuffled;
        std::vector<int> order(static_cast<size_t>(parts));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        for (int i : order)
            shuffled << lists.mid(2 * i, 2);
        // An empty text adds no word, so the output is the sum of the start lists alone.
        writeFile(path("empty.txt"), "");
        QCOMPARE(runTool(QStringList{"-c"} + shuffled + QStringList{path("empty.txt")}).out,
                 whole.out);
        std::shuffle(texts.begin(), texts.end(), random);
        // The files are in a shuffled order of their own. Counts are sums, so unlike a plain list
        // the result does not depend on which text comes first.
        QCOMPARE(runTool(QStringList{"-c"} + texts).out, whole.out);
        QStringList streamed;
        for (int i : order)
            streamed << lists[2 * i + 1];
        // The third way to the same bytes: --merge takes the names without -l and reads the lists
        // side by side, which works because each was written in list order.
        QCOMPARE(runTool(QStringList{"--merge"} + streamed).out, whole.out);
    }
}

void TestListTool::manySmallFilesAreTheirConcatenation_data()
{
    QTest::addColumn<QStringList>("options");
    // clang-format off
    QTest::newRow("plain") << QStringList{};
    QTest::newRow("counted") << QStringList{"-c"};
    QTest::newRow("plain, UTF-8") << QStringList{"-e", "utf-8"};
    // clang-format on
}

// A build of one file after another is the build of their words one after the other, however
// they are put into the list together.
void TestListTool::manySmallFilesAreTheirConcatenation()
{
    QFETCH(QStringList, options);
    QByteArray text = realRussian().left(3 << 20);
    if (text.size() < 100000)
        QSKIP("needs the Russian fortune cookies (fortunes-ru)");
    if (options.contains("utf-8"))
        text = QByteArray::fromStdString(CodePage::toUtf8(text.toStdString()));
    QStringList files;
    QByteArray joined;
    for (qsizetype at = 0; at < text.size();) {
        // A piece has at least 700 bytes, save perhaps the last, and goes on to the next line
        // feed; the following piece begins with that line feed. The 3 MiB of single-byte text thus
        // make fewer than 4500 files. A line feed is never part of a longer UTF-8 sequence, so no
        // character is cut.
        qsizetype end = std::min(text.size(), at + 700);
        while (end < text.size() && text[end] != '\n')
            ++end;
        const QByteArray piece = text.mid(at, end - at);
        const QString name = path(QString("small%1.txt").arg(files.size()));
        writeFile(name, piece);
        files << name;
        // The line feed added here does in the joined text what the end of a file does between two
        // small ones: it ends the word.
        joined += piece + '\n';
        at = end;
    }
    writeFile(path("joined.txt"), joined);
    const Run all = runTool(options + QStringList{path("joined.txt")});
    QCOMPARE(all.exitCode, 0);
    // The names go onto one command line in the order of the pieces. For the plain rows that order
    // matters, since an entry already listed decides which later words are refused.
    const Run each = runTool(options + files);
    QCOMPARE(each.err, QByteArray());
    QCOMPARE(each.exitCode, 0);
    QVERIFY(each.out == all.out);
}

void TestListTool::mergeOfListsThatAreNot_data()
{
    QTest::addColumn<QByteArray>("second"); // merged after "a\t1\r\nc\t2\r\n"
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("err");    // %1 is the second list's path
    QTest::addColumn<QByteArray>("merged"); // when err is empty, with --lf
    // clang-format off
    QTest::newRow("in order, lines ending every way") << QByteArray("b\t1\rc\t5\n\nd\t1") << QStringList{} << QByteArray() << QByteArray("a\t1\nb\t1\nc\t7\nd\t1\n");
    QTest::newRow("empty") << QByteArray() << QStringList{} << QByteArray() << QByteArray("a\t1\nc\t2\n");
    // The lines are b, d, c: the third is the first that does not come after the one before it,
    // and the message gives its number. A merge that reads its lists only once cannot go back to
    // put it in place.
    QTest::newRow("out of order") << QByteArray("b\t1\r\nd\t1\r\nc\t1\r\n") << QStringList{} << QByteArray("vorbalin-list: %1:3: not after the line before in the list's order\n") << QByteArray();
    // Entries have to rise strictly. B equals b without regard to case, so it counts as out of
    // order, though with -l such equal lines would be added up.
    QTest::newRow("equal without regard to case") << QByteArray("b\t1\r\nB\t1\r\n") << QStringList{} << QByteArray("vorbalin-list: %1:2: not after the line before in the list's order\n") << QByteArray();
    QTest::newRow("no count") << QByteArray("b\t1\r\nd\tx\r\n") << QStringList{} << QByteArray("vorbalin-list: %1:2: the count is not a number\n") << QByteArray();
    QTest::newRow("counts past 64 bits") << QByteArray("c\t18446744073709551615\r\n") << QStringList{} << QByteArray("vorbalin-list: standard input: the count of c would pass 18446744073709551615\n") << QByteArray();
    QTest::newRow("UTF-8 Windows-1251 lacks") << QByteArray("b\t1\n\xCE\xA9\t1\n") << QStringList{"-e", "utf-8"} << QByteArray("vorbalin-list: %1:2: a character that Windows-1251 lacks\n") << QByteArray();
    // clang-format on
}

// A merge that streams checks each list as it reads it: a line out of order, or no entry,
// is named by file and line, and nothing is written to the -o file.
void TestListTool::mergeOfListsThatAreNot()
{
    QFETCH(QByteArray, second);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, merged);
    writeFile(path("first.c"), "a\t1\r\nc\t2\r\n");
    writeFile(path("second.c"), second);
    writeFile(path("out.c"), "old\r\n");
    const QStringList lists{path("first.c"), path("second.c")};
    const Run toFile = runTool(QStringList{"--merge", "-o", path("out.c")} + options + lists);
    // The copy is what replace() changes. Rows without an error have an empty text here, so the
    // same line also checks that a good merge says nothing.
    QCOMPARE(toFile.err, QByteArray(err).replace("%1", path("second.c").toUtf8()));
    QCOMPARE(toFile.exitCode, err.isEmpty() ? 0 : 1);
    if (!err.isEmpty()) {
        QCOMPARE(contents(path("out.c")), QByteArray("old\r\n"));
        return;
    }
    QCOMPARE(runTool(QStringList{"--merge", "--lf"} + options + lists).out, merged);
    // The file was written without --lf, so it has the same entries as the output just compared,
    // with CR LF in place of LF.
    QCOMPARE(contents(path("out.c")), QByteArray(merged).replace("\n", "\r\n"));
}

// "-" is standard input, as for texts; a list that is not there is named, not the output.
void TestListTool::mergeOfStandardInputAndOfNoFile()
{
    writeFile(path("first.c"), "a\t1\r\nc\t2\r\n");
    // The first list is the piped one and the second is the file: b is found only in the one, a
    // only in the other, and c adds up to 1 + 2 = 3.
    const Run piped = runTool({"--merge", "--lf", "-", path("first.c")}, "b\t1\r\nc\t1\r\n");
    QCOMPARE(piped.err, QByteArray());
    QCOMPARE(piped.out, QByteArray("a\t1\nb\t1\nc\t3\n"));
    QCOMPARE(runTool({"--merge", "--lf"}, "x\t4\n").out, QByteArray("x\t4\n"));
    const Run missing = runTool({"--merge", path("first.c"), path("missing.c")});
    QCOMPARE(missing.err,
             "vorbalin-list: " + path("missing.c").toUtf8() + ": No such file or directory\n");
    QCOMPARE(missing.exitCode, 1);
}

void TestListTool::outputToAStreamAlreadyOpen_data()
{
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("/dev/stdout") << "/dev/stdout";
    QTest::newRow("/proc/self/fd/1") << "/proc/self/fd/1";
    QTest::newRow("/dev/fd/1") << "/dev/fd/1";
    // clang-format on
}

// Such a name is a link to the file the shell opened: written through, what the shell wrote
// before and after stays.
void TestListTool::outputToAStreamAlreadyOpen()
{
    QFETCH(QString, name);
    writeFile(path("text.txt"), "b a b");
    // The parentheses have one redirection, so both echo commands and the tool share one open file
    // and its position. A tool that put a new file in place of the name, or emptied the file,
    // would lose the line written before it, and the line after would land elsewhere.
    const QString script = QString("( echo before; '%1' -c --lf -o %2 '%3'; echo after ) > '%4'")
                               .arg(tool, name, path("text.txt"), path("out.txt"));
    QCOMPARE(run({"sh", "-c", script}).exitCode, 0);
    QCOMPARE(contents(path("out.txt")), QByteArray("before\na\t1\nb\t2\nafter\n"));
}

// A report by descending count, one count's entries in list order; not a list to read back.
void TestListTool::byCount()
{
    writeFile(path("text.txt"), "b a c b d c d e c");
    const Run result = runTool({"--by-count", "--lf", path("text.txt")});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // Entries with the same count keep the order of the list, as b before d at 2 and a before e at
    // 1. The run below shows that -c beside --by-count changes nothing.
    QCOMPARE(result.out, QByteArray("c\t3\nb\t2\nd\t2\na\t1\ne\t1\n"));
    QCOMPARE(runTool({"-c", "--by-count", "--lf", path("text.txt")}).out, result.out);
}

void TestListTool::badCounts_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("err"); // %1 is the start list's path, %2 the text's
    const QByteArray notANumber = "vorbalin-list: %1:%3: the count is not a number\n";
    const QByteArray tooLarge = "vorbalin-list: %1:%3: the count passes 18446744073709551615\n";
    // Fills in the line number while the row is built; the two paths are known only in
    // badCounts(), which replaces the other marks.
    const auto at = [](const QByteArray &message, int line) {
        return QByteArray(message).replace("%3", QByteArray::number(line));
    };
    // clang-format off
    QTest::newRow("letters after the digits") << QByteArray("x\t12a\r\n") << QByteArray() << at(notANumber, 1);
    QTest::newRow("a sign, lines counted with empty ones") << QByteArray("a\t1\r\n\r\n\nb\t-3\r\n") << QByteArray() << at(notANumber, 4);
    QTest::newRow("lines after lone CRs") << QByteArray("a\t1\rb\t2\r\rc\t+3") << QByteArray() << at(notANumber, 4);
    QTest::newRow("no digits") << QByteArray("a\t\r\n") << QByteArray() << at(notANumber, 1);
    QTest::newRow("a space before") << QByteArray("a\t 5\r\n") << QByteArray() << at(notANumber, 1);
    QTest::newRow("more than 64 bits") << QByteArray("a\t18446744073709551616\r\n") << QByteArray() << at(tooLarge, 1);
    QTest::newRow("equal lines past 64 bits") << QByteArray("a\t18446744073709551615\r\nb\t1\r\nA\t1\r\n") << QByteArray() << at(tooLarge, 3);
    QTest::newRow("a count without an entry") << QByteArray("a\t1\r\n\t5\r\n") << QByteArray() << at("vorbalin-list: %1:%3: a count without an entry\n", 2);
    // The start list leaves room for one more: the text's a brings the count to
    // 18446744073709551615, and A would pass it. The numbers in the list are good, so the message
    // names the text and the word, without a line.
    QTest::newRow("the text's words past 64 bits") << QByteArray("b\t1\r\na\t18446744073709551614\r\n") << QByteArray("a A b") << QByteArray("vorbalin-list: %2: the count of a would pass 18446744073709551615\n");
    // clang-format on
}

// A count that is no count names the file and the line; nothing is written.
void TestListTool::badCounts()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, err);
    writeFile(path("start.lst"), list);
    writeFile(path("text.txt"), text);
    writeFile(path("out.lst"), "old\r\n");
    const Run result =
        runTool({"-c", "-l", path("start.lst"), "-o", path("out.lst"), path("text.txt")});
    QCOMPARE(
        result.err,
        err.replace("%1", path("start.lst").toUtf8()).replace("%2", path("text.txt").toUtf8()));
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(contents(path("out.lst")), QByteArray("old\r\n"));
}

void TestListTool::listLinesNoEntryCanBe_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("why");
    const QByteArray zero = "a zero byte, which no entry holds";
    const QByteArray unheld = "a character that Windows-1251 lacks";
    const QByteArray notUtf8 = "bytes that are not UTF-8";
    // clang-format off
    QTest::newRow("UTF-8 letters Windows-1251 lacks") << QStringList{"-e", "utf-8"} << QByteArray("\xCE\xA9mega\n\xCE\xA8mega\n") << 1 << unheld;
    // The literal is split after the mark, since the letter a that follows is a hexadecimal digit
    // and would be read as part of the escape.
    QTest::newRow("UTF-8 after its mark, line 3") << QStringList{"-e", "utf-8"} << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n\xE4\xB8\xAD\r\n") << 3 << unheld;
    QTest::newRow("UTF-8 that is not") << QStringList{"-e", "utf-8"} << QByteArray("a\n\xC6\n") << 2 << notUtf8;
    // QByteArrayLiteral takes its length from the literal. A QByteArray made from a plain C string
    // would end at the zero byte, and the tool would never see it.
    QTest::newRow("UTF-8, a zero byte") << QStringList{"-e", "utf-8"} << QByteArrayLiteral("a\nb\0\n") << 2 << zero;
    QTest::newRow("koi8-r, a byte Windows-1251 has no character for") << QStringList{"-e", "koi8-r"} << QByteArray("a\r\nb\r\n\x80\r\n") << 3 << unheld;
    QTest::newRow("Windows-1251, a zero byte") << QStringList{} << QByteArrayLiteral("a\r\nb\0c\r\n") << 2 << zero;
    // The lines are a, a blank one, b and the zero byte, so the fourth is named even though no
    // line end follows it.
    QTest::newRow("Windows-1251, a zero byte after a lone CR") << QStringList{} << QByteArrayLiteral("a\r\rb\r\0") << 4 << zero;
    // 200000 letters are more than the 131072 an entry may have. The two good lines before it show
    // that the count of lines is kept up to that point.
    QTest::newRow("a line longer than any entry") << QStringList{} << QByteArray("a\r\nb\r\n") + QByteArray(200000, 'x') << 3 << QByteArray("a line longer than any entry, 131072 bytes");
    // clang-format on
}

// A line of a start list that no entry can be names the file and the line, with or without
// counts, and as --merge reads the file; nothing is written.
void TestListTool::listLinesNoEntryCanBe()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, list);
    QFETCH(int, line);
    QFETCH(QByteArray, why);
    writeFile(path("start.lst"), list);
    writeFile(path("text.txt"), "words");
    // The same message is wanted with and without -c, so the check of the lines may not depend on
    // whether counts are read. The output file is written anew for each pass, so the second does
    // not rest on what the first left.
    for (const QStringList &counted : {QStringList{}, QStringList{"-c"}}) {
        writeFile(path("out.lst"), "old\r\n");
        const Run result =
            runTool(counted + options +
                    QStringList{"-l", path("start.lst"), "-o", path("out.lst"), path("text.txt")});
        QCOMPARE(result.err, "vorbalin-list: " + path("start.lst").toUtf8() + ":" +
                                 QByteArray::number(line) + ": " + why + "\n");
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(contents(path("out.lst")), QByteArray("old\r\n"));
    }
    const Run merged = runTool(QStringList{"--merge"} + options + QStringList{path("start.lst")});
    QCOMPARE(merged.err, "vorbalin-list: " + path("start.lst").toUtf8() + ":" +
                             QByteArray::number(line) + ": " + why + "\n");
    QCOMPARE(merged.exitCode, 1);
}

void TestListTool::listFromADeviceWithoutEnd()
{
    writeFile(path("text.txt"), "words");
    // The device gives zero bytes without end and never a line end. The tool must give up once a
    // line is longer than an entry can be; reading on to the end of the line would use up memory
    // or the minute that run() waits. The length is reported, not the zero bytes.
    for (const QStringList &mode : {QStringList{"-l"}, QStringList{"-c", "-l"}}) {
        const Run result = runTool(mode + QStringList{"/dev/zero", path("text.txt")});
        QCOMPARE(result.err,
                 QByteArray("vorbalin-list: /dev/zero:1: a line longer than any entry, 131072 "
                            "bytes\n"));
        QCOMPARE(result.exitCode, 1);
    }
    const Run merged = runTool({"--merge", "/dev/zero"});
    QCOMPARE(
        merged.err,
        QByteArray("vorbalin-list: /dev/zero:1: a line longer than any entry, 131072 bytes\n"));
}

// An empty name names no file: not the current folder.
void TestListTool::emptyNameIsNoFile()
{
    writeFile(path("a.txt"), "a");
    // Once the empty name is the only argument, and once it follows a good file. Joined to the
    // current folder, an empty name would be the folder itself and give another message; it is
    // shown as two quotes so that the line still names something.
    for (const QStringList &arguments : {QStringList{""}, QStringList{path("a.txt"), ""}}) {
        const Run result = runTool(arguments, {}, m_dir->path());
        QCOMPARE(result.err, QByteArray("vorbalin-list: '': No such file or directory\n"));
        QCOMPARE(result.exitCode, 1);
    }
}

void TestListTool::everyJobCountGivesTheSameList_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QByteArray>("list"); // a start list for -l, if any
    // A thread's share is 4 MiB: 7 parts, and 2.
    const QByteArray text = fewLetterText(1, 29 << 20);
    const QByteArray other = fewLetterText(2, 8 << 20);
    // Latin-1 letters, two bytes each, and dashes of three, whose middle byte is no letter.
    QByteArray utf8 = QString::fromLatin1(text).toUtf8().replace('1', "\xE2\x80\x94");
    // The step is odd, so even and odd places take turns: 100 gets a byte that no UTF-8 has,
    // 100091 gets the first byte of a sequence whose rest is not there, and so on through the
    // text. The parts have to add up the same number of such bytes as one thread finds.
    for (qsizetype at = 100; at < utf8.size(); at += 99991) // a malformed byte, a cut sequence
        utf8[at] = at % 2 == 0 ? '\xFF' : '\xC3';
    utf8.insert(utf8.size() / 3, "\xEF\xBB\xBF"); // a mark inside is no mark
    // Latin words between dashes: the first byte no letter after a share is in a dash.
    const QByteArray cyrillic("\xE0\xE1\xC0\xC1");
    // Latin letters stay, the other letters are turned into c, d, C and D, and each separator
    // becomes a dash of three bytes. A share of the text that ends inside a dash then has to be
    // continued at the right byte.
    QByteArray dashed;
    for (char c : other) {
        if (QByteArray("abAB").contains(c))
            dashed += c;
        else if (cyrillic.contains(c))
            dashed += "cdCD"[cyrillic.indexOf(c)];
        else
            dashed += "\xE2\x80\x94";
    }
    const QByteArray wellFormed = QString::fromLatin1(other).toUtf8();
    // Well formed up to its last byte. Whether a text looks like UTF-8 is settled only when its
    // last part has been read, so the first file of the row that uses it gets the hint and this
    // one does not.
    QByteArray malformedLate = wellFormed;
    malformedLate.append("\xFF");
    // clang-format off
    QTest::newRow("one text") << QStringList{} << QByteArrayList{text} << QByteArray();
    QTest::newRow("several files") << QStringList{} << QByteArrayList{other, text, other.left(70000)} << QByteArray();
    QTest::newRow("a start list") << QStringList{"--lf"} << QByteArrayList{text} << QByteArray("abab\r\nB\r\n\xE0\xE1\r\n");
    QTest::newRow("UTF-8 with bytes that are not") << QStringList{"-e", "utf-8"} << QByteArrayList{utf8} << QByteArray();
    QTest::newRow("UTF-8 of three bytes a character") << QStringList{"-e", "utf-8"} << QByteArrayList{dashed} << QByteArray();
    QTest::newRow("UTF-8 read as Windows-1251") << QStringList{} << QByteArrayList{wellFormed, malformedLate} << QByteArray();
    QTest::newRow("UTF-8 read as Windows-1251, cut inside a dash") << QStringList{} << QByteArrayList{dashed} << QByteArray();
    QTest::newRow("counts") << QStringList{"-c"} << QByteArrayList{other, text} << QByteArray("abab\t5\r\nB\r\n\xE0\xE1\t7\r\n");
    QTest::newRow("counts of UTF-8") << QStringList{"-c", "-e", "utf-8"} << QByteArrayList{utf8} << QByteArray();
    QTest::newRow("by count") << QStringList{"--by-count"} << QByteArrayList{text} << QByteArray();
    // clang-format on
}

// The parts on threads decide as the whole text in order does, its messages included.
void TestListTool::everyJobCountGivesTheSameList()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArrayList, texts);
    QFETCH(QByteArray, list);
    const QStringList files = writeTexts(texts);
    if (!list.isEmpty()) {
        writeFile(path("start.lst"), list);
        options << "-l" << path("start.lst");
    }
    // One job is the reference: no text is cut, so the words are offered in their order. The runs
    // on threads have to repeat its bytes and its messages.
    const Run alone = runTool(QStringList{"-j", "1"} + options + files);
    QCOMPARE(alone.exitCode, 0);
    // Guards against a comparison that would hold for nothing: two empty or tiny lists would be
    // equal too.
    QVERIFY(alone.out.count('\n') > 1000);
    // Two threads are fewer than the 7 parts of the largest text, so parts have to wait for a free
    // thread; seven are as many as there are parts.
    for (const QString jobs : {"2", "7"}) {
        const Run shared = runTool(QStringList{"--jobs=" + jobs} + options + files);
        QCOMPARE(shared.exitCode, 0);
        QCOMPARE(shared.err, alone.err);
        QVERIFY2(shared.out == alone.out, qPrintable("-j " + jobs));
    }
}

void TestListTool::outOfMemoryIsAMessage()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
    writeFile(path("out.lst"), "old\r\n");
    // Lines without end, each short enough to be an entry.
    const QString limited = QStringLiteral("ulimit -v 262144 && yes | \"$0\" \"$@\"");
    const Run result = run({"sh", "-c", limited, tool, "-l", "/dev/stdin", "-o", path("out.lst"),
                            dataDir + "/sample.txt"});
    QCOMPARE(result.err, QByteArray("vorbalin-list: out of memory\n"));
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(contents(path("out.lst")), QByteArray("old\r\n"));
}

// A sticky folder lets no new file take the name of another user's file; one the tool's user
// may write is then rewritten in place.
void TestListTool::stickyFolderTakesTheListInPlace()
{
    SKIP_UNLESS_ROOT(geteuid() == 0 && Unprivileged::available(),
                     "for a file of another user's in a sticky folder");
    Unprivileged::openUp(m_dir->path());
    QVERIFY(QDir(m_dir->path()).mkdir("sticky"));
    // The leading 1 is the sticky bit. Qt's permissions have no flag for it, so the system call is
    // used. With 0777 alone another user could rename a new file over the list, and nothing would
    // have to be written in place.
    QCOMPARE(::chmod(QFile::encodeName(path("sticky")).constData(), 01777), 0);
    writeFile(path("sticky/list.lst"), "old\r\n");
    QVERIFY(
        QFile::setPermissions(path("sticky/list.lst"), QFile::permissions(path("sticky/list.lst")) |
                                                           QFile::WriteOther | QFile::ReadOther));
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(path("sticky/list.lst")).constData(), &before), 0);
    const Run result =
        run(Unprivileged::command(tool, {"-o", path("sticky/list.lst"), dataDir + "/sample.txt"}));
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(contents(path("sticky/list.lst")), contents(dataDir + "/sample.list"));
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(path("sticky/list.lst")).constData(), &after), 0);
    // The same inode shows that the file itself was rewritten: a new file renamed to this name
    // would have another. The owner checked next would be the tool's user in that case and not
    // root.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, uid_t(0));
    QCOMPARE(filesOf(path("sticky")), QStringList{"list.lst"});
}

// Two in-place rewrites of one hard-linked list at once: the second waits for the first, so
// the file is always one whole list, and neither run fails for the other's backup folder.
void TestListTool::twoRewritersOfOneFile()
{
    SKIP_IN_MAIN_ENTRY();
    // 300000 words make a list of 1800000 bytes, against three short lines for the other text.
    writeFile(path("A.txt"), manyWords(300000).first); // long to write: the rewrites overlap
    writeFile(path("B.txt"), QByteArray("beta gamma delta"));
    const QByteArray listA = runTool({path("A.txt")}).out;
    const QByteArray listB = runTool({path("B.txt")}).out;
    QVERIFY(listA.size() > listB.size()); // a shorter list over a longer one shows a mix
    writeFile(path("F.lst"), "old\r\n");
    // The second name makes the tool write in place: renaming a new file over F.lst would leave
    // G.lst with the old content. The comparison of the two names in each round shows that they
    // are still one file.
    QCOMPARE(::link(QFile::encodeName(path("F.lst")).constData(),
                    QFile::encodeName(path("G.lst")).constData()),
             0);
    constexpr int rounds = 100;
    int losses = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess first;
        QProcess second;
        // The text that is started first changes from round to round, so the long list and the
        // short one both get to be the one already under way.
        first.start(tool, {"-o", path("F.lst"), path(round % 2 ? "A.txt" : "B.txt")});
        second.start(tool, {"-o", path("F.lst"), path(round % 2 ? "B.txt" : "A.txt")});
        QVERIFY(first.waitForFinished() && second.waitForFinished());
        QCOMPARE(first.readAllStandardError() + second.readAllStandardError(), QByteArray());
        QCOMPARE(first.exitCode() + second.exitCode(), 0);
        const QByteArray now = contents(path("F.lst"));
        // Which of the two writes last is left open, so either whole list is right. Anything else
        // counts as a loss: a mix of both, a cut list or the old line.
        losses += now != listA && now != listB ? 1 : 0;
        QCOMPARE(contents(path("G.lst")), now);
    }
    qInfo("%d rounds of two rewriters, %d losses", rounds, losses);
    QCOMPARE(losses, 0);
}

// A rewrite in place takes the file's lock first: while another holds it (here the test, as
// another vorbalin-list or the desktop's save would), it waits and writes nothing.
void TestListTool::rewriteWaitsForTheOneUnderWay()
{
    writeFile(path("text.txt"), "new words");
    writeFile(path("F.lst"), "old\r\n");
    QCOMPARE(::link(QFile::encodeName(path("F.lst")).constData(),
                    QFile::encodeName(path("G.lst")).constData()),
             0); // another name: written in place
    // The lock belongs to this open file, and read access is enough to take it. O_CLOEXEC keeps
    // the descriptor out of the tool started below; a copy inherited there would go on holding the
    // lock after the test has closed its own.
    const int held = ::open(QFile::encodeName(path("F.lst")).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);
    QProcess rewrite;
    rewrite.start(tool, {"-o", path("F.lst"), path("text.txt")});
    QVERIFY(rewrite.waitForStarted());
    // Half a second without an end is taken as waiting; a build of two words is done far sooner.
    // The old line still in the file shows that nothing was written before the lock was had.
    QVERIFY(!rewrite.waitForFinished(500));
    QCOMPARE(contents(path("F.lst")), QByteArray("old\r\n"));
    ::close(held);
    // Closing the descriptor has let the lock go, and the tool carries on by itself. The new list
    // is read through the other name, so it was written into the same file.
    QVERIFY(rewrite.waitForFinished());
    QCOMPARE(rewrite.exitCode(), 0);
    QCOMPARE(contents(path("G.lst")), QByteArray("new\r\nwords\r\n"));
}

void TestListTool::killedSavesLeaveWholeLists_data()
{
    QTest::addColumn<bool>("inPlace");
    // clang-format off
    QTest::newRow("beside the old list") << false;
    QTest::newRow("in place, in a folder closed to new files") << true;
    // clang-format on
}

// Killed at any moment, a save leaves the old list or the new one, or the old one whole in a
// backup copy; no temporary file stays.
void TestListTool::killedSavesLeaveWholeLists()
{
    QFETCH(bool, inPlace);
    SKIP_IN_MAIN_ENTRY();
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: the folder would take new files");
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kills = 10; // each run takes some seconds under the sanitizers
#else
    constexpr int kills = 100;
#endif
    Unprivileged::openUp(m_dir->path());
    QVERIFY(QDir(m_dir->path()).mkdir("shelf"));
    const QString shelf = path("shelf");
    // Qt keeps permissions as one hexadecimal digit each for owner, current user, group and
    // others: 5 is read and enter, 7 adds write. With 0x5555 the tool can make no file in the
    // folder and has to write in place.
    QVERIFY(QFile::setPermissions(shelf, inPlace ? QFile::Permissions(0x5555)
                                                 : QFile::Permissions(0x7777)));
    const auto [oldList, newText] = oldListAndNewText();
    writeFile(path("new.txt"), newText);
    const QString list = shelf + "/list.lst";
    const QStringList command = Unprivileged::command(tool, {"-o", list, path("new.txt")});
    const QString backups = Unprivileged::stateFolder() + "/vorbalin/backup";
    // Opening for writing empties the file and keeps its inode; 0x6666 lets the tool's user write
    // to it. The list is captured as a copy under its own name, because a name from a structured
    // binding cannot be captured by reference before C++20.
    const auto restoreOld = [&, oldList = oldList] {
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(oldList), oldList.size());
        QVERIFY(file.setPermissions(QFile::Permissions(0x6666)));
    };
    // The first call of restoreOld() has to create the list, so the folder is open for that moment
    // and is then closed again if the row asks for it. Later calls write over a file that is
    // there, which a closed folder allows unless it was taken away.
    QVERIFY(QFile::setPermissions(shelf, QFile::Permissions(0x7777)));
    restoreOld();
    QVERIFY(QFile::setPermissions(shelf, inPlace ? QFile::Permissions(0x5555)
                                                 : QFile::Permissions(0x7777)));
    // Runs when the test ends in any way, a failed check included. With the folder left closed to
    // writing, the temporary folder could not be emptied.
    const auto reopen =
        qScopeGuard([&] { QFile::setPermissions(shelf, QFile::Permissions(0x7777)); });

    QElapsedTimer whole;
    // Measures one whole run, so that the kills can be spread over its length. At least 10 ms are
    // assumed, which keeps the range for the random wait from shrinking to nothing on a fast
    // machine.
    whole.start();
    QCOMPARE(run(command).exitCode, 0);
    const QByteArray newList = contents(list);
    QVERIFY(newList != oldList);
    const qint64 span = std::max<qint64>(whole.elapsed(), 10);

    std::mt19937 random(12345);
    int keptInCopy = 0;
    QSet<QString> temporaries; // a killed run's stay until a run gets as far as its save
    for (int kill = 0; kill < kills; ++kill) {
        restoreOld();
        QProcess process;
        process.start(command.first(), command.mid(1));
        QVERIFY(process.waitForStarted());
        // The wait is in microseconds, from 0 to the length of the run measured: for a run of 300
        // ms any value up to 300000. Kills thus fall while the text is read, while the list is
        // built and while it is saved.
        QThread::usleep(std::uniform_int_distribution<qint64>(0, span * 1000)(random));
        process.kill();
        process.waitForFinished();
        const QByteArray now = contents(list);
        // Matches the list's name, a dot and exactly six characters, so the record that stands
        // beside a copy and ends in .origin is left out. A copy that is there has to be whole
        // whenever the kill came, even if the list itself is whole too.
        QStringList copies = filesOf(backups).filter(QRegularExpression("^list\\.lst\\.......$"));
        for (const QString &copy : copies)
            QCOMPARE(contents(backups + "/" + copy), oldList);
        if (now != oldList && now != newList)
            QVERIFY2(!copies.isEmpty(), "a list that is neither old nor new, and no copy");
        keptInCopy += int(!copies.isEmpty());
        // Cleared after each kill, so that a copy found in the next round was made by that round's
        // run.
        for (const QString &file : filesOf(backups))
            QVERIFY(QFile::remove(backups + "/" + file));
        // Only a kill between naming the whole new file and renaming it, a few microseconds,
        // leaves a temporary file: hidden, and named after its owner.
        const QStringList left = filesOf(shelf).filter("list.lst.");
        // A set, because a file left by one kill is seen again in the following rounds until a
        // later save removes it. Each counts once towards the limit, which is a tenth of the
        // kills: 10 for 100, or 1 for 10.
        temporaries.unite(QSet<QString>(left.begin(), left.end()));
        for (const QString &file : left)
            QVERIFY2(QRegularExpression("^\\.[0-9]+-[0-9]+\\.list\\.lst\\.[A-Za-z0-9]{6}$")
                         .match(file)
                         .hasMatch(),
                     qPrintable(file));
    }
    QVERIFY2(temporaries.size() <= kills / 10,
             qPrintable(QString::number(temporaries.size()) + " temporary files left"));
    // The next whole save takes away what the killed ones left.
    restoreOld();
    QCOMPARE(run(command).exitCode, 0);
    QCOMPARE(filesOf(shelf).filter("list.lst."), QStringList());
    qInfo("%d kills, %d left the old list in a backup copy", kills, keptInCopy);
}

// Whether a backup copy stands in the folder; its record is made before it.
bool hasCopy(const QByteArray &folder)
{
    const auto closeFolder = [](DIR *entries) { ::closedir(entries); };
    // For a folder that does not exist yet opendir gives null: the loop is then never entered, the
    // result is false, and the pointer does not call closedir. A return from inside the loop
    // closes the folder as well.
    const std::unique_ptr<DIR, decltype(closeFolder)> entries(::opendir(folder.constData()),
                                                              closeFolder);
    while (entries) {
        const dirent *entry = ::readdir(entries.get());
        if (entry == nullptr)
            return false;
        const QByteArray name(entry->d_name);
        // The record that ends in .origin begins with the same name and is made first, so it must
        // not be taken for the copy.
        if (name.startsWith("list.lst.") && !name.endsWith(".origin"))
            return true;
    }
    return false;
}

// The tool is stopped while its copy is on the disk: the copy is its own, and told of by
// no other run. Killed, the next run tells where the old list is.
void TestListTool::copyLeftByAKilledSaveIsTold()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: the folder would take new files");
    Unprivileged::openUp(m_dir->path());
    QVERIFY(QDir(m_dir->path()).mkdir("shelf"));
    const QString list = path("shelf/list.lst");
    const auto [oldList, newText] = oldListAndNewText();
    writeFile(list, oldList);
    QVERIFY(QFile::setPermissions(list, QFile::Permissions(0x6666)));
    // Closed to new files, so the tool has to write over the list in place and to keep a copy of
    // the old content in its backup folder while it does.
    QVERIFY(QFile::setPermissions(path("shelf"), QFile::Permissions(0x5555)));
    const auto reopen =
        qScopeGuard([&] { QFile::setPermissions(path("shelf"), QFile::Permissions(0x7777)); });
    writeFile(path("new.txt"), newText);
    const QString backups = Unprivileged::stateFolder() + "/vorbalin/backup";
    const QStringList command = Unprivileged::command(tool, {"-o", list, path("new.txt")});
    // A run that may save tells; --version says nothing of it.
    const QStringList quiet = Unprivileged::command(tool, {"/dev/null"});
    const QStringList version = Unprivileged::command(tool, {"--version"});
    // The copy exists for a short time only, so an attempt may miss it. A miss waits for the save
    // to end, puts the old list back and tries again, up to 50 times.
    for (int attempt = 0; attempt < 50; ++attempt) {
        QProcess save;
        save.start(command.first(), command.mid(1));
        QVERIFY(save.waitForStarted());
        bool caught = false;
        siginfo_t ended{};
        // Looks for the copy again and again while the save is running. With WNOHANG the call
        // returns at once and leaves si_pid at 0 as long as the process lives; WNOWAIT leaves an
        // ended process to be collected by QProcess, whose waitForFinished() needs it.
        while (!caught &&
               ::waitid(P_PID, id_t(save.processId()), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               ended.si_pid == 0)
            caught = hasCopy(QFile::encodeName(backups));
        if (!caught) {
            save.waitForFinished();
            writeFile(list, oldList);
            continue;
        }
        ::kill(pid_t(save.processId()), SIGSTOP);
        // Listed again once the process is stopped, since it ran on between the sight of the copy
        // and the signal. From here the folder does not change by its hand.
        const QStringList copies =
            filesOf(backups).filter(QRegularExpression("^list\\.lst\\.......$"));
        if (copies.isEmpty()) { // on a busy machine the save went on to take it away first
            save.kill();
            save.waitForFinished();
            QDir(backups).removeRecursively();
            writeFile(list, oldList);
            continue;
        }
        // The save is stopped but still alive, so its copy belongs to a run under way. Another run
        // has to see that and must not call it interrupted.
        QVERIFY(!run(quiet).err.contains("interrupted"));
        save.kill();
        save.waitForFinished();
        // Neither the run in between nor the kill took the copy away, and it holds the old list
        // whole.
        QCOMPARE(filesOf(backups).filter(QRegularExpression("^list\\.lst\\.......$")), copies);
        QCOMPARE(contents(backups + "/" + copies.first()), oldList);
        const QByteArray told = "vorbalin-list: a save that wrote over " + list.toUtf8() +
                                " was interrupted; its old content is kept in " + backups.toUtf8() +
                                "/" + copies.first().toUtf8() + "\n";
        QCOMPARE(run(quiet).err, told);
        // Telling does not remove the copy or its record, so the same message comes with each run
        // that may save, while --version in the next line stays silent.
        QCOMPARE(run(quiet).err, told); // until the user takes it away
        QCOMPARE(run(version).err, QByteArray());
        return;
    }
    QFAIL("no save was caught while its copy was on the disk");
}

void TestListTool::everyJobCountFitsWhereOneDoes_data()
{
    QTest::addColumn<QStringList>("jobs");
    QTest::newRow("two threads") << QStringList{"-j", "2"};
    QTest::newRow("every processor") << QStringList();
    QTest::newRow("64 threads") << QStringList{"-j", "64"};
}

// The tool under a limit of address space, in KiB.
Run runLimited(qint64 limit, const QStringList &arguments)
{
    // The limit is set in the shell and passes to the tool, which exec puts in the shell's place;
    // the exit code that comes back is then the tool's own.
    const QString limited = QStringLiteral("ulimit -v %1 && exec \"$0\" \"$@\"").arg(limit);
    return run(QStringList{"sh", "-c", limited, tool} + arguments);
}

// Just above the least address space that the one-thread build fits in, any number of threads
// gives the same list: the threads reserve little, and a build whose parts find no memory is
// done again on fewer threads, down to one.
void TestListTool::everyJobCountFitsWhereOneDoes()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
    QFETCH(QStringList, jobs);
    // 32 MiB are eight shares of 4 MiB. Being static, the text is made once and serves all three
    // rows, which therefore build from the same bytes.
    static const QByteArray text = fewLetterText(7, 32 << 20);
    writeFile(path("large.txt"), text);
    const Run alone = runTool({"-j", "1", path("large.txt")});
    QCOMPARE(alone.exitCode, 0);
    // The one-thread build's floor, to a percent, found once.
    static qint64 floor = 0;
    for (qint64 low = 16 << 10, high = 1 << 20; floor == 0 || high - low > low / 100;) {
        // Halves the range between a limit taken to be too small and one taken to be large enough,
        // 16 MiB and 1 GiB in KiB: the first try is (16384 + 1048576) / 2 = 532480. A run that
        // succeeds brings high down to it, one that fails brings low up, until the two are within
        // a hundredth of low.
        const qint64 middle = (low + high) / 2;
        (runLimited(middle, {"-j", "1", path("large.txt")}).exitCode == 0 ? high : low) = middle;
        floor = high;
    }
    // A twentieth more, and 8 MiB, for what a build on threads that failed leaves behind:
    // glibc keeps the stacks of ended threads, 64 of 128 KiB. Without the second try on fewer
    // threads, every row here fails.
    const qint64 leftBehind = 8 << 10;
    // No -j in the jobs means the tool's own default. An exit code of 0 with the same list is
    // wanted, and no message either: a second try on fewer threads is not something the user is
    // told.
    const Run result =
        runLimited(floor + floor / 20 + leftBehind, jobs + QStringList{path("large.txt")});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out == alone.out);
}

void TestListTool::stateFolderThatIsNotTheUsers_data()
{
    QTest::addColumn<bool>("fallback"); // no XDG_STATE_HOME and no HOME: in TMPDIR
    QTest::newRow("XDG_STATE_HOME/vorbalin writable by all") << false;
    QTest::newRow("TMPDIR/vorbalin-UID writable by all") << true;
}

// A save in place needs a backup copy; in a folder others may write it is refused, the
// message names that folder, and the list stays as it was.
void TestListTool::stateFolderThatIsNotTheUsers()
{
    QFETCH(bool, fallback);
    // The folder the tool is expected to choose: with neither XDG_STATE_HOME nor HOME set, the one
    // in TMPDIR that carries the effective user's number, otherwise vorbalin inside
    // XDG_STATE_HOME.
    const QString state =
        fallback ? path("tmp/vorbalin-" + QString::number(::geteuid())) : path("state/vorbalin");
    QVERIFY(QDir().mkpath(state));
    // mkpath makes folders under the process's umask, which usually takes write permission from
    // others. chmod sets the mode exactly, so the folder really is one that anyone may write in.
    QCOMPARE(::chmod(QFile::encodeName(state).constData(), 0777), 0);
    writeFile(path("list.lst"), "old\r\n");
    QCOMPARE(::link(QFile::encodeName(path("list.lst")).constData(),
                    QFile::encodeName(path("other.lst")).constData()),
             0); // another name shares it: written in place
    writeFile(path("new.txt"), "new words");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (fallback) {
        environment.remove("XDG_STATE_HOME");
        environment.remove("HOME");
        environment.insert("TMPDIR", path("tmp"));
    } else {
        environment.insert("XDG_STATE_HOME", path("state"));
    }
    process.setProcessEnvironment(environment);
    process.start(tool, {"-o", path("list.lst"), path("new.txt")});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 1);
    // Two messages in a fixed order: first why the folder is not used, then that the list was not
    // written. The save is refused as a whole, since writing over the list without a copy could
    // lose the old content.
    QCOMPARE(process.readAllStandardError(),
             "vorbalin-list: " + state.toUtf8() +
                 " may be written by other users. It is not used.\nvorbalin-list: " +
                 path("list.lst").toUtf8() + ": not written\n");
    QCOMPARE(contents(path("list.lst")), QByteArray("old\r\n"));
    // Folders and hidden names are included, so nothing at all may have been made in the refused
    // folder, not even the backup folder.
    QCOMPARE(QDir(state).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestListTool::stateFolderWhereNothingCanBeMade_data()
{
    QTest::addColumn<QString>("home"); // a name in the test's folder, or an absolute path
    // clang-format off
    QTest::newRow("HOME where no folder can be made") << "/sys/kernel";
    QTest::newRow("HOME that is not there") << "missing/home";
    // clang-format on
}

// The backup copy of a save in place goes to TMPDIR/vorbalin-UID when the XDG folder cannot
// be made, and nothing is made above HOME.
void TestListTool::stateFolderWhereNothingCanBeMade()
{
    QFETCH(QString, home);
    if (!home.startsWith('/'))
        home = path(home);
    writeFile(path("list.lst"), "old\r\n");
    QCOMPARE(::link(QFile::encodeName(path("list.lst")).constData(),
                    QFile::encodeName(path("other.lst")).constData()),
             0); // another name shares it: written in place
    writeFile(path("new.txt"), "new words");
    // The fallback needs a TMPDIR that exists: the tool makes its own folder inside it, not the
    // one above.
    QVERIFY(QDir().mkpath(path("tmp")));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_STATE_HOME");
    environment.insert("HOME", home);
    environment.insert("TMPDIR", path("tmp"));
    process.setProcessEnvironment(environment);
    process.start(tool, {"-o", path("list.lst"), path("new.txt")});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    // Read through the second name, which shows the new list only if it was written in place, the
    // way of saving that needs the backup copy.
    QCOMPARE(contents(path("other.lst")), QByteArray("new\r\nwords\r\n"));
    // The first part of the HOME that is not there: the tool may not have created it on the way to
    // a state folder.
    QVERIFY(!QFileInfo::exists(path("missing")));
}

// A pipe or a link where a record goes neither stops nor floods a run; it is named. A run
// creates no folder of its own.
void TestListTool::strangeFileInTheBackupFolder()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_STATE_HOME", path("state"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, {"--version"});
    QVERIFY(process.waitForFinished());
    // A run that only prints its version has no use for a state folder and leaves none. The test
    // makes the folder itself after this, with two odd files where records would be.
    QVERIFY(!QFileInfo::exists(path("state/vorbalin")));
    QVERIFY(QDir().mkpath(path("state/vorbalin/backup")));
    const QString pipe = path("state/vorbalin/backup/x.origin");
    const QString zero = path("state/vorbalin/backup/y.origin");
    // Opening a pipe for reading waits until someone opens it for writing, and reading through the
    // link to /dev/zero never comes to an end. A tool that opened either as a record would hang or
    // fill its memory, which the waits of ten seconds below would show.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", zero));
    process.start(tool, {"--version"});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.readAllStandardError(), QByteArray()); // help and version tell nothing
    // The empty text stands for a build with nothing in it, yet it is a run that may save, and so
    // it looks into the backup folder and speaks.
    process.start(tool, {"/dev/null"});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QByteArrayList lines = process.readAllStandardError().split('\n');
    // The order in which a folder gives its names is not fixed, so the lines are sorted before the
    // comparison. The empty string comes from the line end after the last message and sorts first.
    std::sort(lines.begin(), lines.end());
    const QByteArray skipped =
        " is not a regular file of the user's of a fitting size; it is skipped.";
    QCOMPARE(lines, (QByteArrayList{"", "vorbalin-list: " + pipe.toUtf8() + skipped,
                                    "vorbalin-list: " + zero.toUtf8() + skipped}));
}

// The tool's threads, kept from run to run: each run's tasks are all done, once each, when
// it returns, on no more threads than were asked for in all; a run asked for from a task
// is done by the thread that asks.
void TestListTool::keptThreadsServeRunAfterRun()
{
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int round = 0; round < 300; ++round) {
        // Asks for 0 to 7 threads besides the calling one, in turn. With 0 the calling thread has
        // to do the 64 tasks alone.
        const size_t count = size_t(round % 8);
        std::vector<std::atomic<int>> runs(64);
        std::atomic<size_t> next{0};
        // The function uses variables of this round by reference, so run() may return only when no
        // thread is still inside it; a thread that came late would touch a counter that no longer
        // exists.
        KeptThreads::run(count, [&] {
            // Taking the next number is one atomic step, so a task goes to one thread only, and a
            // thread goes on until the numbers pass 63. Threads that arrive late find nothing left
            // and return.
            for (size_t task = next++; task < runs.size(); task = next++) {
                std::this_thread::sleep_for(std::chrono::microseconds(20)); // a task takes time
                ++runs[task];
                const std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
        });
        QVERIFY(std::all_of(runs.begin(), runs.end(), [](const auto &n) { return n == 1; }));
    }
    // Threads started anew for each round would soon bring more than eight different identifiers;
    // the same few kept for 300 rounds cannot.
    QVERIFY(threads.size() <= 8); // the seven kept and this one

    std::atomic<int> inner{0};
    std::atomic<int> outer{0};
    std::atomic<bool> byTheAsking{true};
    KeptThreads::run(3, [&] {
        ++outer;
        const std::thread::id asking = std::this_thread::get_id();
        // Asked for from inside a task, so no further threads take part. The identifier of the
        // thread that asks is remembered just before, and the function compares itself with it.
        KeptThreads::run(3, [&] {
            if (std::this_thread::get_id() != asking)
                byTheAsking = false;
            ++inner;
        });
    });
    QCOMPARE(outer.load(), 4);
    // The outer function runs on the three threads and on the calling one, 4 times. Each nested
    // run calls its function once, by the thread that asks, so the inner count is 4 * 1 and not 4
    // * 4.
    QCOMPARE(inner.load(), 4);
    QVERIFY(byTheAsking);
}

// Makes a main function with a core application and no window system, so the tests run without a
// display. The moc output is included after it because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestListTool)
#include "tst_listtool.moc"
