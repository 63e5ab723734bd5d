#include "Translations.h"

#include "ProgramTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {
namespace {

const QString qtFile = QStringLiteral("qtbase");
const QString separator = QStringLiteral("_");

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
    const bool found = ProgramTranslation::load(program, locale);
    if (found)
        QCoreApplication::installTranslator(&program);
    return found;
}

QString text(const QLocale &locale, const char *context, const char *source)
{
    QTranslator translator;
    if (ProgramTranslation::load(translator, locale)) {
        QString translated = translator.translate(context, source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}

} // namespace Translations
