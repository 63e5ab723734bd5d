/*
 * Places a toolbar's items left to right, wrapping at the right edge, or one below the other when
 * vertical. The item list and that flag are all its state: sizeHint measures the items unwrapped,
 * and setGeometry places them at their hinted sizes.
 */
#include "FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

FlowLayout::~FlowLayout()
{
    // Items still in the list belong to the layout; one removed by takeAt is the caller's to
    // delete.
    for (QLayoutItem *item : m_items)
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.push_back(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

void FlowLayout::setVertical(bool vertical)
{
    m_vertical = vertical;
    invalidate();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

QSize FlowLayout::sizeHint() const
{
    // All in one row, or in one column.
    QSize size;
    for (const QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        size = m_vertical ? QSize(qMax(size.width(), hint.width()), size.height() + hint.height())
                          : QSize(size.width() + hint.width(), qMax(size.height(), hint.height()));
    }
    return size;
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        // rect.right() + 1 is the first column outside. With 24-wide items in a width of 50, the
        // third would end at 72 and so wraps. The test on x keeps a row's first item in place
        // however wide it is, so no empty row arises.
        if ((m_vertical || x + hint.width() > rect.right() + 1) && x > rect.x()) {
            x = rect.x();
            y += rowHeight;
            rowHeight = 0;
        }
        item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width();
        rowHeight = qMax(rowHeight, hint.height());
    }
}
