#pragma once

#include <QString>

#include <array>

// The toolbar: its slots in order, a button or a gap, and the strip its images come from.
namespace ToolbarTable {

struct Slot
{
    int command; // 0 for a gap
    int image;   // which image of the strip, from 0
};

constexpr int imageWidth = 16;
constexpr int imageHeight = 15;
constexpr int imageCount = 7;

const std::array<Slot, 9> &buttons();
// The strip of images, side by side.
QString imageStrip();

} // namespace ToolbarTable
