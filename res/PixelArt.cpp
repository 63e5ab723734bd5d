/*
 * Makes variants of small pictures pixel by pixel: at twice the size, with a halo, or in one
 * colour. Each function works on a 32-bit ARGB copy and returns a new image, so the caller's
 * picture stays as it was.
 */
#include "PixelArt.h"

namespace PixelArt {

QImage doubled(const QImage &picture)
{
    const QImage in = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size() * 2, QImage::Format_ARGB32);
    const int w = in.width();
    const int h = in.height();
    // Past the border the nearest edge pixel stands in for the neighbour: at (0, 0), up and left
    // are the pixel itself.
    const auto at = [&](int x, int y) {
        return in.pixel(qBound(0, x, w - 1), qBound(0, y, h - 1));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = in.pixel(x, y);
            const QRgb up = at(x, y - 1), right = at(x + 1, y), left = at(x - 1, y),
                       down = at(x, y + 1);
            // With up and left black and the rest white, only the top left quarter turns black.
            // Without this test, a single white pixel ringed by black would be filled at all four
            // corners.
            const bool apart = up != down && left != right;
            out.setPixel(2 * x, 2 * y, apart && left == up ? up : p);
            out.setPixel(2 * x + 1, 2 * y, apart && up == right ? right : p);
            out.setPixel(2 * x, 2 * y + 1, apart && left == down ? left : p);
            out.setPixel(2 * x + 1, 2 * y + 1, apart && down == right ? down : p);
        }
    }
    return out;
}

QImage haloed(const QImage &picture, QColor halo)
{
    const QImage in = picture.convertToFormat(QImage::Format_ARGB32);
    // Tests read the input and halos go to the copy; tested on the copy, a halo would spread along
    // the row.
    QImage out = in;
    const auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < in.width() && y < in.height() && qAlpha(in.pixel(x, y)) > 0;
    };
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            if (drawn(x, y))
                continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                    touches = drawn(x + dx, y + dy);
            if (touches)
                out.setPixel(x, y, halo.rgba());
        }
    }
    return out;
}

QImage greyed(const QImage &picture, QColor colour)
{
    // Of QColor's lightness, 0 to 255: the olive, navy and grey lines are below it, the
    // white, yellow and light grey fills above.
    constexpr int lightFill = 160;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = out.pixel(x, y);
            // Clear pixels are skipped first: their colour is usually black, which would count as
            // a line.
            if (qAlpha(pixel) == 0)
                continue;
            const bool line = QColor(pixel).lightness() < lightFill;
            out.setPixel(x, y, line ? colour.rgba() : qRgba(0, 0, 0, 0));
        }
    }
    return out;
}

} // namespace PixelArt
