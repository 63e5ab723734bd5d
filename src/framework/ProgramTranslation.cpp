#include "ProgramTranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace ProgramTranslation {
namespace {

const QString programFile = QStringLiteral("vorbalin_");
const QString qtFile = QStringLiteral("qtbase_");

QStringList folders()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {program + QStringLiteral("/../share/vorbalin/translations"),
            QStringLiteral(VORBALIN_BUILD_TRANSLATIONS)};
}

// The program's translation into the first language there is one for: that language, as
// its file names it ("ru" for "ru_RU"); empty where there is none.
QString load(QTranslator &translator, const std::vector<std::string> &languages)
{
    for (const std::string &language : languages) {
        for (const QString &folder : folders()) {
            // "ru_RU" finds vorbalin_ru_RU.qm, else vorbalin_ru.qm.
            if (translator.load(programFile + QString::fromStdString(language), folder))
                return QFileInfo(translator.filePath()).completeBaseName().mid(programFile.size());
        }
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
