/*
 * Puts a sorted store of entries behind Qt's model interface. Each change is wrapped in the
 * signals a model owes its views: a single entry comes or goes as a row, while many come as one
 * layout change that carries the persistent indexes over by entry. Callers reach the selection by
 * row number, through a selection model made on first use.
 */
#include "WordList.h"

#include "CodePageText.h"

#include <QItemSelectionModel>

WordList::WordList(QObject *parent) : QAbstractListModel(parent) {}

QItemSelectionModel *WordList::selectionModel()
{
    if (!m_selection)
        m_selection = new QItemSelectionModel(this, this);
    return m_selection;
}

int WordList::findPrefix(int start, std::string_view text) const
{
    return int(m_entries.findPrefix(start, text));
}

int WordList::insert(std::string_view entry)
{
    // Found first, because beginInsertRows must name the row while the list is still unchanged.
    const size_t place = m_entries.placeFor(entry);
    beginInsertRows({}, int(place), int(place));
    m_entries.insert(place, entry);
    endInsertRows();
    return int(place);
}

void WordList::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    beginRemoveRows({}, index, index);
    m_entries.remove(size_t(index));
    endRemoveRows();
}

int WordList::selected() const
{
    // Read directly, not through selectionModel(), so that asking does not create one.
    if (!m_selection)
        return -1;
    const QModelIndexList rows = m_selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void WordList::select(int index)
{
    if (index < 0 || index >= count()) {
        // Only the selection goes; the current index stays where it was.
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(this->index(index), QItemSelectionModel::ClearAndSelect);
}

void WordList::AddWord(std::string_view word)
{
    if (m_entries.admits(word))
        insert(word);
}

void WordList::insertSorted(WordEntries sorted)
{
    if (sorted.empty())
        return;
    // Made before the views hear of a change: should the memory run out, nothing changed.
    WordEntries merged = m_entries.mergedWith(std::move(sorted));
    emit layoutAboutToBeChanged();
    // Taken after the signal, since a receiver may make persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    std::swap(m_entries, merged);
    QModelIndexList after;
    after.reserve(before.size());
    // After the swap merged holds the old list, so an old row still gives its entry: with "b" at
    // row 0 and "a" added, row 0 becomes row 1.
    for (const QModelIndex &index : before) // entries differ: each has one place
        after.append(this->index(int(m_entries.lowerBound(merged[size_t(index.row())]))));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void WordList::addList(WordEntries sorted)
{
    // Thinned out in place, and gone as soon as it is merged: a list of millions is here
    // once, beside the merged list.
    WordEntries admitted = m_entries.admittedOf(std::move(sorted));
    insertSorted(std::move(admitted));
}

int WordList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant WordList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return {};
    return CodePage::toUnicode(entryText(index.row()));
}
