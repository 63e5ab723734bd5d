#include "PaneScrollBars.h"

#include "BandedScrollBarStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>

namespace {

// One for the application, made as its first pane is, of the style it runs in; it goes
// with the application, after the panes.
QStyle *bandedStyle()
{
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new BandedScrollBarStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

void applyTo(QScrollBar &bar)
{
    bar.setAutoFillBackground(true);
    bar.setStyle(bandedStyle());
}

} // namespace

void PaneScrollBars::apply(QAbstractScrollArea &area)
{
    applyTo(*area.verticalScrollBar());
    applyTo(*area.horizontalScrollBar());
}
