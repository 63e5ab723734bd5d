#include "FileError.h"
#include "FileFixtures.h"
#include "SaveFileWriter.h"
#include "TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using Cause = FileError::Cause;
using Stage = SaveFileWriter::Failure::Stage;
Q_DECLARE_METATYPE(FileError::Cause)

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void causeOfErrorNumber_data();
    void causeOfErrorNumber();
    void messages_data();
    void messages();
    void writesExactlyTheBytes_data();
    void writesExactlyTheBytes();
    void replacingKeepsModeBits();
    void createFailures_data();
    void createFailures();
    void fullDiskKeepsTheOldFile();

private:
    QTemporaryDir m_dir;
};

void TestFiles::causeOfErrorNumber_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<Cause>("cause");
    QTest::newRow("ENOENT") << ENOENT << Cause::FileNotFound;
    QTest::newRow("ENOTDIR") << ENOTDIR << Cause::BadPath;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << Cause::BadPath;
    QTest::newRow("EINVAL") << EINVAL << Cause::BadPath;
    QTest::newRow("EMFILE") << EMFILE << Cause::TooManyOpenFiles;
    QTest::newRow("ENFILE") << ENFILE << Cause::TooManyOpenFiles;
    QTest::newRow("EACCES") << EACCES << Cause::AccessDenied;
    QTest::newRow("EPERM") << EPERM << Cause::AccessDenied;
    QTest::newRow("EROFS") << EROFS << Cause::AccessDenied;
    QTest::newRow("EISDIR") << EISDIR << Cause::AccessDenied;
    QTest::newRow("EBADF") << EBADF << Cause::InvalidFile;
    QTest::newRow("ENOSPC") << ENOSPC << Cause::DiskFull;
    QTest::newRow("EDQUOT") << EDQUOT << Cause::DiskFull;
    QTest::newRow("EIO") << EIO << Cause::HardIO;
    QTest::newRow("ESPIPE") << ESPIPE << Cause::BadSeek;
    QTest::newRow("ETXTBSY") << ETXTBSY << Cause::SharingViolation;
    QTest::newRow("EBUSY") << EBUSY << Cause::SharingViolation;
    QTest::newRow("ENOLCK") << ENOLCK << Cause::LockViolation;
    QTest::newRow("EDEADLK") << EDEADLK << Cause::LockViolation;
    QTest::newRow("ECONNRESET is unknown") << ECONNRESET << Cause::Generic;
    QTest::newRow("no error number") << 0 << Cause::Generic;
}

void TestFiles::causeOfErrorNumber()
{
    QFETCH(int, errorNumber);
    QFETCH(Cause, cause);
    QCOMPARE(FileError::causeOf(errorNumber), cause);
}

void TestFiles::messages_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<QString>("message");
    QTest::newRow("generic") << Cause::Generic
                             << "An unknown error occurred while accessing /d/a.txt.";
    QTest::newRow("not found") << Cause::FileNotFound << "/d/a.txt was not found.";
    QTest::newRow("bad path") << Cause::BadPath << "/d/a.txt contains an invalid path.";
    QTest::newRow("too many open files")
        << Cause::TooManyOpenFiles
        << "/d/a.txt could not be opened because there are too many open files.";
    QTest::newRow("access denied") << Cause::AccessDenied << "Access to /d/a.txt was denied.";
    QTest::newRow("invalid handle")
        << Cause::InvalidFile << "An invalid file handle was associated with /d/a.txt.";
    QTest::newRow("current directory")
        << Cause::RemoveCurrentDir
        << "/d/a.txt could not be removed because it is the current directory.";
    QTest::newRow("directory full")
        << Cause::DirectoryFull << "/d/a.txt could not be created because the directory is full.";
    QTest::newRow("seek failed") << Cause::BadSeek << "Seek failed on /d/a.txt";
    QTest::newRow("hardware error")
        << Cause::HardIO << "A hardware I/O error was reported while accessing /d/a.txt.";
    QTest::newRow("sharing violation")
        << Cause::SharingViolation << "A sharing violation occurred while accessing /d/a.txt.";
    QTest::newRow("locking violation")
        << Cause::LockViolation << "A locking violation occurred while accessing /d/a.txt.";
    QTest::newRow("disk full") << Cause::DiskFull << "Disk full while accessing /d/a.txt.";
    QTest::newRow("past the end") << Cause::EndOfFile
                                  << "An attempt was made to access /d/a.txt past its end.";
}

void TestFiles::messages()
{
    QFETCH(Cause, cause);
    QFETCH(QString, message);
    QCOMPARE(FileError(cause, "/d/a.txt").message(), message);
}

void TestFiles::writesExactlyTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("existing");
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    QTest::newRow("new file, every byte") << everyByte << false;
    QTest::newRow("new file, nothing") << QByteArray() << false;
    QTest::newRow("over a longer file") << QByteArray("short\r\n") << true;
    QTest::newRow("over a file, nothing") << QByteArray() << true;
}

void TestFiles::writesExactlyTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, existing);
    const QString path = m_dir.filePath(QTest::currentDataTag());
    if (existing)
        writeFile(path, QByteArray(10000, 'x'));
    QVERIFY(!SaveFileWriter::write(path, bytes));
    QCOMPARE(contents(path), bytes);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter(QTest::currentDataTag()).size(), 1);
}

void TestFiles::replacingKeepsModeBits()
{
    const QString path = m_dir.filePath("mode");
    writeFile(path, "old");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    QVERIFY(!SaveFileWriter::write(path, "new"));
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
}

void TestFiles::createFailures_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<Cause>("cause");
    QTest::newRow("missing folder") << "no/such/folder/list.txt" << Cause::FileNotFound;
    QTest::newRow("path through a file") << "plain/list.txt" << Cause::BadPath;
    QTest::newRow("a folder of that name") << "folder" << Cause::AccessDenied;
}

void TestFiles::createFailures()
{
    QFETCH(QString, relativePath);
    QFETCH(Cause, cause);
    writeFile(m_dir.filePath("plain"), "a file, not a folder");
    QDir(m_dir.path()).mkpath("folder");
    const QString path = m_dir.filePath(relativePath);
    const auto failure = SaveFileWriter::write(path, "words\r\n");
    QVERIFY(failure);
    QCOMPARE(failure->stage, Stage::Create);
    QCOMPARE(failure->error.cause(), cause);
    QCOMPARE(failure->error.path(), path);
}

void TestFiles::fullDiskKeepsTheOldFile()
{
    TinyDisk disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP("a full disk needs a tmpfs, which only root can mount");
    const QString path = disk.path() + "/list.txt";
    writeFile(path, "old list\r\n");
    const auto failure = SaveFileWriter::write(path, QByteArray(200 * 1024, 'w'));
    QVERIFY(failure);
    QCOMPARE(failure->stage, Stage::Write);
    QCOMPARE(failure->error.cause(), Cause::DiskFull);
    QCOMPARE(failure->error.message(), "Disk full while accessing " + path + ".");
    QCOMPARE(contents(path), QByteArray("old list\r\n"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
