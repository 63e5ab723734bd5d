/*
 * Runs file reading, saving, naming and clean-up against real files, links, pipes and small disks,
 * using Qt Test. A slot whose name ends in _data builds the rows, and the slot of the same name
 * without that ending runs once per row and fetches the columns by name. Reads and saves hand back
 * something that is empty on success and holds the error otherwise, so a negated result inside
 * QVERIFY means the call went well. Many slots share one temporary folder whose files stay from
 * slot to slot, so file names must not clash between tests. Changes to process-wide state, such as
 * limits, environment and current folder, are undone by scope guards, because a failed check
 * returns from the slot at once.
 */
#include "BackupCopy.h"
#include "FileError.h"
#include "FileErrorText.h"
#include "FileFixtures.h"
#include "FileName.h"
#include "FileReader.h"
#include "OwnEntries.h"
#include "PageBlock.h"
#include "ProcessStamp.h"
#include "SaveFileWriter.h"
#include "TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using Cause = FileError::Cause;
using Stage = SaveFileWriter::Failure::Stage;
// The cause travels through test columns, which store their values in QVariant, so the enum has to
// be known to the meta-type system. The alias Cause names the same type and needs no declaration
// of its own.
Q_DECLARE_METATYPE(FileError::Cause)

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void readFailures_data();
    void readFailures();
    void messages_data();
    void messages();
    void writesExactlyTheBytes_data();
    void writesExactlyTheBytes();
    void replacingKeepsModeBits();
    void createFailures_data();
    void createFailures();
    void fullDiskKeepsTheOldFile();
    void smallSaveOnAFullDisk_data();
    void smallSaveOnAFullDisk();
    void targetThatIsNoRegularFile_data();
    void targetThatIsNoRegularFile();
    void readOnlyFileIsNotReplaced();
    void linkToAFileKeepsTheLink();
    void ownerAndGroupKeptSetIdDropped();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void nameThatIsNotUtf8ReachesThatFile();
    void hardLinksKeepSharingTheFile();
    void inPlaceLeavesNoBackup();
    void killedSavesTemporariesGoAtTheNextSave();
    void longestNamesSave_data();
    void longestNamesSave();
    void whatABackupFolderHolds_data();
    void whatABackupFolderHolds();
    void linkPlantedInAStickyFolder_data();
    void linkPlantedInAStickyFolder();
    void fullPaths_data();
    void fullPaths();
    void dotDotAfterALinkIsTheSystems();
    void onlyWholePagesAreGivenBack_data();
    void onlyWholePagesAreGivenBack();
    void partsTakenOverKeepTheFileInOrder_data();
    void partsTakenOverKeepTheFileInOrder();

private:
    // Created with the test object and removed with it. Two slots both write "plain" and make
    // "folder" here, which works because they want the same contents.
    QTemporaryDir m_dir;
};

void TestFiles::readFailures_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("message"); // %1 is the file's full path
    QTest::addColumn<bool>("fewFilesLeft");
    // Linux file systems commonly take at most 255 bytes for one name, so 300 letters fail on
    // length before it matters whether the file exists.
    const QString longName(300, 'n');
    // clang-format off
    QTest::newRow("missing file") << "missing.txt" << "%1 was not found." << false;
    QTest::newRow("missing folder") << "no/such/text.txt" << "%1 was not found." << false;
    // "plain" is a regular file, so the system refuses to look anything up below it. That is a
    // different error from the missing folder above, and it gets a different text.
    QTest::newRow("path through a file") << "plain/text.txt" << "%1 contains an invalid path." << false;
    QTest::newRow("name too long") << longName << "%1 contains an invalid path." << false;
    // Linux lets a folder be opened for reading and refuses only the read itself, so a successful
    // open does not settle this row.
    QTest::newRow("a folder") << "folder" << "Access to %1 was denied." << false;
    // The file exists and can be read, so the lowered limit is the one thing that can make this
    // row fail.
    QTest::newRow("no file handle left") << "plain" << "%1 could not be opened because there are too many open files." << true;
    // clang-format on
}

// The system's own failures, each met for real, give their texts.
void TestFiles::readFailures()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, message);
    QFETCH(bool, fewFilesLeft);
    writeFile(m_dir.filePath("plain"), "a file, not a folder");
    QDir(m_dir.path()).mkpath("folder");
    const QString path = m_dir.filePath(relativePath);
    rlimit files{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &files), 0);
    // Declared before the limit is lowered, so that a check failing further down still gives later
    // tests their file handles back.
    const auto restore = qScopeGuard([&files] { setrlimit(RLIMIT_NOFILE, &files); });
    if (fewFilesLeft) {
        // Every handle below the lowest free one is taken; the limit stops there.
        const int lowestFree = dup(0);
        // dup returned the lowest free number, and closing it frees that number again. If 0 to 4
        // are taken, lowestFree is 5, and a limit of 5 allows just 0 to 4, so the next open fails.
        close(lowestFree);
        // Copying the old limits keeps the hard limit as it was. Only the soft one goes down, so
        // the guard can raise it again without special rights.
        rlimit none = files;
        none.rlim_cur = rlim_t(lowestFree);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &none), 0);
    }
    // The pieces are thrown away, since the rows look at the error alone.
    const auto failure = FileReader::read(FileName::toPath(path), [](std::string_view) {});
    QVERIFY(failure);
    QCOMPARE(FileErrorText::message(*failure), message.arg(path));
}

