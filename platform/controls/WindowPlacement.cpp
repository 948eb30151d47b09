#include "platform/controls/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::int64_t OverlapArea(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : std::int64_t(common.width()) * common.height();
}

// The squared distance between the closest points of two rectangles; 0 when they touch.
std::int64_t GapSquared(const QRect& a, const QRect& b) {
  const std::int64_t dx =
      std::max({std::int64_t(0), std::int64_t(b.left()) - (std::int64_t(a.left()) + a.width()),
                std::int64_t(a.left()) - (std::int64_t(b.left()) + b.width())});
  const std::int64_t dy =
      std::max({std::int64_t(0), std::int64_t(b.top()) - (std::int64_t(a.top()) + a.height()),
                std::int64_t(a.top()) - (std::int64_t(b.top()) + b.height())});
  return dx * dx + dy * dy;
}

// One axis: as stored when [position, position + size) lies in the area, else the nearest
// position that does, or the area's start when the window is the larger.
int PlaceOnAxis(int position, int size, int areaStart, int areaSize) {
  if (size >= areaSize) return areaStart;
  return std::clamp(position, areaStart, areaStart + areaSize - size);
}

} // namespace

QPoint PlacedTopLeft(const QRect& outer, const QList<QRect>& available) {
  if (available.isEmpty()) return outer.topLeft();
  const QRect* screen = &available.front();
  std::int64_t mostOverlap = 0;
  for (const QRect& area : available) {
    const std::int64_t overlap = OverlapArea(outer, area);
    if (overlap > mostOverlap) {
      mostOverlap = overlap;
      screen = &area;
    }
  }
  if (mostOverlap == 0) {
    std::int64_t leastGap = std::numeric_limits<std::int64_t>::max();
    for (const QRect& area : available) {
      const std::int64_t gap = GapSquared(outer, area);
      if (gap < leastGap) {
        leastGap = gap;
        screen = &area;
      }
    }
  }
  return {PlaceOnAxis(outer.left(), outer.width(), screen->left(), screen->width()),
          PlaceOnAxis(outer.top(), outer.height(), screen->top(), screen->height())};
}
