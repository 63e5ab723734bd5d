/*
 * Makes both scroll bars of an area fill their own background before painting.
 */
#include "OpaqueScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

void OpaqueScrollBars::apply(QAbstractScrollArea &area)
{
    area.verticalScrollBar()->setAutoFillBackground(true);
    area.horizontalScrollBar()->setAutoFillBackground(true);
}
