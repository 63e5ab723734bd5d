/*
 * Turns dialog units into pixels from two base sizes measured once, when the object is made.
 */
#include "DialogUnits.h"

#include <QFontMetrics>

namespace {

const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

} // namespace

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    // Average width of the 52 letters, rounded: an advance of 340 gives 340 / 26 = 13, then 14 / 2
    // = 7.
    m_baseWidth = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_baseHeight = metrics.height();
}

int DialogUnits::across(int units) const
{
    return (units * m_baseWidth + 2) / 4;
}

int DialogUnits::down(int units) const
{
    return (units * m_baseHeight + 4) / 8;
}

QRect DialogUnits::rect(int x, int y, int width, int height) const
{
    return QRect(across(x), down(y), across(width), down(height));
}

QSize DialogUnits::size(int width, int height) const
{
    return QSize(across(width), down(height));
}