// These rows pair causes with their texts without touching the disk. The error is built by hand
// and /d/a.txt need not exist, so causes that are hard to bring about for real are covered too.
void TestFiles::messages_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("generic") << Cause::Generic << "An unknown error occurred while accessing /d/a.txt.";
    QTest::newRow("not found") << Cause::FileNotFound << "/d/a.txt was not found.";
    QTest::newRow("bad path") << Cause::BadPath << "/d/a.txt contains an invalid path.";
    QTest::newRow("too many open files") << Cause::TooManyOpenFiles << "/d/a.txt could not be opened because there are too many open files.";
    QTest::newRow("access denied") << Cause::AccessDenied << "Access to /d/a.txt was denied.";
    QTest::newRow("invalid handle") << Cause::InvalidFile << "An invalid file handle was associated with /d/a.txt.";
    QTest::newRow("current directory") << Cause::RemoveCurrentDir << "/d/a.txt could not be removed because it is the current directory.";
    QTest::newRow("directory full") << Cause::DirectoryFull << "/d/a.txt could not be created because the directory is full.";
    // This text ends without a full stop, unlike its neighbours, and the comparison is exact.
    QTest::newRow("seek failed") << Cause::BadSeek << "Seek failed on /d/a.txt";
    QTest::newRow("hardware error") << Cause::HardIO << "A hardware I/O error was reported while accessing /d/a.txt.";
    QTest::newRow("sharing violation") << Cause::SharingViolation << "A sharing violation occurred while accessing /d/a.txt.";
    QTest::newRow("locking violation") << Cause::LockViolation << "A locking violation occurred while accessing /d/a.txt.";
    QTest::newRow("disk full") << Cause::DiskFull << "Disk full while accessing /d/a.txt.";
    QTest::newRow("past the end") << Cause::EndOfFile << "An attempt was made to access /d/a.txt past its end.";
    // clang-format on
}

void TestFiles::messages()
{
    QFETCH(Cause, cause);
    QFETCH(QString, message);
    QCOMPARE(FileErrorText::message(FileError(cause, "/d/a.txt")), message);
}

void TestFiles::writesExactlyTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("existing");
    QByteArray everyByte;
    // The counter is an int because a one-byte counter would wrap from 255 to 0 and the loop would
    // not end. The result holds the zero byte, CR and LF, so a save that stops at a zero or
    // translates line ends would show.
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    // clang-format off
    QTest::newRow("new file, every byte") << everyByte << false;
    QTest::newRow("new file, nothing") << QByteArray() << false;
    // The file holds 10000 bytes before this save and 7 after it. Any tail of the old text that
    // survived would make the contents differ.
    QTest::newRow("over a longer file") << QByteArray("short\r\n") << true;
    QTest::newRow("over a file, nothing") << QByteArray() << true;
    // clang-format on
}

void TestFiles::writesExactlyTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, existing);
    // The row's tag serves as the file name, so the rows do not see each other's files.
    const QString path = m_dir.filePath(QTest::currentDataTag());
    if (existing)
        writeFile(path, QByteArray(10000, 'x'));
    QVERIFY(!SaveFileWriter::write(FileName::toPath(path), bytes.toStdString()));
    QCOMPARE(contents(path), bytes);
    // Counts the names that contain the tag, so a second visible file named after the target would
    // make it 2. Hidden files are not listed here.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter(QTest::currentDataTag()).size(), 1);
}

void TestFiles::replacingKeepsModeBits()
{
    const QString path = m_dir.filePath("mode");
    writeFile(path, "old");
    // This is 0640. A newly made file under the common umask 022 would get 0644, so a replacement
    // that did not take over the old mode would be noticed.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    QVERIFY(!SaveFileWriter::write(FileName::toPath(path), "new"));
    // Qt also reports what the running user may do, in bits of their own. They are masked out
    // because they were not part of the mode that was set.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
}

void TestFiles::createFailures_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<Cause>("cause");
    // clang-format off
    QTest::newRow("missing folder") << "no/such/folder/list.txt" << Cause::FileNotFound;
    QTest::newRow("path through a file") << "plain/list.txt" << Cause::BadPath;
    QTest::newRow("a folder of that name") << "folder" << Cause::AccessDenied;
    // clang-format on
}

void TestFiles::createFailures()
{
    QFETCH(QString, relativePath);
    QFETCH(Cause, cause);
    writeFile(m_dir.filePath("plain"), "a file, not a folder");
    QDir(m_dir.path()).mkpath("folder");
    const QString path = m_dir.filePath(relativePath);
    const auto failure = SaveFileWriter::write(FileName::toPath(path), "words\r\n");
    QVERIFY(failure);
    // The failure has to come at the creating stage, before any of the new text is written.
    QCOMPARE(failure->stage, Stage::Create);
    QCOMPARE(failure->error.cause(), cause);
    // The error names the path the caller asked for, not some working name used during the save.
    QCOMPARE(failure->error.path(), FileName::toPath(path));
}

