/*
 * Enlarges a picture by comparing each pixel with its four direct neighbours and writing a block
 * of two by two.
 */
#include "PixelArt.h"

namespace PixelArt {

QImage doubled(const QImage &picture)
{
    const QImage in = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size() * 2, QImage::Format_ARGB32);
    const int w = in.width();
    const int h = in.height();
    // Past an edge the nearest edge pixel stands in, so borders need no case of their own.
    const auto at = [&](int x, int y) {
        return in.pixel(qBound(0, x, w - 1), qBound(0, y, h - 1));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = in.pixel(x, y);
            const QRgb up = at(x, y - 1), right = at(x + 1, y), left = at(x - 1, y),
                       down = at(x, y + 1);
            // With up and left black, down and right white, the top left corner turns black and
            // the bottom right white; the other two keep p.
            const bool apart = up != down && left != right;
            out.setPixel(2 * x, 2 * y, apart && left == up ? up : p);
            out.setPixel(2 * x + 1, 2 * y, apart && up == right ? right : p);
            out.setPixel(2 * x, 2 * y + 1, apart && left == down ? left : p);
            out.setPixel(2 * x + 1, 2 * y + 1, apart && down == right ? down : p);
        }
    }
    return out;
}

} // namespace PixelArt
