#include "AppIcon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace AppIcon {
namespace {

// The drawing is made on a 32 by 32 grid and scaled to the size asked for.
constexpr qreal grid = 32;

void drawSheet(QPainter &p)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 2.5, 20, 27));
    p.setPen(QPen(QColor(128, 160, 255), 1));
    for (qreal y = 9.5; y < 29; y += 4)
        p.drawLine(QPointF(6, y), QPointF(23, y));
}

void drawLetters(QPainter &p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRectF(6, 2, 18, 9), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("A"));
    p.drawText(QRectF(6, 10, 18, 9), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("b"));
    p.drawText(QRectF(6, 18, 18, 9), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("c"));
}

void drawPencil(QPainter &p)
{
    p.save();
    p.translate(23, 21);
    p.rotate(45);
    p.setPen(QPen(QColor(64, 48, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawRect(QRectF(-2, -12, 4, 16)); // the body
    p.setBrush(QColor(255, 150, 150));
    p.drawRect(QRectF(-2, -15, 4, 3)); // the eraser
    QPainterPath tip;
    tip.moveTo(-2, 4);
    tip.lineTo(2, 4);
    tip.lineTo(0, 9);
    tip.closeSubpath();
    p.setBrush(QColor(240, 210, 160));
    p.drawPath(tip);
    p.restore();
}

} // namespace

void draw(QPainter &p, int size)
{
    p.setRenderHint(QPainter::Antialiasing, size >= 32);
    p.scale(size / grid, size / grid);
    drawSheet(p);
    drawLetters(p);
    drawPencil(p);
}

QPixmap pixmap(int size)
{
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p, size);
    return image;
}

QIcon icon()
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(pixmap(size));
    return icon;
}

} // namespace AppIcon