void TestFiles::fullDiskKeepsTheOldFile()
{
    TinyDisk disk(64 * 1024);
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    const QString path = disk.path() + "/list.txt";
    writeFile(path, "old list\r\n");
    // 200 KiB cannot fit on a 64 KiB disk whatever the old file takes up, so the save has to run
    // out of room while writing.
    const auto failure =
        SaveFileWriter::write(FileName::toPath(path), std::string(200 * 1024, 'w'));
    QVERIFY(failure);
    QCOMPARE(failure->stage, Stage::Write);
    QCOMPARE(failure->error.cause(), Cause::DiskFull);
    QCOMPARE(FileErrorText::message(failure->error), "Disk full while accessing " + path + ".");
    QCOMPARE(contents(path), QByteArray("old list\r\n"));
    // Hidden files are listed as well, so an unfinished temporary file left on the disk would fail
    // this check.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

void TestFiles::smallSaveOnAFullDisk_data()
{
    // The rows come from the disk helper. They have to supply the columns "size" as int and
    // "freeBytes" as qint64, since the test fetches them by those names and types.
    TinyDisk::addSaveRows();
}

// Bytes that sit in a write buffer must not count as written.
void TestFiles::smallSaveOnAFullDisk()
{
    QFETCH(int, size);
    QFETCH(qint64, freeBytes);
    TinyDisk disk(64 * 1024);
    SKIP_UNLESS_ROOT(disk.isMounted(), "a full disk needs a tmpfs, which only root can mount");
    const QString path = disk.fullWith("list.txt", "old list\r\n", freeBytes);
    QVERIFY(!path.isEmpty());
    const auto failure =
        SaveFileWriter::write(FileName::toPath(path), std::string(size_t(size), 'w'));
    QVERIFY(failure);
    // The stage is not compared, so a shortage that comes to light only when buffered bytes are
    // flushed passes as well as one met during a write.
    QCOMPARE(failure->error.cause(), Cause::DiskFull);
    QCOMPARE(contents(path), QByteArray("old list\r\n"));
    QCOMPARE(disk.files(), QStringList({"filler", "list.txt"}));
}

void TestFiles::targetThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    // clang-format off
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("device node") << "device";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("loop of links") << "loop";
    // clang-format on
}

// What a name stands for, to see that a save left it alone.
QString kindOf(const QString &path)
{
    struct stat info;
    // lstat looks at the name itself, so a link is reported as "link" even when its target is
    // missing or leads back to it. Any failure counts as "missing".
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "missing";
    return S_ISFIFO(info.st_mode)  ? "fifo"
           : S_ISCHR(info.st_mode) ? "device"
           : S_ISLNK(info.st_mode) ? "link"
           : S_ISREG(info.st_mode) ? "file"
                                   : "other";
}

void TestFiles::targetThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(QTest::currentDataTag());
    const QByteArray native = QFile::encodeName(path);
    // Opening a pipe for writing waits until somebody reads from it, so a save that simply opened
    // this one would hang the test instead of failing.
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == "device") {
        // mknod fails without the needed rights. The outcome is kept in a variable so that the row
        // can be skipped rather than counted as a failure.
        const bool made = ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
        SKIP_UNLESS_ROOT(made, "making a device node needs root"); // /dev/full
    } else if (kind == "link to fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path + ".fifo").constData(), 0600), 0);
        QVERIFY(QFile::link(path + ".fifo", path));
    } else {
        // The name points to the name plus ".other", and the next line points that one back.
        // Following them never arrives at a file, and the system gives up with an error.
        QVERIFY(QFile::link(path + ".other", path));
        QVERIFY(QFile::link(path, path + ".other"));
    }
    const QString before = kindOf(path);
    const auto failure = SaveFileWriter::write(FileName::toPath(path), "words\r\n");
    QVERIFY(failure);
    // The loop counts as a bad path because it leads nowhere. The other kinds do lead to
    // something, which is refused for what it is.
    QCOMPARE(failure->error.cause(), kind == "loop" ? Cause::BadPath : Cause::AccessDenied);
    QCOMPARE(failure->error.path(), FileName::toPath(path));
    QCOMPARE(kindOf(path), before);
    // The link staying a link is not enough: the pipe behind it must not have been replaced by a
    // regular file either.
    if (kind == "link to fifo")
        QCOMPARE(kindOf(path + ".fifo"), QString("fifo"));
}

