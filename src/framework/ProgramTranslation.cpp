#include "ProgramTranslation.h"

#include <QFileInfo>
#include <QStringList>
#include <QTranslator>

namespace ProgramTranslation {
namespace {

const QString fileStem = QStringLiteral("vorbalin");
const QString separator = QStringLiteral("_");

QStringList folders()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {program + QStringLiteral("/../share/vorbalin/translations"),
            QStringLiteral(VORBALIN_BUILD_TRANSLATIONS)};
}

} // namespace

bool load(QTranslator &translator, const QLocale &locale)
{
    for (const QString &folder : folders()) {
        if (translator.load(locale, fileStem, separator, folder))
            return true;
    }
    return false;
}

} // namespace ProgramTranslation
