#pragma once

#include "FileError.h"

#include <QString>

// A file error as the program's windows tell it: the message in the user's language, with
// the file's name for people to read.
namespace FileErrorText {

QString message(const FileError &error);

} // namespace FileErrorText
