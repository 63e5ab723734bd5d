#pragma once

#include <QImage>

// Pictures drawn pixel by pixel, for screens that show two pixels to each of ours.
namespace PixelArt {

// The picture at twice its size, by Scale2x: each pixel becomes four, and where two
// neighbours of the same colour meet at a corner the corner takes their colour, so that
// slopes stay sharp instead of turning into steps or blur. No colour is added.
QImage doubled(const QImage &picture);

// The picture with each clear pixel that touches a drawn one, side or corner, in the halo's
// colour: the black outlines and dark blues of the pictures stand out on a dark bar.
QImage haloed(const QImage &picture, QColor halo);
// A greyed picture: its dark pixels, the outlines and lines, in one colour, and its light
// fills left clear, so that its shape reads where lowering its contrast would lose it.
QImage greyed(const QImage &picture, QColor colour);

} // namespace PixelArt