void TestFiles::readOnlyFileIsNotReplaced()
{
    const QString path = m_dir.filePath("read-only.txt");
    writeFile(path, "old");
    // Renaming a new file over this one would need write access to the folder alone, so the file's
    // own mode has to be looked at. The test also runs as root, whom the system lets write in
    // spite of the mode, and the save must still be refused.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto failure = SaveFileWriter::write(FileName::toPath(path), "new");
    QVERIFY(failure);
    QCOMPARE(failure->stage, Stage::Create);
    QCOMPARE(failure->error.cause(), Cause::AccessDenied);
    QCOMPARE(contents(path), QByteArray("old"));
    // Owner, user, group and others take one hexadecimal digit each, in that order from the left.
    // The 0 in second place drops the user's digit.
    const QFile::Permissions ownerGroupOthers(0x7077); // Qt adds the running user's own
    QCOMPARE(QFile::permissions(path) & ownerGroupOthers,
             QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

void TestFiles::linkToAFileKeepsTheLink()
{
    const QString file = m_dir.filePath("target.txt");
    const QString link = m_dir.filePath("link.txt");
    writeFile(file, "old");
    // The target is relative, so it is looked up from the folder that holds the link, not from the
    // current folder.
    QVERIFY(QFile::link("target.txt", link));
    QVERIFY(!SaveFileWriter::write(FileName::toPath(link), "new"));
    // A save that renamed its new file onto the link's own name would turn this into "file" and
    // leave the old text in the target.
    QCOMPARE(kindOf(link), QString("link"));
    QCOMPARE(contents(file), QByteArray("new"));
}

void TestFiles::ownerAndGroupKeptSetIdDropped()
{
    SKIP_UNLESS_ROOT(geteuid() == 0, "only root may save a file that another user owns");
    const QString path = m_dir.filePath("theirs.txt");
    writeFile(path, "old");
    const QByteArray native = QFile::encodeName(path);
    QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
    // The mode is set after the owner, because a change of owner can clear the set-user-ID and
    // set-group-ID bits. In the other order the file might not carry the bits whose loss is
    // tested: 06754 has to become 0754.
    QCOMPARE(::chmod(native.constData(), 06754), 0);
    QVERIFY(!SaveFileWriter::write(FileName::toPath(path), "new"));
    struct stat info;
    QCOMPARE(::stat(native.constData(), &info), 0);
    QCOMPARE(info.st_uid, uid_t(65534));
    QCOMPARE(info.st_gid, gid_t(65534));
    QCOMPARE(info.st_mode & 07777, mode_t(0754));
    QCOMPARE(contents(path), QByteArray("new"));
}

// "exact" tells whether the bytes are valid UTF-8. "shown" is the text for people, in which each
// byte that fits no valid sequence appears as \x and two capital hexadecimal digits.
void TestFiles::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("ASCII") << QByteArray("/home/ann/notes.txt") << true << "/home/ann/notes.txt";
    QTest::newRow("UTF-8 Cyrillic") << QByteArray("/d/\xd0\xb4\xd0\xbe\xd0\xbc.txt") << true << QString::fromUtf8("/d/\xd0\xb4\xd0\xbe\xd0\xbc.txt");
    QTest::newRow("Windows-1251 bytes") << QByteArray("/d/\xe4\xee\xec.txt") << false << "/d/\\xE4\\xEE\\xEC.txt";
    // This character is what Qt puts in place of bytes it cannot decode. Here it is really part of
    // the name, so the name counts as exact and is shown unchanged.
    QTest::newRow("U+FFFD itself") << QByteArray("/d/\xef\xbf\xbd.txt") << true << QString::fromUtf8("/d/\xef\xbf\xbd.txt");
    // These two bytes would spell "/" (0x2F) in a longer form than needed, which UTF-8 forbids.
    // They must stay two stray bytes and not turn into a path separator.
    QTest::newRow("overlong slash") << QByteArray("/d/\xc0\xaf.txt") << false << "/d/\\xC0\\xAF.txt";
    // The three bytes would spell the surrogate U+DC80, which UTF-8 does not allow, so each is
    // treated as stray and the round trip must bring back all three.
    QTest::newRow("surrogate bytes") << QByteArray("\xed\xb2\x80") << false << "\\xED\\xB2\\x80";
    // The first F3 cannot be followed by another F3, so it is stray. The second one starts a valid
    // sequence of four bytes, F3 93 93 93, which is U+D34D3. Decoding has to resume at the very
    // next byte after a stray one.
    QTest::newRow("outside the BMP beside a stray byte") << QByteArray("\xf3\xf3\x93\x93\x93") << false << QString("\\xF3") + QString::fromUcs4(U"\U000D34D3");
    // D0 announces a second byte that never comes. The "a" before it is unaffected.
    QTest::newRow("cut off at the end") << QByteArray("a\xd0") << false << "a\\xD0";
    // clang-format on
}

void TestFiles::namesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exact);
    QFETCH(QString, shown);
    const QString name = FileName::fromNative(bytes);
    // The round trip must hold for the rows that are not valid UTF-8 as well, or such a file could
    // not be opened again by its name.
    QCOMPARE(FileName::toNative(name), bytes);
    QCOMPARE(FileName::isExact(name), exact);
    QCOMPARE(FileName::display(name), shown);
}

void TestFiles::nameThatIsNotUtf8ReachesThatFile()
{
    // Qt reads both names below as the same one: a save must reach the one it was given.
    const QByteArray folder = QFile::encodeName(m_dir.path());
    const QByteArray cyrillic = folder + "/\xea\xee\xf2.txt";
    // Three times U+FFFD, one for each of the three undecodable bytes in the name above. A save
    // that went through Qt's own decoding would land in this file.
    const QByteArray replaced = folder + "/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd.txt";
    writeFile(QFile::decodeName(replaced), "someone else's");
    const auto remove = qScopeGuard([&] { ::unlink(cyrillic.constData()); }); // Qt cannot
    QVERIFY(!SaveFileWriter::write(FileName::toPath(FileName::fromNative(cyrillic)), "list\r\n"));
    QCOMPARE(contents(QFile::decodeName(replaced)), QByteArray("someone else's"));
    // Opened with the system call because the file has to be reached by its raw bytes.
    const int fd = ::open(cyrillic.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // Zeroed and larger than the six bytes expected, so the text ends in a zero and can be turned
    // into a QByteArray without giving a length.
    char bytes[16] = {};
    QCOMPARE(::read(fd, bytes, sizeof bytes), ssize_t(6));
    ::close(fd);
    QCOMPARE(QByteArray(bytes), QByteArray("list\r\n"));
    // Taking the last part of a path must keep the stray bytes too, not just the whole path.
    QCOMPARE(FileName::fileName(FileName::fromNative(cyrillic)),
             FileName::fromNative("\xea\xee\xf2.txt"));
}

// Follows links, unlike kindOf. The struct starts out zeroed, so its fields are not random if the
// call fails.
struct stat statOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

void TestFiles::hardLinksKeepSharingTheFile()
{
    const QString path = m_dir.filePath("linked.lst");
    const QString other = m_dir.filePath("other name.lst");
    writeFile(path, "old\r\n");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    // Replacing the file by renaming a new one over it would give this name another inode and
    // leave the old text under the other name. The inode and the count of 2 checked below show
    // that the file was rewritten in place.
    const ino_t inode = statOf(path).st_ino;
    QVERIFY(!SaveFileWriter::write(FileName::toPath(path), "new\r\n"));
    QCOMPARE(contents(other), QByteArray("new\r\n"));
    QCOMPARE(statOf(path).st_ino, inode);
    QCOMPARE(statOf(path).st_nlink, nlink_t(2));
}

// A rewrite in place keeps the old bytes in a backup copy until the new ones are on the
// disk; a save that ends well leaves none.
void TestFiles::inPlaceLeavesNoBackup()
{
    QTemporaryDir state;
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    // Points the backup folder at a place of this test's own, so leftovers in the user's real
    // state folder cannot influence the result and are not touched.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_STATE_HOME", before); });
    const QString path = m_dir.filePath("shared.lst");
    writeFile(path, QByteArray(100000, 'o'));
    // The second link is what makes the save rewrite the file in place, and so take a backup copy
    // first.
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(m_dir.filePath("second.lst")).constData()),
             0);
    QVERIFY(!SaveFileWriter::write(FileName::toPath(path), "new\r\n"));
    QCOMPARE(contents(path), QByteArray("new\r\n"));
    // Listing a folder that does not exist also gives an empty list. The last check below asks for
    // more: the folders made for the backup must be gone too.
    QCOMPARE(QDir(state.filePath("vorbalin/backup")).entryList(QDir::Files | QDir::Hidden),
             QStringList());
    QVERIFY(BackupCopy::leftovers().copies.empty());
    QVERIFY(!QFileInfo::exists(state.filePath("vorbalin"))); // nothing left behind
}

