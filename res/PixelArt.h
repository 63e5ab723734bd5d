#pragma once

#include <QImage>

// Pictures drawn pixel by pixel, for screens that show two pixels to each of ours.
namespace PixelArt {

// The picture at twice its size, by Scale2x: each pixel becomes four, and where two
// neighbours of the same colour meet at a corner the corner takes their colour, so that
// slopes stay sharp instead of turning into steps or blur. No colour is added.
QImage doubled(const QImage &picture);

} // namespace PixelArt
