#pragma once

#include <QFont>
#include <QRect>

// Dialog layouts are given in dialog units: a quarter of the font's average character
// width across, an eighth of its height down.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font);

    QRect rect(int x, int y, int width, int height) const;
    QSize size(int width, int height) const;

private:
    int across(int units) const;
    int down(int units) const;

    int m_baseWidth;
    int m_baseHeight;
};
