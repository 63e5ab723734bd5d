#include "StringTable.h"

#include <QStringList>

#include <array>

namespace StringTable {
namespace {

struct Entry
{
    int id;
    const char *text;
};

const std::array<Entry, 4> strings = {{
    {IDR_MAINFRAME,
     "Tallowmark\n\nVorbal\nText Files (*.txt)\n.txt\nVorbal.Document\nVorbal Document"},
    {AFX_IDS_APP_TITLE, "Vorbalin"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {AFX_IDS_UNTITLED, "Untitled"},
}};

} // namespace

QString load(int id)
{
    for (const Entry &entry : strings) {
        if (entry.id == id)
            return QString::fromUtf8(entry.text);
    }
    return {};
}

QString templateField(TemplateField field)
{
    return load(IDR_MAINFRAME).split(QLatin1Char('\n')).value(int(field));
}

} // namespace StringTable
