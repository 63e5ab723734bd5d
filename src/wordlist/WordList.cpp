/*
 * Keeps code-page strings in CodePage::compare order and shows them to Qt views as a flat model.
 * Single words and batches pass the same test, findPrefix, which turns away a word that an entry
 * already begins with; insert and insertSorted then place what is left without testing again. The
 * binary searches rest on that order, so each change to the entries here has to keep it.
 */
#include "WordList.h"

#include "CodePage.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <set>

namespace {

bool sortsBefore(const std::string &entry, std::string_view text)
{
    return CodePage::compare(entry, text) < 0;
}

} // namespace

WordList::WordList(QObject *parent) : QAbstractListModel(parent) {}

QItemSelectionModel *WordList::selectionModel()
{
    if (!m_selection)
        m_selection = new QItemSelectionModel(this, this);
    return m_selection;
}

int WordList::findPrefix(int start, std::string_view text) const
{
    // The entries that begin with text stand together, right where text would go.
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), text, sortsBefore);
    const auto last = std::partition_point(first, m_entries.end(), [text](const std::string &e) {
        return CodePage::startsWith(e, text);
    });
    if (first == last)
        return -1;
    const int begin = int(first - m_entries.begin());
    const int end = int(last - m_entries.begin());
    const int next = start >= 0 && start < count() ? start + 1 : 0;
    // Steps through the matches and wraps round: with matches in rows 4 to 6, start 5 gives 6,
    // while start 6 and start -1 both give 4.
    return next >= begin && next < end ? next : begin;
}

int WordList::insert(std::string entry)
{
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry,
                                        [](const std::string &text, const std::string &e) {
                                            return CodePage::compare(text, e) < 0;
                                        });
    // Taken first, since beginInsertRows must name the row before m_entries changes, and the
    // insertion invalidates place.
    const int row = int(place - m_entries.begin());
    beginInsertRows({}, row, row);
    m_entries.insert(place, std::move(entry));
    endInsertRows();
    return row;
}

void WordList::remove(int index)
{
    // This also absorbs the -1 that selected() returns when nothing is selected.
    if (index < 0 || index >= count())
        return;
    beginRemoveRows({}, index, index);
    m_entries.erase(m_entries.begin() + index);
    endRemoveRows();
}

int WordList::selected() const
{
    if (!m_selection)
        return -1;
    const QModelIndexList rows = m_selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void WordList::select(int index)
{
    if (index < 0 || index >= count()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(this->index(index), QItemSelectionModel::ClearAndSelect);
}

void WordList::AddWord(std::string_view word)
{
    // With "house" in the list, "ho" and "house" are refused, but "houses" goes in.
    if (!word.empty() && findPrefix(-1, word) < 0)
        insert(std::string(word));
}

// The entries must come sorted by CodePage::compare; none is tested as a prefix here.
void WordList::insertSorted(std::vector<std::string> sorted)
{
    if (sorted.empty())
        return;
    emit layoutAboutToBeChanged();
    if (m_entries.empty()) { // nothing to merge with: the new entries are the list
        m_entries.swap(sorted);
        emit layoutChanged();
        return;
    }
    std::vector<std::string> merged;
    merged.reserve(m_entries.size() + sorted.size());
    std::vector<int> newRow(m_entries.size());
    auto added = sorted.begin();
    for (size_t old = 0; old < m_entries.size(); ++old) {
        // Strictly less, so an old entry stays ahead of an equal new one. Old b, d merged with new
        // a, c makes newRow 1, 3.
        for (; added != sorted.end() && CodePage::compare(*added, m_entries[old]) < 0; ++added)
            merged.push_back(std::move(*added));
        newRow[old] = int(merged.size());
        merged.push_back(std::move(m_entries[old]));
    }
    std::move(added, sorted.end(), std::back_inserter(merged));

    const QModelIndexList before = persistentIndexList();
    // Swapped before the new indexes are made: index() gives an invalid one for a row past
    // rowCount(), which until here counts the old entries.
    m_entries.swap(merged);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRow[size_t(index.row())]));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void WordList::addWords(const std::vector<std::string> &words)
{
    const auto before = [](const std::string &a, const std::string &b) {
        return CodePage::compare(a, b) < 0;
    };
    // Those let in so far: the words after them must not begin them either.
    std::set<std::string, decltype(before)> taken(before);
    for (const std::string &word : words) {
        if (word.empty() || findPrefix(-1, word) >= 0)
            continue;
        // Taken words that begin with this one sort from here on, so the first is enough to look
        // at. Order matters: "house" then "ho" keeps one, "ho" then "house" keeps both.
        const auto next = taken.lower_bound(word);
        if (next == taken.end() || !CodePage::startsWith(*next, word))
            taken.insert(word);
    }
    insertSorted(std::vector<std::string>(taken.begin(), taken.end()));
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
