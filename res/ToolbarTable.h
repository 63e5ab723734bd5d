#pragma once

#include "CommandIds.h"

#include <QString>

// The toolbar: its slots in order, a button or a gap, and the strip its images come from.
namespace ToolbarTable {

struct Slot
{
    int command; // 0 for a gap
    int image;   // which image of the strip, from 0
};

inline constexpr Slot buttons[] = {
    {ID_FILE_NEW, 0},  {ID_FILE_OPEN, 1},  {ID_FILE_SAVE, 2}, {0, -1},           {ID_EDIT_CUT, 3},
    {ID_EDIT_COPY, 4}, {ID_EDIT_PASTE, 5}, {0, -1},           {ID_APP_ABOUT, 6},
};

constexpr int imageWidth = 16;
constexpr int imageHeight = 15;
constexpr int imageCount = 7;

// The strip of images, side by side.
QString imageStrip();

} // namespace ToolbarTable
