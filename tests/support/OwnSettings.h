#pragma once

#include <QTemporaryDir>

// The user's settings in a folder of the test's own. QSettings fixes its paths when first
// used, so this is made before the application object.
class OwnSettings
{
public:
    OwnSettings() { qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit()); }

    QString file(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};