// A save killed between naming its whole new file and renaming it leaves that name: hidden,
// with its owner's process and start. The next save into the folder takes away those of
// processes that no longer run, and only those.
void TestFiles::killedSavesTemporariesGoAtTheNextSave()
{
    const QString folder = m_dir.filePath("shelf");
    QVERIFY(QDir().mkpath(folder));
    const QString own = QString::fromStdString(ProcessStamp::current().name());
    // The names consist of a dot, the process and its start, the target's name and six letters or
    // digits. The second belongs to another target, so a save clears the whole folder and not just
    // its own file's leftovers. The test counts on no process running under these numbers.
    const QStringList dead = {".4194300-1.list.lst.AbC12z", ".4194301-7.notes.txt.000000"};
    // Each of these misses one part of the pattern, apart from the first, whose owner is this very
    // process, and the last, which is the file being saved.
    const QStringList kept = {"." + own + ".list.lst.AbC12z", // this process runs
                              ".4194300-1.list.lst",          // no random end
                              ".4194300-1.list.lst.AbC-2z",   // not letters and digits
                              "4194300-1.list.lst.AbC12z",    // not hidden
                              ".list.lst.AbC12z",             // no owner
                              "list.lst"};
    for (const QString &name : dead + kept)
        writeFile(folder + "/" + name, "x");
    // The name fits the pattern and its process is dead, but a folder must be left alone.
    QVERIFY(QDir(folder).mkdir(".4194302-1.folder.AbC12z")); // no regular file
    QVERIFY(!SaveFileWriter::write(FileName::toPath(folder + "/list.lst"), "new\r\n"));
    QStringList expected = kept + QStringList{".4194302-1.folder.AbC12z"};
    expected.sort();
    QStringList now =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Both lists are put in the same plain string order, since the order a folder listing comes in
    // may differ from it.
    now.sort();
    QCOMPARE(now, expected);
    QCOMPARE(contents(folder + "/list.lst"), QByteArray("new\r\n"));
}

void TestFiles::longestNamesSave_data()
{
    QTest::addColumn<int>("length");   // of the file's name, in bytes
    QTest::addColumn<bool>("inPlace"); // another link shares it: a backup copy is made
    // clang-format off
    QTest::newRow("242 bytes, replaced") << 242 << false;
    QTest::newRow("255 bytes, replaced") << 255 << false;
    // A backup of "a" is named like a.AAAAAA and its record like a.AAAAAA.origin, which adds 14
    // bytes. For 242 bytes that makes 256, one more than a name of 255 may have. From 249 bytes
    // on, the copy's own name would be too long as well.
    QTest::newRow("242 bytes, in place") << 242 << true;
    QTest::newRow("250 bytes, in place") << 250 << true;
    QTest::newRow("255 bytes, in place") << 255 << true;
    // clang-format on
}

// The names a save gives beside the file and in the backup folder are cut to fit, so a file
// saves under any name the file system takes.
void TestFiles::longestNamesSave()
{
    QFETCH(int, length);
    QFETCH(bool, inPlace);
    const QString file = m_dir.filePath(QString(length, QLatin1Char('n')));
    const QString other = m_dir.filePath(QString("other%1").arg(length));
    writeFile(file, "old");
    if (inPlace) {
        // The system refuses to make a link under a name that already exists.
        QFile::remove(other);
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()),
                 0);
    }
    const auto failure = SaveFileWriter::write(FileName::toPath(file), "new");
    QVERIFY2(!failure, failure ? failure->error.systemReason().c_str() : "");
    QCOMPARE(contents(file), QByteArray("new"));
    if (inPlace)
        QCOMPARE(contents(other), QByteArray("new"));
}

