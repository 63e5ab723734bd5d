#pragma once

#include <QProxyStyle>

// The application's style, but for a scroll bar taller than a band at a scale of 1 or 2:
// it is drawn a band of rows at a time, so that no fill of the bar reaches the size at which
// Qt's raster engine splits it.
//
// Qt 6.4 hands a fill of 96 device rows or more to the global thread pool in pieces and
// waits for them. For a scroll bar's groove and borders the hand-over costs far more than
// the fill: a Fusion bar 16x590 took 0.49-0.61 ms to paint whole and 0.13 ms in bands of
// 95 rows, offscreen, the same pixels. Every Page Down and every change of a long list
// repaints it.
class BandedScrollBarStyle : public QProxyStyle
{
public:
    // Draws as the style of that key does.
    explicit BandedScrollBarStyle(const QString &baseStyleKey);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;

private:
    // The tallest band, in device rows, that Qt fills on the painting thread.
    static constexpr int bandRows = 95;
};
