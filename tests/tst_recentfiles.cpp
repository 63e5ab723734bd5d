/*
 * Checks the list of recently used files: its order and limit of four, when two names mean the
 * same file, the shortened names it shows, and how it is stored in settings. Each test starts with
 * a new temporary folder from init(). Real files and links are made only where the identity of a
 * file matters, since the list also takes names of files that do not exist. The storage tests
 * write an INI file in that folder and open it again with a new QSettings.
 */
#include "FileFixtures.h"
#include "RecentFileList.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void addPutsTheFileAtTheTop();
    void fifthFileDropsTheLast();
    void fileListedAgainMovesUp();
    void namesDifferingInCaseAreTwoFiles();
    void removeMovesTheRestUp();
    void displayName_data();
    void displayName();
    void storedSection();
    void readSkipsEmptySlots();
    void readDropsWhatCannotBeAPath();
    void folderIsResolvedByTheSystem();

private:
    // Gives the file names without folders in slot order, the newest first, to keep the expected
    // lists short.
    QStringList paths(const RecentFileList &list) const;
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecentFiles::init()
{
    // QTest calls this before each test and each data row. Assigning the new folder destroys the
    // old object, which deletes its folder. The current folder is not reset, so a test that uses
    // relative names has to set it first.
    m_dir = std::make_unique<QTemporaryDir>();
}

QStringList TestRecentFiles::paths(const RecentFileList &list) const
{
    QStringList result;
    for (int slot = 0; slot < list.count(); ++slot)
        result << QFileInfo(list.path(slot)).fileName();
    return result;
}

void TestRecentFiles::addPutsTheFileAtTheTop()
{
    RecentFileList list;
    QCOMPARE(list.count(), 0);
    list.add(path("a.txt"));
    list.add(path("b.txt"));
    QCOMPARE(paths(list), QStringList({"b.txt", "a.txt"}));
    QCOMPARE(list.path(0), path("b.txt"));
}

void TestRecentFiles::fifthFileDropsTheLast()
{
    RecentFileList list;
    // Five names go in and four stay: "a", the oldest, falls off the end.
    for (const char *name : {"a", "b", "c", "d", "e"})
        list.add(path(name));
    QCOMPARE(paths(list), QStringList({"e", "d", "c", "b"}));
}

void TestRecentFiles::fileListedAgainMovesUp()
{
    writeFile(path("a"), "a");
    // The link needs a real "a" to point to; "b", "c" and "d" are never created.
    QVERIFY(QFile::link(path("a"), path("link")));
    RecentFileList list;
    for (const char *name : {"a", "b", "c", "d"})
        list.add(path(name));
    // The list is d, c, b, a before this. "c" leaves its old slot rather than being listed twice,
    // so nothing drops off.
    list.add(path("c"));
    QCOMPARE(paths(list), QStringList({"c", "d", "b", "a"}));
    // The same file under another name moves up and takes that name.
    list.add(path("link"));
    QCOMPARE(paths(list), QStringList({"link", "c", "d", "b"}));
    // A relative name is made full.
    QDir::setCurrent(m_dir->path());
    // This becomes the full path of the "d" already listed, so the entry moves up and the count
    // stays at four.
    list.add("d");
    QCOMPARE(list.path(0), path("d"));
    QCOMPARE(list.count(), 4);
}

void TestRecentFiles::namesDifferingInCaseAreTwoFiles()
{
    // Both files are written, so on a file system that tells case apart they are two different
    // ones.
    writeFile(path("notes.txt"), "small");
    writeFile(path("NOTES.txt"), "capital");
    RecentFileList list;
    list.add(path("notes.txt"));
    list.add(path("NOTES.txt"));
    QCOMPARE(paths(list), QStringList({"NOTES.txt", "notes.txt"}));
}

void TestRecentFiles::removeMovesTheRestUp()
{
    RecentFileList list;
    for (const char *name : {"a", "b", "c", "d"})
        list.add(path(name));
    list.remove(path("c"));
    QCOMPARE(paths(list), QStringList({"d", "b", "a"}));
    // A slot past the end gives an empty string.
    QCOMPARE(list.path(3), QString());
    list.remove(path("c")); // no longer listed
    QCOMPARE(paths(list), QStringList({"d", "b", "a"}));
}