void TestFiles::whatABackupFolderHolds_data()
{
    // Each file: a name and what it is, "fifo", "zero" (a link to /dev/zero) or its bytes.
    QTest::addColumn<QStringList>("files");
    // The test compares "told" and "problems" in the order they are found, without sorting. That
    // works because no row expects more than one entry in either.
    QTest::addColumn<QStringList>("told");     // copies, by their names
    QTest::addColumn<QStringList>("problems"); // "cause name"
    QTest::addColumn<QStringList>("left");
    const QString dead = "4194300 1";
    // The same stamp has two forms: "process start" with a space inside a record, and
    // "process-start" with a hyphen in file names.
    const QString self = QString::fromStdString(ProcessStamp::current().text());
    const QString selfName = QString::fromStdString(ProcessStamp::current().name());
    // A zero character parts the stamp from the path. A path cannot contain one, while it may well
    // contain spaces, so the split is unambiguous.
    const auto record = [](const QString &stamp, const QString &origin) {
        return stamp + QChar(0) + origin;
    };
    // clang-format off
    QTest::newRow("a dead process's copy") << QStringList{"a.AAAAAA.origin", record(dead, "/d/a"), "a.AAAAAA", "old"} << QStringList{"a.AAAAAA"} << QStringList() << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    QTest::newRow("a running process's copy") << QStringList{"a.AAAAAA.origin", record(self, "/d/a"), "a.AAAAAA", "old"} << QStringList() << QStringList() << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    // With no copy beside it there is nothing to give back, so the record of a dead process goes
    // without a word.
    QTest::newRow("a record whose copy was never named") << QStringList{"a.AAAAAA.origin", record(dead, "/d/a")} << QStringList() << QStringList() << QStringList();
    QTest::newRow("a dead process's temporary name") << QStringList{".4194300-1.QWERTY", "part"} << QStringList() << QStringList() << QStringList();
    // The owner still runs and may be about to finish this file, so it stays and is not reported.
    QTest::newRow("a running process's temporary name") << QStringList{"." + selfName + ".QWERTY", "part"} << QStringList() << QStringList() << QStringList{"." + selfName + ".QWERTY"};
    // The separator is a space here, so the record cannot be split. It is reported and nothing is
    // deleted, because the copy may be the last one of the old text.
    QTest::newRow("a record without its separator") << QStringList{"a.AAAAAA.origin", dead + " /d/a", "a.AAAAAA", "old"} << QStringList() << QStringList{"damaged a.AAAAAA.origin"} << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    // Neither 0 nor a negative number names a single process; system calls such as kill read them
    // as process groups. Such a record is damaged, not one of a dead process.
    QTest::newRow("a record with the pid 0") << QStringList{"a.AAAAAA.origin", record("0 1", "/d/a"), "a.AAAAAA", "old"} << QStringList() << QStringList{"damaged a.AAAAAA.origin"} << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    QTest::newRow("a record with a negative pid") << QStringList{"a.AAAAAA.origin", record("-3 1", "/d/a"), "a.AAAAAA", "old"} << QStringList() << QStringList{"damaged a.AAAAAA.origin"} << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    QTest::newRow("a record with an empty path") << QStringList{"a.AAAAAA.origin", record(dead, ""), "a.AAAAAA", "old"} << QStringList() << QStringList{"damaged a.AAAAAA.origin"} << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    QTest::newRow("a copy without a record") << QStringList{"a.AAAAAA", "old"} << QStringList() << QStringList{"damaged a.AAAAAA"} << QStringList{"a.AAAAAA"};
    // Opening a pipe for reading waits for a writer, so the record has to be refused for its type.
    QTest::newRow("a record that is a pipe") << QStringList{"a.AAAAAA.origin", "fifo", "a.AAAAAA", "old"} << QStringList() << QStringList{"not own a.AAAAAA.origin"} << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    QTest::newRow("a record that links to /dev/zero") << QStringList{"a.AAAAAA.origin", "zero", "a.AAAAAA", "old"} << QStringList() << QStringList{"not own a.AAAAAA.origin"} << QStringList{"a.AAAAAA", "a.AAAAAA.origin"};
    // clang-format on
}

// Whatever order of kills left it, the next start tells a copy or cleans it; what it cannot
// take for a copy or a record it names, and never waits on or reads without end.
void TestFiles::whatABackupFolderHolds()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, told);
    QFETCH(QStringList, problems);
    QFETCH(QStringList, left);
    QTemporaryDir state;
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_STATE_HOME", before); });
    const QString folder = state.filePath("vorbalin/backup");
    QVERIFY(QDir().mkpath(folder));
    // Names and contents alternate in the list. The bound needs both halves of a pair, so an empty
    // list makes no files.
    for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
        const QString name = folder + "/" + files[i];
        // "fifo" and "zero" are reserved in the rows: a file whose contents are one of these words
        // cannot be described.
        if (files[i + 1] == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        else if (files[i + 1] == "zero")
            QVERIFY(QFile::link("/dev/zero", name));
        else
            writeFile(name, files[i + 1].toUtf8());
    }
    const BackupCopy::Findings found = BackupCopy::leftovers();
    QStringList copies;
    for (const BackupCopy::Leftover &copy : found.copies) {
        copies << QFileInfo(QString::fromStdString(copy.copy)).fileName();
        QCOMPARE(copy.file, std::string("/d/a"));
    }
    QCOMPARE(copies, told);
    QStringList named;
    for (const FileError &problem : found.problems)
        named << (problem.cause() == Cause::DamagedRecord ? "damaged " : "not own ") +
                     QFileInfo(QString::fromStdString(problem.path())).fileName();
    QCOMPARE(named, problems);
    // The System flag is needed for the pipe and the link to a device, which a listing of plain
    // files leaves out.
    QStringList there = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    there.sort();
    QCOMPARE(there, left);
}

