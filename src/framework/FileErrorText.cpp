/*
 * Looks up the error's text in the "FileError" translation context and fills in the file's
 * readable name.
 */
#include "FileErrorText.h"

#include "FileName.h"

#include <QCoreApplication>

namespace FileErrorText {

QString message(const FileError &error)
{
    return QCoreApplication::translate("FileError", error.messageSource())
        .arg(FileName::display(error.path()));
}

} // namespace FileErrorText
