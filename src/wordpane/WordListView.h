#pragma once

#include <QListView>

// The word list's view: a row for each entry, all of one height, placed by arithmetic.
// QListView visits every row on each change of its model, even with items of one size: a
// list of a million entries cost it 70 ms an Add or Remove, ten million 700 ms. Here a change
// costs what the rows in sight cost. It stays a QListView, so that the keys, the selection
// and the accessible list behave as they did; what places and paints the rows is its own.
class WordListView : public QListView
{
    Q_OBJECT

public:
    explicit WordListView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // No row is visited: updateGeometries() does all there is.
    void doItemsLayout() override;
    void setModel(QAbstractItemModel *model) override;

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;

private:
    int rows() const;
    int topRow() const;
    // Rows that fit whole in the viewport, at least one.
    int rowsInSight() const;
    // The row at a height in the viewport, past the last one or before the first as it falls.
    int rowAt(int y) const;
    QRect rowRect(int row) const;
    void paintEmptyFocus(QPainter &painter) const;

    int m_rowHeight = 1;
};
