#pragma once
// The window layouts are given in twips; at 96 dots per inch 15 twips are one pixel.
#include <QRect>
#include <QWidget>

namespace pw::ui {

constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

inline QRect twipRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

inline void placeInTwips(QWidget& widget, int left, int top, int width, int height)
{
    widget.setGeometry(twipRect(left, top, width, height));
}

} // namespace pw::ui
