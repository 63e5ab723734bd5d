#include "ProgramTranslation.h"

#include <QFileInfo>
#include <QStringList>
#include <QTranslator>

namespace ProgramTranslation {
namespace {

const QString fileStem = QStringLiteral("vorbalin_");

QStringList folders()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {program + QStringLiteral("/../share/vorbalin/translations"),
            QStringLiteral(VORBALIN_BUILD_TRANSLATIONS)};
}

} // namespace

std::string load(QTranslator &translator, const std::vector<std::string> &languages)
{
    for (const std::string &language : languages) {
        for (const QString &folder : folders()) {
            // "ru_RU" finds vorbalin_ru_RU.qm, else vorbalin_ru.qm.
            if (translator.load(fileStem + QString::fromStdString(language), folder))
                return QFileInfo(translator.filePath())
                    .completeBaseName()
                    .mid(fileStem.size())
                    .toStdString();
        }
    }
    return {};
}

} // namespace ProgramTranslation
