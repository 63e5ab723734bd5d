/*
 * Loads the program's translation first, and the language it was found in picks Qt's file, so Qt's
 * texts follow the program's. Installing uses two translators that outlive the call; looking up a
 * single text uses a translator of its own and installs nothing.
 */
#include "Translations.h"

#include "ProgramTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {
namespace {

const QString qtFile = QStringLiteral("qtbase_");

} // namespace

bool install(const std::vector<std::string> &languages)
{
    // They stay for as long as the program runs.
    static QTranslator qt;
    static QTranslator program;
    // Both come out first, so a repeated call that finds no language leaves the source texts
    // showing.
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&program);
    const std::string language = ProgramTranslation::load(program, languages);
    if (language.empty())
        return false;
    QCoreApplication::installTranslator(&program);
    if (qt.load(qtFile + QString::fromStdString(language),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    return true;
}

QString text(const std::vector<std::string> &languages, const char *context, const char *source)
{
    QTranslator translator;
    if (!ProgramTranslation::load(translator, languages).empty()) {
        QString translated = translator.translate(context, source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}

} // namespace Translations