void TestRecentFiles::displayName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("in the current folder") << "/home/ann/notes.txt" << "/home/ann" << "notes.txt";
    QTest::newRow("short path") << "/home/ann/notes.txt" << "/tmp" << "/home/ann/notes.txt";
    // This path has exactly 30 characters, the longest that is still shown whole.
    QTest::newRow("exactly 30 characters") << "/home/ann/letters/2002/abc.txt" << "/tmp" << "/home/ann/letters/2002/abc.txt";
    // The full path has 32 characters. "/home/.../2002/notes.txt" has 24, and putting "/letters"
    // back would make it 32 again.
    QTest::newRow("long path loses folders from the front") << "/home/ann/letters/2002/notes.txt" << "/tmp" << "/home/.../2002/notes.txt";
    // The shown text has 29 characters; one more folder, "/f", would make 31.
    QTest::newRow("keeps as many folders as fit") << "/home/a/b/c/d/e/f/g/h/i/j/k/notes.txt" << "/tmp" << "/home/.../g/h/i/j/k/notes.txt";
    QTest::newRow("long name alone") << "/home/ann/a-very-long-file-name-of-thirty-one.txt" << "/tmp" << "a-very-long-file-name-of-thirty-one.txt";
    // The name has 25 characters and "/home/.../" before it would make 35, so the name stands
    // alone.
    QTest::newRow("name that leaves no room for the volume") << "/home/ann/letters/name-of-twenty-five-c.txt" << "/tmp" << "name-of-twenty-five-c.txt";
    QTest::newRow("file in the root folder") << "/a-file-in-the-root-folder-long.txt" << "/tmp" << "a-file-in-the-root-folder-long.txt";
    // The list does not double the '&' as a menu text would need.
    QTest::newRow("ampersand stays as it is") << "/home/ann/R&D.txt" << "/tmp" << "/home/ann/R&D.txt";
    // clang-format on
}

void TestRecentFiles::displayName()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    RecentFileList list;
    list.add(path);
    QCOMPARE(list.displayName(0, folder), shown);
    // The file name itself is never cut, so a bare name is the one case where more than 30
    // characters may be shown.
    QVERIFY(shown.size() <= 30 || shown == QFileInfo(path).fileName());
}

void TestRecentFiles::storedSection()
{
    const QString file = path("settings.ini");
    {
        // The inner block ends the life of this object, which writes its values to the file before
        // the next one opens it.
        QSettings settings(file, QSettings::IniFormat);
        // This fourth entry is left from an earlier, longer list. Writing three files must remove
        // it, or it would come back at the next read.
        settings.setValue("Recent File List/File4", "/old/fourth.txt");
        settings.setValue("Other/Key", "kept");
    }
    RecentFileList list;
    for (const char *name : {"a", "b", "c"})
        list.add(path(name));
    {
        QSettings settings(file, QSettings::IniFormat);
        list.write(settings);
    }
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup("Recent File List");
    QCOMPARE(settings.childKeys(), QStringList({"File1", "File2", "File3"}));
    // File1 is the newest, the same order as the slots.
    QCOMPARE(settings.value("File1").toString(), path("c"));
    QCOMPARE(settings.value("File3").toString(), path("a"));
    settings.endGroup();
    QCOMPARE(settings.value("Other/Key").toString(), QString("kept"));
}

void TestRecentFiles::readSkipsEmptySlots()
{
    const QString file = path("settings.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("Recent File List/File1", "/x/one.txt");
        settings.setValue("Recent File List/File3", "/x/three.txt");
    }
    QSettings settings(file, QSettings::IniFormat);
    RecentFileList list;
    list.read(settings);
    // File2 is missing, so File3 moves up into slot 1 and no gap remains.
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.path(0), QString("/x/one.txt"));
    QCOMPARE(list.path(1), QString("/x/three.txt"));
}

// A damaged settings file must not make the File menu crawl.
void TestRecentFiles::readDropsWhatCannotBeAPath()
{
    const QString file = path("settings.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        // 5 << 20 is 5242880 characters, far beyond the 4096 that Linux allows for a path.
        settings.setValue("Recent File List/File1", "/x/" + QString(5 << 20, 'n'));
        settings.setValue("Recent File List/File2", "/x/two.txt");
    }
    QSettings settings(file, QSettings::IniFormat);
    RecentFileList list;
    list.read(settings);
    // The entry is left out, not cut short, and File2 takes slot 0.
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.path(0), QString("/x/two.txt"));
}

// ".." after a link is the folder beside the link's target; the list keeps that folder.
void TestRecentFiles::folderIsResolvedByTheSystem()
{
    QVERIFY(QDir(m_dir->path()).mkpath("deep/sub"));
    QVERIFY(QFile::link(path("deep/sub"), path("lnk")));
    writeFile(path("deep/a.txt"), "a");
    QVERIFY(QFile::link(path("deep/a.txt"), path("deep/link.txt")));
    QDir::setCurrent(m_dir->path());
    RecentFileList list;
    // "lnk" leads to deep/sub, so "lnk/.." is deep and the file is deep/a.txt. Striking out
    // "lnk/.." as mere text would give a.txt in the current folder, which does not exist.
    list.add("lnk/../a.txt");
    QCOMPARE(list.path(0), path("deep/a.txt"));
    list.add("lnk/../link.txt"); // the same file; the name of the link stays
    QCOMPARE(list.path(0), path("deep/link.txt"));
    // Both names lead to deep/a.txt, so the second replaces the first. Only the folder is resolved
    // in the stored path; the last name stays as given.
    QCOMPARE(list.count(), 1);
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
