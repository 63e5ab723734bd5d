#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's icon: a lined white sheet with the letters A, b and c, and a pencil.
namespace AppIcon {

// The sizes it is drawn in: those of the desktop's icon themes, and twice the small ones
// for screens at twice the scale.
constexpr int sizes[] = {16, 24, 32, 48, 64, 128, 256};

// Draws it at that size from the painter's origin, on a picture or into a drawing for the
// scalable icon.
void draw(QPainter &painter, int size);
QPixmap pixmap(int size);
// In all its sizes.
QIcon icon();

} // namespace AppIcon
