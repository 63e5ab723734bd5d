#pragma once

#include <QFileIconProvider>

// Icons and type names for the file dialogs, chosen by a file's name and kind alone. Qt's own
// provider reads the first bytes of each file to guess its type, on the window's thread:
// in /proc or beside a named pipe that read blocks the whole program.
class NameIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
