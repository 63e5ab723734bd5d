#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon: a lined white sheet with the letters A, b and c, and a pencil.
namespace AppIcon {

QPixmap pixmap(int size);
// In its two sizes, 16 and 32 pixels.
QIcon icon();

} // namespace AppIcon