// The save runs as user 0. A link is followed when its owner is the saver or the owner of the
// folder. In the first row 65534 is neither, in the second the link is the saver's own, and in the
// third link and folder both belong to 65534.
void TestFiles::linkPlantedInAStickyFolder_data()
{
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<uid_t>("folderOwner");
    QTest::addColumn<bool>("followed");
    // clang-format off
    QTest::newRow("another user's link") << uid_t(65534) << uid_t(0) << false;
    QTest::newRow("the saver's own link") << uid_t(0) << uid_t(0) << true;
    QTest::newRow("made by the folder's owner") << uid_t(65534) << uid_t(65534) << true;
    // clang-format on
}

// The kernel's rule for links in /tmp and its like holds for a save that follows them too.
void TestFiles::linkPlantedInAStickyFolder()
{
    QFETCH(uid_t, linkOwner);
    QFETCH(uid_t, folderOwner);
    QFETCH(bool, followed);
    SKIP_UNLESS_ROOT(geteuid() == 0, "a link of another user's needs root to make");
    QTemporaryDir dir;
    const QString sticky = dir.filePath("sticky");
    QVERIFY(QDir(dir.path()).mkdir("sticky"));
    const QByteArray folder = QFile::encodeName(sticky);
    // The rule is about folders that everyone may write to and that carry the sticky bit, and
    // 01777 sets both.
    QCOMPARE(::chmod(folder.constData(), 01777), 0);
    QCOMPARE(::chown(folder.constData(), folderOwner, folderOwner), 0);
    const QString target = dir.filePath("precious.lst");
    writeFile(target, "precious\r\n");
    const QByteArray link = QFile::encodeName(sticky + "/evil.lst");
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), link.constData()), 0);
    // lchown changes the link itself. chown would follow it and give the target away instead,
    // leaving the link with root.
    QCOMPARE(::lchown(link.constData(), linkOwner, linkOwner), 0);

    const auto failure = SaveFileWriter::write(FileName::toPath(sticky + "/evil.lst"), "new\r\n");
    QCOMPARE(!failure, followed);
    QCOMPARE(contents(target), followed ? QByteArray("new\r\n") : QByteArray("precious\r\n"));
    // The error may be looked into here because the check above has shown that there is one when
    // the link is not followed.
    if (!followed)
        QCOMPARE(FileErrorText::message(failure->error),
                 "Access to " + sticky + "/evil.lst was denied.");
}

void TestFiles::fullPaths_data()
{
    QTest::addColumn<QString>("name");
    // "/cwd" stands for the current folder, whose real path is known only when the test runs and
    // is put in there.
    QTest::addColumn<QString>("full");
    // clang-format off
    QTest::newRow("absolute") << "/a/b.txt" << "/a/b.txt";
    QTest::newRow("relative") << "b.txt" << "/cwd/b.txt";
    QTest::newRow("dot parts and doubled slashes go") << ".//a/./b.txt" << "/cwd/a/b.txt";
    // Cutting out "lnk/.." as text would be wrong if lnk is a link, so the two parts stay for the
    // system to resolve.
    QTest::newRow("dot-dot stays") << "lnk/../b.txt" << "/cwd/lnk/../b.txt";
    QTest::newRow("a folder keeps its slash") << "/a/b/" << "/a/b/";
    QTest::newRow("the root") << "/" << "/";
    QTest::newRow("a byte that is not UTF-8 stays") << FileName::fromNative("\xFF/./\xD0") << "/cwd/" + FileName::fromNative("\xFF/\xD0");
    // clang-format on
}

void TestFiles::fullPaths()
{
    QFETCH(QString, name);
    QFETCH(QString, full);
    const QString current = QDir::currentPath();
    // The current folder belongs to the whole process, so later tests would look up relative names
    // in the wrong place if it stayed changed.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(current); });
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QCOMPARE(FileName::full(name), QString(full).replace("/cwd", m_dir.path()));
}

// "lnk/.." is the folder that holds the link's target, for reading and writing alike.
void TestFiles::dotDotAfterALinkIsTheSystems()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("deep/sub"));
    // lnk leads to deep/sub, so "lnk/.." is deep. Treating it as text would give the top folder
    // instead, where a file of the same name holds "top" and would give the mistake away.
    QVERIFY(QFile::link(dir.filePath("deep/sub"), dir.filePath("lnk")));
    writeFile(dir.filePath("deep/inp.txt"), "deep");
    writeFile(dir.filePath("inp.txt"), "top");
    const QString current = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(current); });
    QVERIFY(QDir::setCurrent(dir.path()));

    QByteArray read;
    // The text may arrive in several pieces, so they are gathered before the comparison.
    QVERIFY(!FileReader::read("lnk/../inp.txt", [&](std::string_view piece) {
        read.append(piece.data(), qsizetype(piece.size()));
    }));
    QCOMPARE(read, QByteArray("deep"));
    QVERIFY(!SaveFileWriter::write("lnk/../out.lst", "list\r\n"));
    QCOMPARE(contents(dir.filePath("deep/out.lst")), QByteArray("list\r\n"));
    QVERIFY(!QFile::exists(dir.filePath("out.lst")));
    QCOMPARE(FileName::canonical("lnk/../inp.txt"), dir.filePath("deep/inp.txt"));
    QVERIFY(!FileName::same("lnk/../inp.txt", "inp.txt"));
    // A path that cannot be resolved comes back made absolute, with its dot-dot untouched, and not
    // as an empty name.
    QCOMPARE(FileName::canonical("missing/../x.txt"), dir.filePath("missing/../x.txt"));
}

