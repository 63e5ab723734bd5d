/*
 * Points Qt's user-scope native settings at a folder of the program's state, at most once per run.
 */
#include "DialogHistory.h"

#include "FileName.h"
#include "StateFolder.h"

#include <QSettings>

namespace DialogHistory {

void keepApart()
{
    static bool kept = false;
    if (kept)
        return;
    auto made = StateFolder::made("dialogs");
    if (const std::string *folder = std::get_if<std::string>(&made)) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           FileName::fromNative(QByteArray::fromStdString(*folder)));
        // Set only on success, so after a failure the next dialog tries again.
        kept = true;
    }
}

} // namespace DialogHistory
