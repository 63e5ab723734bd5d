#include "WordListView.h"

#include "PaneScrollBars.h"
#include "RowScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

WordListView::WordListView(QWidget *parent) : QListView(parent)
{
    setVerticalScrollBar(new RowScrollBar);
    setVerticalScrollMode(ScrollPerItem); // the scroll bar counts rows
    PaneScrollBars::apply(*this);
}

int WordListView::rows() const
{
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int WordListView::topRow() const
{
    return verticalScrollBar()->value();
}

int WordListView::rowsInSight() const
{
    return std::max(1, viewport()->height() / m_rowHeight);
}

int WordListView::rowAt(int y) const
{
    return topRow() + (y >= 0 ? y / m_rowHeight : -1 - (-1 - y) / m_rowHeight);
}

QRect WordListView::rowRect(int row) const
{
    return QRect(0, (row - topRow()) * m_rowHeight, viewport()->width(), m_rowHeight);
}

QRect WordListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex())
        return {};
    return rowRect(index.row());
}

QModelIndex WordListView::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    if (model() == nullptr || row < 0 || row >= rows() || point.x() < 0 ||
        point.x() >= viewport()->width())
        return {};
    return model()->index(row, modelColumn(), rootIndex());
}

void WordListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    updateGeometries(); // the rows may have come since the view last laid them out
    const int row = index.row();
    const int sight = rowsInSight();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + sight)
            top = row - sight + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - sight + 1;
        break;
    case PositionAtCenter:
        top = row - sight / 2;
        break;
    }
    verticalScrollBar()->setValue(top);
}

void WordListView::doItemsLayout()
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView, which visits every row
    QAbstractItemView::doItemsLayout();
}

void WordListView::setModel(QAbstractItemModel *model)
{
    if (this->model() != nullptr)
        disconnect(this->model(), &QAbstractItemModel::layoutChanged, this, nullptr);
    QListView::setModel(model);
    // QAbstractItemView lays the rows out on a timer after the list changes as a whole, and
    // the list would be painted twice: the rows, then the rows and the scroll bar again.
    if (model != nullptr)
        connect(model, &QAbstractItemModel::layoutChanged, this,
                &WordListView::executeDelayedItemsLayout);
}

void WordListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView, which visits every row
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void WordListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView, which visits every row
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    viewport()->update();
}

// The height of a row, from the first entry as the delegate sizes it (all rows are alike),
// and the rows the scroll bar counts. Cheap, and so done again whenever asked.
void WordListView::updateGeometries()
{
    m_rowHeight = std::max(1, fontMetrics().height());
    if (rows() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = model()->index(0, modelColumn(), rootIndex());
        m_rowHeight = std::max(1, itemDelegateForIndex(first)->sizeHint(option, first).height());
    }
    const int sight = rowsInSight();
    const int last = std::max(0, rows() - sight);
    verticalScrollBar()->setRange(0, last);
    // The scroll bar comes or goes once the program waits, and the rows would then be
    // painted once more beside it: the area is laid out at once instead.
    if ((last > 0) != verticalScrollBar()->isVisibleTo(this))
        setViewportMargins(viewportMargins());
    verticalScrollBar()->setPageStep(sight);
    verticalScrollBar()->setSingleStep(1);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView, which visits every row
    QAbstractItemView::updateGeometries();
}

void WordListView::resizeEvent(QResizeEvent *event)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView, which visits every row
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void WordListView::scrollContentsBy(int, int dy)
{
    viewport()->scroll(0, dy * m_rowHeight);
}

int WordListView::horizontalOffset() const
{
    return 0;
}

int WordListView::verticalOffset() const
{
    return topRow() * m_rowHeight;
}

QModelIndex WordListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, modelColumn(), rootIndex());
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= rowsInSight();
        break;
    case MovePageDown:
        row += rowsInSight();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    return model()->index(std::clamp(row, 0, count - 1), modelColumn(), rootIndex());
}

void WordListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags)
{
    const QRect rows = rect.normalized();
    const int first = std::max(0, rowAt(rows.top()));
    const int last = std::min(this->rows() - 1, rowAt(rows.bottom()));
    if (first > last) {
        selectionModel()->select(QItemSelection(), flags);
        return;
    }
    selectionModel()->select(QItemSelection(model()->index(first, modelColumn(), rootIndex()),
                                            model()->index(last, modelColumn(), rootIndex())),
                             flags);
}

QRegion WordListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const QRect sight = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        const QRect span = rowRect(range.top()).united(rowRect(range.bottom()));
        region += span.intersected(sight);
    }
    return region;
}

// The rows in sight, each as the delegate paints it, in the states QListView gives it.
void WordListView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const QModelIndex hover = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    const bool focus = hasFocus() && current.isValid();
    const QStyle::State base = option.state;
    const int first = std::max(0, rowAt(event->rect().top()));
    const int last = std::min(rows() - 1, rowAt(event->rect().bottom()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = rowRect(row);
        option.state = base;
        if (selectionModel() != nullptr && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        if (index == hover)
            option.state |= QStyle::State_MouseOver;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    if (hasFocus() && rows() == 0)
        paintEmptyFocus(painter);
}

// An empty list has no entry to mark: the focus stands where its first entry would, so that
// Tab into it shows where the keyboard went.
void WordListView::paintEmptyFocus(QPainter &painter) const
{
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.rect = rowRect(0);
    mark.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}

void WordListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    if (rows() == 0)
        viewport()->update(rowRect(0));
}

void WordListView::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    if (rows() == 0)
        viewport()->update(rowRect(0));
}