void TestFiles::onlyWholePagesAreGivenBack_data()
{
    // Offsets are built from the machine's own page size, so the rows hold on systems where it is
    // not 4096.
    const qsizetype page = sysconf(_SC_PAGESIZE);
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");
    QTest::addColumn<QList<int>>("givenBack");
    // clang-format off
    QTest::newRow("within a page") << qsizetype(1) << page - 1 << QList<int>{};
    QTest::newRow("across an edge, no page whole") << page / 2 << page + page / 2 << QList<int>{};
    QTest::newRow("a page, from edge to edge") << page << 2 * page << QList<int>{1};
    // With pages of 4096 bytes this is 2048 to 12289. Rounding inwards gives 4096 to 12288, which
    // is pages 1 and 2.
    QTest::newRow("the whole pages between ragged ends") << page / 2 << 3 * page + 1 << QList<int>{1, 2};
    // The block has four pages, so a stretch that runs to page 100 has to stop after page 3.
    QTest::newRow("on past the end") << 2 * page << 100 * page << QList<int>{2, 3};
    // clang-format on
}

// A page that holds bytes on either side of the stretch given back is kept whole: the parts
// of a sorted array that give their stretches back meet within pages.
void TestFiles::onlyWholePagesAreGivenBack()
{
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);
    QFETCH(QList<int>, givenBack);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    constexpr int pages = 4;
    PageBlock block(pages * page);
    auto *bytes = static_cast<unsigned char *>(block.data());
    // The filling must not be zero, because a page given back is recognised by reading as zeros.
    std::fill(bytes, bytes + pages * page, 0xAB);
    block.giveBack(size_t(from), size_t(to));
    for (int n = 0; n < pages; ++n) {
        const unsigned char kept = givenBack.contains(n) ? 0 : 0xAB;
        // Looking at the first and the last byte of a page shows a stretch that begins or ends in
        // the wrong place, without reading the whole block.
        QCOMPARE(bytes[n * page], kept);
        QCOMPARE(bytes[(n + 1) * page - 1], kept);
    }
}

void TestFiles::partsTakenOverKeepTheFileInOrder_data()
{
    QTest::addColumn<int>("slowThread");
    QTest::newRow("the first part read slowly") << 0;
    QTest::newRow("the last part, read to the end, read slowly") << 1;
}

// A thread whose part is done takes over the second half of a part still read: one thread's
// part waits at its first piece until another part has been taken over and read. The parts
// in the order of their numbers are the file, each after a cut, each ended once.
void TestFiles::partsTakenOverKeepTheFileInOrder()
{
    QFETCH(int, slowThread);
    constexpr size_t fileBytes = size_t(32) << 20;
    std::string text;
    // Each word is eight digits and a space, 9 bytes, and the loop adds one only while the text is
    // below 32 MiB. It can overshoot by at most 8 bytes, so the text never has to be moved to a
    // larger buffer.
    text.reserve(fileBytes + 8);
    // The numbers differ from word to word, so a piece lost, doubled or put in the wrong place
    // changes the text. About 3.7 million words are needed, which keeps the numbers at eight
    // digits.
    for (unsigned word = 0; text.size() < fileBytes; ++word)
        text += std::to_string(10000000 + word) + ' ';
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, QByteArray::fromStdString(text));

    // Each thread's parts are numbered from a multiple of partNumbers(1), so this is the first
    // part of the chosen thread: 0 for thread 0.
    const size_t slowPart = size_t(slowThread) * FileReader::partNumbers(1);
    // Guards both maps, since the two callbacks below are called from two threads.
    std::mutex mutex;
    std::condition_variable moved;
    std::map<size_t, std::string> parts;
    std::map<size_t, int> ends;
    const auto error = FileReader::readParts(
        FileName::toPath(path), 2, [](unsigned char byte) { return byte == ' '; },
        [&](size_t part, std::string_view piece) {
            std::unique_lock<std::mutex> lock(mutex);
            // The lookup also creates the part's entry, and its being empty marks the first piece.
            // The wait lets go of the mutex, so the other thread can store its own part and the
            // half it takes over; those are the two ends waited for. After 20 seconds the test
            // goes on instead of hanging, and the checks below decide.
            if (part == slowPart && parts[part].empty())
                moved.wait_for(lock, std::chrono::seconds(20), [&] { return ends.size() >= 2; });
            parts[part].append(piece);
        },
        [&](size_t part) {
            const std::lock_guard<std::mutex> lock(mutex);
            ++ends[part];
            moved.notify_all();
        });
    QVERIFY(!error);
    // The two parts the threads began with, and the one taken over from the slow thread.
    QCOMPARE(parts.size(), size_t(3));
    std::string joined;
    // The map hands the parts out in the order of their numbers, which is claimed to be their
    // order in the file.
    for (const auto &[number, bytes] : parts) {
        QVERIFY(number < FileReader::partNumbers(2));
        // A part that was never ended would show up as 0 here, since the lookup adds a missing
        // entry.
        QCOMPARE(ends[number], 1);
        QVERIFY(joined.empty() || joined.back() == ' ');
        joined += bytes;
    }
    // Compared inside QVERIFY, a mismatch reports just the condition and not 32 MiB of text.
    QVERIFY(joined == text);
}

// Makes an application object without a user interface, so the tests run where there is no
// display. The include below is needed because the class with Q_OBJECT is declared in a source
// file and not in a header.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
