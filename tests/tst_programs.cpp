/*
 * Runs two built programs as child processes and compares their exit codes and output bytes with
 * tables of expected results. Each test function has a companion ending in _data that fills the
 * table, and Qt Test calls the function once per row. The tests start their programs through
 * run(), which builds a controlled environment from the row's variables and returns the exit code
 * with both streams. The locales made in initTestCase() lie in a temporary folder that run()
 * points the child to, so that step has to come before the character set rows.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Both paths come from the build as string literals, which QStringLiteral requires.
const QString vorbalin = QStringLiteral(VORBALIN_PATH);
const QString tool = QStringLiteral(VORBALIN_LIST_PATH);
// What decides a program's language and character set; each run has only those it names.
const QStringList localeVariables = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"};

struct Run
{
    // A test that expects 0 or 1 therefore fails on a crash or a timeout without a check of its
    // own.
    int exitCode; // -1 when the program did not end normally
    QByteArray out;
    QByteArray err;
};

} // namespace

// Both programs' command lines as a shell runs them: the language and the character set the
// locale asks for, a standard output that takes nothing, and the desktop program without a
// display.
class TestPrograms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void languages_data();
    void languages();
    void characterSets_data();
    void characterSets();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
    void noDisplay_data();
    void noDisplay();

private:
    // The variables are NAME=value strings. The shell text is pasted into a command line as
    // syntax, so it may hold redirections such as ">&-".
    Run run(const QString &program, const QStringList &arguments, const QStringList &variables,
            const QString &shell = {});

    // Removed with the test object, so files that one run leaves here are still there for the
    // next.
    QTemporaryDir m_home; // the programs' settings, state and runtime folders
    QTemporaryDir m_locales;
    bool m_haveLocales = false;
};

void TestPrograms::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_locales.isValid());
    // Locales of other character sets, made here: a machine seldom has them installed.
    const QString localedef = QStandardPaths::findExecutable("localedef");
    // An empty path stops the && below before anything is executed. One failed locale also clears
    // the flag for good, so true means that both were made.
    m_haveLocales = !localedef.isEmpty();
    // The folder names, such as ru_RU.KOI8-R, must match the LANG values in characterSets_data(),
    // since the C library looks a locale up by its name under LOCPATH.
    for (const char *charset : {"KOI8-R", "CP1251"}) {
        m_haveLocales =
            m_haveLocales &&
            QProcess::execute(localedef, {"-i", "ru_RU", "-f", charset,
                                          m_locales.filePath(QString("ru_RU.") + charset)}) == 0;
    }
}

// The program with the named variables alone for its locale, no display, and its folders
// in the test's own; through sh when a redirection is given.
Run TestPrograms::run(const QString &program, const QStringList &arguments,
                      const QStringList &variables, const QString &shell)
{
    // Starting from the system's environment keeps PATH, by which sh is found.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform such as "offscreen" inherited from the caller would let the desktop program start
    // without a display, and noDisplay() would then wait for an end that does not come.
    for (const QString &name :
         localeVariables + QStringList{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(name, m_home.path());
    environment.insert("LOCPATH", m_locales.path());
    // Applied last, so a row can put back what was removed above, as DISPLAY=:9999 does. The split
    // is at the first '=': "LANG=ru_RU.UTF-8" gives LANG and ru_RU.UTF-8, and a later '=' would
    // stay in the value.
    for (const QString &variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    // After -c and its script, sh takes the next argument as $0 and the rest as $@, so the program
    // and its arguments pass through quoted and unsplit. With exec the program replaces the shell,
    // and the exit status is its own.
    if (shell.isEmpty())
        process.start(program, arguments);
    else
        process.start("sh", QStringList{"-c", "exec \"$0\" \"$@\" " + shell, program} + arguments);
    // Also false when the program could not be started. A child still running after 30 seconds is
    // killed when the QProcess is destroyed.
    if (!process.waitForFinished(30000))
        return {-1, {}, {}};
    // exitCode() means something only after a normal exit, hence the check first.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Values go into a row in the order of the columns. The rows follow the C library's precedence:
// LC_ALL, then LC_MESSAGES, then LANG, with LANGUAGE consulted only when the locale so found is
// not C or POSIX.
void TestPrograms::languages_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("russian");
    // clang-format off
    QTest::newRow("a Russian user") << QStringList{"LANG=ru_RU.UTF-8"} << true;
    QTest::newRow("the C locale") << QStringList{"LANG=C"} << false;
    QTest::newRow("nothing set") << QStringList{} << false;
    QTest::newRow("the language alone") << QStringList{"LANG=ru"} << true;
    QTest::newRow("another country") << QStringList{"LANG=ru_UA.UTF-8"} << true;
    QTest::newRow("a modifier") << QStringList{"LANG=ru_RU@latin"} << true;
    QTest::newRow("a language without translation") << QStringList{"LANG=de_DE.UTF-8"} << false;
    QTest::newRow("LC_ALL=C over LANG") << QStringList{"LC_ALL=C", "LANG=ru_RU.UTF-8"} << false;
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{"LC_MESSAGES=ru_RU.UTF-8", "LANG=C"} << true;
    QTest::newRow("LC_MESSAGES=C over LANG") << QStringList{"LC_MESSAGES=C", "LANG=ru_RU.UTF-8"} << false;
    QTest::newRow("LC_CTYPE says nothing of messages") << QStringList{"LC_CTYPE=ru_RU.UTF-8"} << false;
    QTest::newRow("LANGUAGE under a locale") << QStringList{"LANGUAGE=ru", "LANG=de_DE.UTF-8"} << true;
    // LANGUAGE is a list parted by colons: de has no translation, so the search goes on to ru_RU.
    QTest::newRow("LANGUAGE's first one there is") << QStringList{"LANGUAGE=de:ru_RU", "LANG=de_DE.UTF-8"} << true;
    // English counts as found although no translation is needed for it; the search must not fall
    // through to the Russian locale.
    QTest::newRow("LANGUAGE over the locale") << QStringList{"LANGUAGE=en", "LANG=ru_RU.UTF-8"} << false;
    QTest::newRow("LANGUAGE under LANG=C") << QStringList{"LANGUAGE=ru", "LANG=C"} << false;
    QTest::newRow("LANGUAGE under LANG=POSIX") << QStringList{"LANGUAGE=ru", "LANG=POSIX"} << false;
    // LC_ALL=C decides the locale before LANG is looked at, so LANGUAGE is ignored here despite
    // the Russian LANG.
    QTest::newRow("LANGUAGE under LC_ALL=C") << QStringList{"LANGUAGE=ru", "LC_ALL=C", "LANG=ru_RU.UTF-8"} << false;
    QTest::newRow("LANGUAGE under LC_MESSAGES=C") << QStringList{"LANGUAGE=ru", "LC_MESSAGES=C", "LANG=ru_RU.UTF-8"} << false;
    // clang-format on
}

// The language, the C library's way: both programs speak the same one.
void TestPrograms::languages()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, russian);
    const QByteArray usage = russian ? "использование: " : "usage: ";
    for (const QString &program : {vorbalin, tool}) {
        const Run result = run(program, {"--help"}, variables);
        // The name is the last part of the path, so a path ending in /vorbalin-list expects
        // "usage: vorbalin-list [" in English.
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.startsWith(usage + program.section('/', -1).toUtf8() + " ["),
                 result.out.left(80).constData());
    }
}

void TestPrograms::characterSets_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QByteArray>("line"); // of what it wrote, on either stream
    const QStringList koi8 = {"LANG=ru_RU.KOI8-R"};
    const QStringList cp1251 = {"LANG=ru_RU.CP1251"};
    // Language and character set are asked for separately: LC_MESSAGES gives Russian, while LANG,
    // with LC_CTYPE unset, gives the character set.
    const QStringList utf8 = {"LANG=C.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"};
    const QStringList plain = {"LANG=C", "LC_MESSAGES=ru_RU.UTF-8"};
    // clang-format off
    QTest::newRow("the tool in KOI8-R") << tool << koi8 << QByteArray("vorbalin-list: \xCE\xC5\xC9\xDA\xD7\xC5\xD3\xD4\xCE\xD9\xCA \xD0\xC1\xD2\xC1\xCD\xC5\xD4\xD2 -y");
    QTest::newRow("the tool in Windows-1251") << tool << cp1251 << QByteArray("vorbalin-list: \xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xFB\xE9 \xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0 -y");
    QTest::newRow("the tool in UTF-8") << tool << utf8 << QByteArray("vorbalin-list: неизвестный параметр -y");
    // The C locale names no character set with Cyrillic, yet the text is expected as UTF-8, not as
    // question marks.
    QTest::newRow("the tool in C") << tool << plain << QByteArray("vorbalin-list: неизвестный параметр -y");
    // Each guillemet becomes a single '?', and the Cyrillic around it is still converted.
    QTest::newRow("guillemets KOI8-R lacks") << tool << koi8 << QByteArray("\xCB\xC1\xCB ?\xF0\xCF\xD3\xD4\xD2\xCF\xC9\xD4\xD8 \xD3\xD0\xC9\xD3\xCF\xCB? \xD0\xCF \xD2\xC1\xDA\xD5");
    QTest::newRow("guillemets Windows-1251 has") << tool << cp1251 << QByteArray("\xEA\xE0\xEA \xAB\xCF\xEE\xF1\xF2\xF0\xEE\xE8\xF2\xFC \xF1\xEF\xE8\xF1\xEE\xEA\xBB \xEF\xEE \xF0\xE0\xE7\xF3");
    QTest::newRow("vorbalin in KOI8-R") << vorbalin << koi8 << QByteArray("\xC9\xD3\xD0\xCF\xCC\xD8\xDA\xCF\xD7\xC1\xCE\xC9\xC5: vorbalin [\xE6\xE1\xEA\xEC]");
    QTest::newRow("vorbalin in Windows-1251") << vorbalin << cp1251 << QByteArray("\xE8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xED\xE8\xE5: vorbalin [\xD4\xC0\xC9\xCB]");
    QTest::newRow("vorbalin in UTF-8") << vorbalin << utf8 << QByteArray("использование: vorbalin [ФАЙЛ]");
    // clang-format on
}

// Messages and help in the character set of the locale, '?' for what it lacks.
void TestPrograms::characterSets()
{
    QFETCH(QString, program);
    QFETCH(QStringList, variables);
    QFETCH(QByteArray, line);
    // One flag serves the whole table, so the UTF-8 and C rows are skipped too.
    if (!m_haveLocales)
        QSKIP("localedef cannot make the locales of other character sets here");
    // The tool's help, and its message for an unknown option; vorbalin's help.
    const Run help = run(program, {"--help"}, variables);
    const Run wrong = run(program, {"-y"}, variables);
    // Both streams are joined because a row may look for a line of the help or of the error
    // message.
    const QByteArray written = help.out + help.err + (program == tool ? wrong.err : QByteArray());
    // Shown in hex, since bytes of another character set would be unreadable in a UTF-8 log.
    QVERIFY2(written.contains(line), written.left(200).toHex(' ').constData());
}

void TestPrograms::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QByteArray>("err");
    // A write to /dev/full fails with "no space left", and ">&-" starts the program with
    // descriptor 1 closed, which gives the other reason.
    const QByteArray full = ": standard output: No space left on device\n";
    const QByteArray closed = ": standard output: Bad file descriptor\n";
    // clang-format off
    QTest::newRow("vorbalin --help, full") << vorbalin << "--help" << ">/dev/full" << QStringList() << "vorbalin" + full;
    QTest::newRow("vorbalin --version, full") << vorbalin << "--version" << ">/dev/full" << QStringList() << "vorbalin" + full;
    QTest::newRow("vorbalin --help, closed") << vorbalin << "--help" << ">&-" << QStringList() << "vorbalin" + closed;
    // Only the program's own words are translated; the system's reason is expected in English.
    QTest::newRow("vorbalin --version, in Russian") << vorbalin << "--version" << ">/dev/full" << QStringList{"LANG=ru_RU.UTF-8"} << QByteArray("vorbalin: стандартный вывод: No space left on device\n");
    QTest::newRow("the tool's --help, full") << tool << "--help" << ">/dev/full" << QStringList() << "vorbalin-list" + full;
    QTest::newRow("the tool's --version, full") << tool << "--version" << ">/dev/full" << QStringList() << "vorbalin-list" + full;
    QTest::newRow("the tool's -h, closed") << tool << "-h" << ">&-" << QStringList() << "vorbalin-list" + closed;
    QTest::newRow("the tool's --version, in Russian") << tool << "--version" << ">/dev/full" << QStringList{"LANG=ru_RU.UTF-8"} << QByteArray("vorbalin-list: стандартный вывод: No space left on device\n");
    // clang-format on
}

// As coreutils' close_stdout: the help that did not arrive is said, with status 1.
void TestPrograms::outputThatCannotBeWritten()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, redirection);
    QFETCH(QStringList, variables);
    QFETCH(QByteArray, err);
    const Run result = run(program, {option}, variables, redirection);
    // An exact match, so any further line on standard error fails the row. It comes before the
    // exit code because the first failed comparison ends the row, and the text tells more.
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, 1);
}

void TestPrograms::noDisplay_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("err");
    const QByteArray english = "vorbalin: cannot open the display\n";
    // clang-format off
    QTest::newRow("none at all") << QStringList() << QStringList() << english;
    QTest::newRow("none, with a file") << QStringList() << QStringList{"notes.txt"} << english;
    // A display that is named but cannot be reached must end the same way as none.
    QTest::newRow("one that is not there") << QStringList{"DISPLAY=:9999"} << QStringList() << english;
    QTest::newRow("in Russian") << QStringList{"LANG=ru_RU.UTF-8"} << QStringList() << QByteArray("vorbalin: не удаётся открыть дисплей\n");
    // clang-format on
}

// One line and status 1, not Qt's abort with a core dump.
void TestPrograms::noDisplay()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    const Run result = run(vorbalin, arguments, variables);
    QCOMPARE(result.err, err);
    // An abort would arrive here as -1, since run() reports a signal that way.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
}

// Creates a QCoreApplication, so the test itself runs without a display.
QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
