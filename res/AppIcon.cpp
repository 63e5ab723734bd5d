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

// Laid inside the grid with a margin all round, as the desktop's icon guidelines ask: the
// eraser's corner is the rightmost point, at 29.7.
void drawPencil(QPainter &p)
{
    p.save();
    p.translate(20, 20);
    p.rotate(45);
    p.setPen(QPen(QColor(64, 48, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawRect(QRectF(-2, -9, 4, 12)); // the body
    p.setBrush(QColor(255, 150, 150));
    p.drawRect(QRectF(-2, -11, 4, 2)); // the eraser
    QPainterPath tip;
    tip.moveTo(-2, 3);
    tip.lineTo(2, 3);
    tip.lineTo(0, 7);
    tip.closeSubpath();
    p.setBrush(QColor(240, 210, 160));
    p.drawPath(tip);
    p.restore();
}

// At 16 pixels letters and a slanted outline would be a smear: the sheet carries lines of
// text, and the pencil is drawn pixel by pixel.
constexpr int small = 16;

void drawSmall(QPainter &p)
{
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 10, 13);
    for (int y = 4; y <= 11; y += 3) {
        p.fillRect(3, y, 1, 1, QColor(0, 0, 128)); // a capital
        p.fillRect(5, y, 5, 1, QColor(128, 160, 255));
    }
    const QColor edge(64, 48, 0);
    for (int i = 0; i < 5; ++i) { // the body, from the eraser's end down to the tip
        p.fillRect(13 - i, 4 + i, 1, 1, QColor(255, 200, 0));
        p.fillRect(14 - i, 4 + i, 1, 1, edge);
        p.fillRect(12 - i, 4 + i, 1, 1, QColor(255, 220, 80));
    }
    p.fillRect(13, 3, 2, 1, QColor(255, 150, 150)); // the eraser
    p.fillRect(8, 9, 2, 1, QColor(240, 210, 160));
    p.fillRect(7, 10, 1, 1, edge); // the tip
}

} // namespace

void draw(QPainter &p, int size)
{
    if (size == small) {
        drawSmall(p);
        return;
    }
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
