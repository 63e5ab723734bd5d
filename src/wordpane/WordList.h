#pragma once

#include "WordEntries.h"

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

class QItemSelectionModel;

// The sorted word list as the model the pane's list view shows: entries in the order of the
// code page without regard to case, and the one selected entry, which stays with its entry
// while others come and go.
class WordList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit WordList(QObject *parent = nullptr);

    int count() const { return int(m_entries.size()); }
    std::string_view entryText(int index) const { return m_entries[size_t(index)]; }
    const WordEntries &entries() const { return m_entries; }

    // As WordEntries::findPrefix.
    int findPrefix(int start, std::string_view text) const;
    // Puts the entry into its sorted place and gives that place.
    int insert(std::string_view entry);
    // An index that names no entry changes nothing.
    void remove(int index);

    int selected() const;
    // -1 selects nothing.
    void select(int index);
    // Made when first asked for: a list that no view shows needs none, and a selection
    // model is a good part of a short list's memory.
    QItemSelectionModel *selectionModel();

    // Adds the word unless an entry begins with it without regard to case.
    void AddWord(std::string_view word);
    // Puts sorted entries, none of them equal to an entry of the list, each into its
    // place, as one change of the model.
    void insertSorted(WordEntries sorted);
    // Offers a list's entries in its order, as AddWord would, and puts those it lets in into
    // the list as one change of the model.
    void addList(WordEntries sorted);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    WordEntries m_entries;
    QItemSelectionModel *m_selection = nullptr;
};
