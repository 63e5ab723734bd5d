#pragma once

#include "FileError.h"

#include <QByteArrayView>

#include <optional>

// Writes a whole file so that it is complete or not there at all: the bytes go to a new
// file beside the target, which replaces the target only once every byte is written. On
// failure the old file is unchanged and nothing is left behind.
class SaveFileWriter
{
public:
    struct Failure
    {
        enum class Stage { Create, Write };
        Stage stage;
        FileError error;
    };

    static std::optional<Failure> write(const QString &fileName, QByteArrayView bytes);
};
