#pragma once
// Where a window opens on the screens there are: at its stored place when the whole window,
// frame included, fits on the available area (the screen without its panels) of the screen
// there; otherwise moved as little as needed to fit, and to the area's left or top edge
// along an axis on which the window is larger than the area. Pure geometry in Qt's logical
// pixels (device pixels divided by the scale factor), on the virtual desktop that all
// screens share; it reads no screen and moves no window itself.

#include <QList>
#include <QPoint>
#include <QRect>

// outer: the window's frame at its stored place; available: each screen's available area.
// The screen is the one that holds the largest part of outer, or when none holds any, the
// one nearest to it (the first of equals). With no screen, outer's own top-left.
QPoint PlacedTopLeft(const QRect& outer, const QList<QRect>& available);
