#include "FileFixtures.h"
#include "TinyDisk.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString tool = QStringLiteral(VORBALIN_LIST_PATH);
const QString dataDir = QStringLiteral(TEST_DATA_DIR);

struct Run
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList &command, const QByteArray &input = {}, const QString &folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(command.first(), command.mid(1));
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

Run runTool(const QStringList &arguments, const QByteArray &input = {}, const QString &folder = {})
{
    return run(QStringList{tool} + arguments, input, folder);
}

} // namespace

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
    void wrongUsage_data();
    void wrongUsage();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestListTool::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestListTool::sampleText()
{
    const Run result = runTool({dataDir + "/sample.txt"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, contents(dataDir + "/sample.list"));
}

void TestListTool::listFiles_data()
{
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QByteArray>("listFile");
    QTest::newRow("two words") << QByteArrayList{"hello world"} << QByteArray("hello\r\nworld\r\n");
    QTest::newRow("Cyrillic bytes unchanged") << QByteArrayList{"\xE5\xEB\xFC \xE4\xEE\xEC"}
                                              << QByteArray("\xE4\xEE\xEC\r\n\xE5\xEB\xFC\r\n");
    QTest::newRow("empty file gives an empty list") << QByteArrayList{""} << QByteArray();
    QTest::newRow("files in order: longer first")
        << QByteArrayList{"abc", "ab"} << QByteArray("abc\r\n");
    QTest::newRow("files in order: shorter first")
        << QByteArrayList{"ab", "abc"} << QByteArray("ab\r\nabc\r\n");
    QTest::newRow("word cut by the end of a file")
        << QByteArrayList{"wor", "d"} << QByteArray("d\r\nwor\r\n");
    QByteArray big(3 << 20, ' ');
    big.replace(0, 5, "first");
    big.replace(big.size() - 4, 4, "last");
    QTest::newRow("file larger than a read")
        << QByteArrayList{big} << QByteArray("first\r\nlast\r\n");
}

void TestListTool::listFiles()
{
    QFETCH(QByteArrayList, texts);
    QFETCH(QByteArray, listFile);
    QStringList files;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        files.append(path(QStringLiteral("text%1.txt").arg(i)));
        writeFile(files.last(), texts[i]);
    }
    const Run result = runTool(files);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, listFile);
}

void TestListTool::standardInput()
{
    writeFile(path("after.txt"), "ab zz");
    const Run result = runTool({"-", path("after.txt")}, "abc");
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray("abc\r\nzz\r\n"));
}

void TestListTool::writesTheListFile()
{
    writeFile(path("words.TXT"), "an old list that is longer than the new one\r\n");
    const Run result = runTool({"-o", "words.TXT", dataDir + "/sample.txt"}, {}, m_dir->path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(contents(path("words.TXT")), contents(dataDir + "/sample.list"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"words.TXT"});
}

void TestListTool::unreadableInputs_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "missing.txt"
                                  << "%1 was not found.";
    QTest::newRow("folder") << "folder"
                            << "Access to %1 was denied.";
    QTest::newRow("path through a file") << "plain.txt/x"
                                         << "%1 contains an invalid path.";
}

// Each file that cannot be read is named by its full path, and no list is written, nor an
// existing one touched.
void TestListTool::unreadableInputs()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    writeFile(path("plain.txt"), "good words");
    writeFile(path("old.list"), "old\r\n");
    const Run result =
        runTool({"-o", "old.list", "plain.txt", input, "plain.txt"}, {}, m_dir->path());
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err), message.arg(path(input)) + "\n");
    QCOMPARE(contents(path("old.list")), QByteArray("old\r\n"));
}

void TestListTool::unreadableForTheUser()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: permissions cannot be tested");
    Unprivileged::openUp(m_dir->path());
    writeFile(path("secret.txt"), "words");
    QVERIFY(QFile::setPermissions(path("secret.txt"), QFile::WriteOwner));
    const Run result = run(Unprivileged::command(tool, {path("secret.txt")}));
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err),
             "Access to " + path("secret.txt") + " was denied.\n");
    QCOMPARE(result.out, QByteArray());
}

void TestListTool::listFileCannotBeCreated()
{
    const Run result = runTool({"-o", path("no/such/folder/list.txt"), dataDir + "/sample.txt"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err),
             path("no/such/folder/list.txt") + " was not found.\n");
}

void TestListTool::readOnlyFolderTakesTheListInPlace()
{
    if (!Unprivileged::available())
        QSKIP("running as root without setpriv: permissions cannot be tested");
    Unprivileged::openUp(m_dir->path());
    QVERIFY(QDir(m_dir->path()).mkdir("shelf"));
    Unprivileged::openUp(path("shelf"));
    writeFile(path("shelf/list.txt"), "old\r\n");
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
    if (!disk.isMounted())
        QSKIP("a full disk needs a tmpfs, which only root can mount");
    // Some 100 KiB of distinct words, a list larger than the disk.
    QByteArray text;
    for (int i = 0; i < 20000; ++i) {
        text += 'w';
        for (int n = i, digit = 0; digit < 4; ++digit, n /= 26)
            text += char('a' + n % 26);
        text += ' ';
    }
    writeFile(path("many.txt"), text);
    const QString listFile = disk.path() + "/list.txt";
    writeFile(listFile, "old\r\n");
    const Run result = runTool({"-o", listFile, path("many.txt")});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(result.err), "Disk full while accessing " + listFile + ".\n");
    QCOMPARE(contents(listFile), QByteArray("old\r\n"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

void TestListTool::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("list file but no text") << QStringList{"-o", "list.txt"};
    QTest::newRow("-o without a name") << QStringList{"a.txt", "-o"};
    QTest::newRow("-o with an empty name") << QStringList{"-o", "", "a.txt"};
    QTest::newRow("-o twice") << QStringList{"-o", "x", "-o", "y", "a.txt"};
    QTest::newRow("unknown option") << QStringList{"-x", "a.txt"};
}

void TestListTool::wrongUsage()
{
    QFETCH(QStringList, arguments);
    const Run result = runTool(arguments, {}, m_dir->path());
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, QByteArray("usage: vorbalin-list [-o LISTFILE] FILE...\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestListTool)
#include "tst_listtool.moc"
