/*
 * Gathers the lines of installed fortune files as Windows-1251 text and cuts or repeats them to an
 * exact byte count. Each language's text is read on its first request and kept for the process, so
 * later calls only copy from it. A folder with no readable file gives an empty text, which reaches
 * the caller unchanged.
 */
#include "RealText.h"

#include "CodePage.h"

#include <QDir>
#include <QFile>

namespace RealText {
namespace {

const QString fortunes = QStringLiteral("/usr/share/games/fortunes");

// The cookies of every file in the folder, each "%" line that parts them left out, as
// Windows-1251 (a character the code page lacks becomes "?").
std::string cookies(const QString &folder)
{
    std::string text;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.u8")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line == "%")
                continue;
            text += CodePage::fromUtf8(std::string_view(line.constData(), size_t(line.size())));
            text += "\r\n";
        }
    }
    return text;
}

std::string sized(const std::string &text, size_t bytes)
{
    // Appending an empty text would never lengthen the result, so the loop below would not end.
    // Otherwise a text of 10 bytes fills 25 as 10, 10 and 5.
    if (text.empty())
        return text;
    std::string out;
    out.reserve(bytes);
    while (out.size() < bytes)
        out.append(text, 0, std::min(text.size(), bytes - out.size()));
    return out;
}

} // namespace

std::string russian(size_t bytes)
{
    static const std::string text = cookies(fortunes + QStringLiteral("/ru"));
    return sized(text, bytes);
}

std::string missing(const char *package)
{
    return std::string("no real text: apt-get install ") + package;
}

std::string english(size_t bytes)
{
    static const std::string text = cookies(fortunes);
    return sized(text, bytes);
}

} // namespace RealText
