#pragma once

#include "WordEntries.h"

#include <QByteArrayList>
#include <QMetaType>

#include <string>
#include <string_view>
#include <vector>

// Word-list entries in test tables, and in a form QCOMPARE can print when they differ.
using Entries = std::vector<std::string>;
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Entries)

inline QByteArrayList printable(const Entries &entries)
{
    QByteArrayList list;
    for (const std::string &entry : entries)
        list.append(QByteArray::fromStdString(entry));
    return list;
}

inline Entries entriesOf(const WordEntries &entries)
{
    return Entries(entries.begin(), entries.end());
}

// An entry offered by hand, as Add offers it: into its place if the list admits it.
inline void addWord(WordEntries &list, std::string_view word)
{
    if (list.admits(word))
        list.insert(list.placeFor(word), word);
}
