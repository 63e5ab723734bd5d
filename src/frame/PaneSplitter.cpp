/*
 * Remembers the width wanted for the first pane, from the constructor or the last drag, and
 * applies it again at each resize, so a pane squeezed by a narrow window regains its width.
 */
#include "PaneSplitter.h"

#include <QResizeEvent>

namespace {

constexpr int dividerWidth = 7;

} // namespace

PaneSplitter::PaneSplitter(int wantedWidth, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), m_wantedWidth(wantedWidth)
{
    setHandleWidth(dividerWidth);
    setChildrenCollapsible(true);
    setOpaqueResize(false); // a bar follows the pointer; the panes move once it is let go
    connect(this, &QSplitter::splitterMoved, this, [this](int position) {
        m_wantedWidth = qMax(0, position);
        lay();
    });
}

void PaneSplitter::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    lay();
}

void PaneSplitter::lay()
{
    if (count() != 2)
        return;
    const int room = qMax(0, width() - handleWidth());
    // With 200 wanted and a splitter 150 wide, room is 143: the panes get 143 and 0.
    const int first = qMin(m_wantedWidth, room);
    setSizes({first, room - first});
}
