#pragma once

#include <QString>

#include <array>

class QSettings;

// The most recently used files, most recent first, as full paths.
class RecentFileList
{
public:
    static constexpr int slotCount = 4;

    // The files listed, from slot 0.
    int count() const;
    const QString &path(int slot) const { return m_paths[size_t(slot)]; }

    // Puts the file at the top; a file listed already moves up and takes the new name.
    void add(const QString &fileName);
    // Takes out the entry that reaches the file, if any; the entries after it move up.
    void remove(const QString &fileName);

    // The slot's name in the File menu: the file's name alone when it lies in folder,
    // otherwise its path, shortened to 30 characters where it is longer.
    QString displayName(int slot, const QString &folder) const;

    void read(QSettings &settings);
    // Writes the whole list anew: nothing remains of slotCount that are empty now.
    void write(QSettings &settings) const;

private:
    std::array<QString, slotCount> m_paths;
};
