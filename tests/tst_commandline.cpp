/*
 * Checks how a list of arguments turns into an action, a file name and a printer with its driver
 * and port. Rows in parse_data() pair the arguments with the expected results, and Qt Test runs
 * parse() once for each row. The lists leave out the program's own name, so their first entry is
 * already a switch or a file.
 */
#include "CommandLineInfo.h"

#include <QTest>

using Action = CommandLineInfo::Action;
// Test data travels in QVariant, so the enum must be a known meta type before addColumn and QFETCH
// can carry it.
Q_DECLARE_METATYPE(Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("printer"); // name, driver, port

    // Three empty entries and not an empty list, because parse() compares a list built from all
    // three fields.
    const QStringList none{"", "", ""};
    // clang-format off
    QTest::newRow("nothing") << QStringList{} << Action::NewFile << "" << none;
    QTest::newRow("a file") << QStringList{"notes.txt"} << Action::OpenFile << "notes.txt" << none;
    QTest::newRow("two files: the first counts") << QStringList{"a.txt", "b.txt"} << Action::OpenFile << "a.txt" << none;
    QTest::newRow("/p") << QStringList{"/p", "notes.txt"} << Action::Print << "notes.txt" << none;
    QTest::newRow("-p") << QStringList{"-p", "notes.txt"} << Action::Print << "notes.txt" << none;
    QTest::newRow("/p after the file") << QStringList{"notes.txt", "/p"} << Action::Print << "notes.txt" << none;
    QTest::newRow("/P is no print switch") << QStringList{"/P", "notes.txt"} << Action::OpenFile << "notes.txt" << none;
    QTest::newRow("/p without a file") << QStringList{"/p"} << Action::Print << "" << none;
    QTest::newRow("/pt with printer, driver and port") << QStringList{"/pt", "notes.txt", "Office Printer", "winspool", "LPT1:"} << Action::PrintTo << "notes.txt" << QStringList{"Office Printer", "winspool", "LPT1:"};
    QTest::newRow("/pt with a printer only") << QStringList{"/pt", "notes.txt", "Office"} << Action::PrintTo << "notes.txt" << QStringList{"Office", "", ""};
    // Place matters here: notes.txt is already the file, so Office, the first name after /pt, is
    // the printer, and other.txt is dropped.
    QTest::newRow("names before /pt are no printer") << QStringList{"notes.txt", "other.txt", "/pt", "Office"} << Action::PrintTo << "notes.txt" << QStringList{"Office", "", ""};
    QTest::newRow("printer names without /pt are ignored") << QStringList{"/p", "notes.txt", "Office"} << Action::Print << "notes.txt" << none;
    QTest::newRow("a full path is a file, not a switch") << QStringList{"/p", "/home/ann/notes.txt"} << Action::Print << "/home/ann/notes.txt" << none;
    QTest::newRow("a file in the root folder is a file") << QStringList{"/tmp"} << Action::OpenFile << "/tmp" << none;
    QTest::newRow("other switches are ignored") << QStringList{"/dde", "-Embedding", "/Automation", "notes.txt"} << Action::OpenFile << "notes.txt" << none;
    // clang-format on
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, fileName);
    QFETCH(QStringList, printer);
    const CommandLineInfo info = CommandLineInfo::parse(arguments);
    QCOMPARE(info.action, action);
    QCOMPARE(info.fileName, fileName);
    QCOMPARE(QStringList({info.printer, info.driver, info.port}), printer);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
