/*
 * A vertical scroll bar that skips the repaint for a new range or step when its slider's place and
 * its being at either end stay as last painted.
 */
#include "RowScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

RowScrollBar::RowScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

RowScrollBar::Look RowScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return Look{
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

void RowScrollBar::sliderChange(SliderChange change)
{
    const bool ofRange = change == SliderRangeChange || change == SliderStepsChange;
    if (ofRange && look() == m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void RowScrollBar::paintEvent(QPaintEvent *event)
{
    // Noted when painting, so that skipped changes still compare with what is shown.
    m_painted = look();
    QScrollBar::paintEvent(event);
}
