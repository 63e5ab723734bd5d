/*
 * Sorts entries into drive, folder or file for their icon, and describes a file's type from its
 * name.
 */
#include "NameIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

QIcon NameIconProvider::icon(const QFileInfo &info) const
{
    // The root is a folder too, so it must be tested first.
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString NameIconProvider::type(const QFileInfo &info) const
{
    if (info.isDir())
        return QFileIconProvider::type(info); // "Folder", or "Drive" for the root
    // A name that matches no type gets the generic binary one.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(info.fileName());
    return types.isEmpty() ? QMimeDatabase()
                                 .mimeTypeForName(QStringLiteral("application/octet-stream"))
                                 .comment()
                           : types.constFirst().comment();
}
