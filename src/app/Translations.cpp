#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace Translations {
namespace {

const QString programFile = QStringLiteral("vorbalin");
const QString qtFile = QStringLiteral("qtbase");
const QString separator = QStringLiteral("_");

// Where the program's translations are: beside the installed program, else in the build.
QStringList folders()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {program + QStringLiteral("/../share/vorbalin/translations"),
            QStringLiteral(VORBALIN_BUILD_TRANSLATIONS)};
}

bool loadProgram(QTranslator &translator, const QLocale &locale)
{
    for (const QString &folder : folders()) {
        if (translator.load(locale, programFile, separator, folder))
            return true;
    }
    return false;
}

} // namespace

bool install(const QLocale &locale)
{
    // They stay for as long as the program runs.
    static QTranslator qt;
    static QTranslator program;
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&program);
    if (qt.load(locale, qtFile, separator, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    const bool found = loadProgram(program, locale);
    if (found)
        QCoreApplication::installTranslator(&program);
    return found;
}

QString text(const QLocale &locale, const char *context, const char *source)
{
    QTranslator translator;
    if (loadProgram(translator, locale)) {
        const QString translated = translator.translate(context, source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}

} // namespace Translations
