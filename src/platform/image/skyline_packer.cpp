/*
 * Packs rectangles by tracking only the upper outline of what is placed, as segments ordered by x
 * that together span the page. Insert tries each segment as a left edge through Fit, takes the
 * lowest result and updates the outline. Space enclosed below the outline isn't reused until
 * Reset.
 */
#include "platform/image/skyline_packer.h"

#include <algorithm>
#include <limits>

namespace orvik::platform {

SkylinePacker::SkylinePacker(int width, int height) : _width(width), _height(height) { Reset(); }

void SkylinePacker::Reset() {
  _skyline.assign(1, Segment{0, 0, _width});
  _used = 0;
}

float SkylinePacker::Occupancy() const {
  return _width > 0 && _height > 0 ? static_cast<float>(_used) / (static_cast<float>(_width) * _height) : 0;
}

// The rectangle rests on the highest segment beneath it: spanning heights 0 and 5, it sits at 5.
int SkylinePacker::Fit(size_t index, int width, int height) const {
  int x = _skyline[index].x;
  if (x + width > _width) return -1;
  int y = 0, remaining = width;
  for (size_t i = index; remaining > 0; ++i) {
    if (i >= _skyline.size()) return -1;
    y = std::max(y, _skyline[i].y);
    if (y + height > _height) return -1;
    remaining -= _skyline[i].width;
  }
  return y;
}

std::optional<PixelRect> SkylinePacker::Insert(int width, int height) {
  if (width <= 0 || height <= 0 || width > _width || height > _height) return std::nullopt;
  int bestY = std::numeric_limits<int>::max(), bestWidth = std::numeric_limits<int>::max();
  size_t bestIndex = _skyline.size();
  for (size_t i = 0; i < _skyline.size(); ++i) {
    int y = Fit(i, width, height);
    if (y < 0) continue;
    // With equal tops, the narrower starting segment wins, leaving wider ones for later.
    if (y + height < bestY || (y + height == bestY && _skyline[i].width < bestWidth)) {
      bestY = y + height;
      bestWidth = _skyline[i].width;
      bestIndex = i;
    }
  }
  if (bestIndex == _skyline.size()) return std::nullopt;
  PixelRect placed{_skyline[bestIndex].x, bestY - height, width, height};

  // The new segment replaces what it covers; the segment it ends inside is shortened.
  Segment added{placed.x, bestY, width};
  _skyline.insert(_skyline.begin() + static_cast<long>(bestIndex), added);
  size_t i = bestIndex + 1;
  while (i < _skyline.size()) {
    Segment& s = _skyline[i];
    int end = added.x + added.width;
    if (s.x >= end) break;
    int shrink = end - s.x;
    // Fully covered segments go. A partly covered one keeps its right end: x 4, width 6 under an
    // end at 7 becomes x 7, width 3.
    if (s.width <= shrink) {
      _skyline.erase(_skyline.begin() + static_cast<long>(i));
      continue;
    }
    s.x += shrink;
    s.width -= shrink;
    break;
  }
  // Neighbours at one height become one segment.
  for (size_t k = 0; k + 1 < _skyline.size();) {
    if (_skyline[k].y == _skyline[k + 1].y) {
      _skyline[k].width += _skyline[k + 1].width;
      _skyline.erase(_skyline.begin() + static_cast<long>(k) + 1);
    } else {
      ++k;
    }
  }
  // Counts the rectangles alone, so gaps lost beneath them lower Occupancy.
  _used += static_cast<long long>(width) * height;
  return placed;
}

}  // namespace orvik::platform
