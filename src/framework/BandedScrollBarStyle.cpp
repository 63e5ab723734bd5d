#include "BandedScrollBarStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionComplex>
#include <QWidget>

#include <algorithm>

BandedScrollBarStyle::BandedScrollBarStyle(const QString &baseStyleKey) : QProxyStyle(baseStyleKey)
{
}

// Each band is drawn whole into an image of its own size, on what the bar's background
// fills it with, and the image put in its place: a clip would not do, for a style may set
// clips of its own (Fusion's groove does). At scales other than 1 and 2 the bands were not
// the same pixels as the whole (a band ends within a device row at 1.5; at 3 Fusion's
// border line came out otherwise), so the bar is drawn whole there.
void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const QRect whole = option->rect;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const int rows = std::max(1, int(bandRows / ratio));
    if (control != CC_ScrollBar || (ratio != 1 && ratio != 2) || whole.height() <= rows) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QImage band(QSize(whole.width(), rows) * ratio, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    const QBrush beneath = widget != nullptr ? widget->palette().brush(widget->backgroundRole())
                                             : option->palette.window();
    for (int top = whole.top(); top <= whole.bottom(); top += rows) {
        {
            QPainter bandPainter(&band);
            bandPainter.translate(-whole.left(), -top);
            bandPainter.fillRect(QRect(whole.left(), top, whole.width(), rows), beneath);
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        }
        const QRect target(whole.left(), top, whole.width(),
                           std::min(rows, whole.bottom() - top + 1));
        painter->drawImage(target, band, QRectF(QPointF(), QSizeF(target.size()) * ratio));
    }
}
