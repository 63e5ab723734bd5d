#include "ProgramTranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace ProgramTranslation {
namespace {

const QString programFile = QStringLiteral("vorbalin_");
const QString qtFile = QStringLiteral("qtbase_");

// Beside the program, as installed under any prefix; the build lays its programs and
// translations out alike. Nothing else is read: a folder of the machine the program was
// built on could be anyone's on this one.
QString folder()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return program + QStringLiteral("/../share/vorbalin/translations");
}

// The program's translation into the first language there is one for: that language, as
// its file names it ("ru" for "ru_RU"); empty where there is none.
QString load(QTranslator &translator, const std::vector<std::string> &languages)
{
    for (const std::string &language : languages) {
        // "ru_RU" finds vorbalin_ru_RU.qm, else vorbalin_ru.qm.
        if (translator.load(programFile + QString::fromStdString(language), folder()))
            return QFileInfo(translator.filePath()).completeBaseName().mid(programFile.size());
    }
    return {};
}

} // namespace

bool install(const std::vector<std::string> &languages)
{
    // They stay for as long as the program runs.
    static QTranslator qt;
    static QTranslator program;
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&program);
    const QString language = load(program, languages);
    if (language.isEmpty())
        return false;
    QCoreApplication::installTranslator(&program);
    if (qt.load(qtFile + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    return true;
}

} // namespace ProgramTranslation
