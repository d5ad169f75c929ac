#pragma once

#include <optional>
#include <vector>

#include "platform/render/geometry.h"

namespace orvik::platform {

// Places rectangles on one page by the skyline bottom-left rule: each goes where its top edge is lowest.
class SkylinePacker {
 public:
  SkylinePacker(int width, int height);

  // A place for a `width` × `height` rectangle, or nothing when the page is full.
  std::optional<PixelRect> Insert(int width, int height);
  void Reset();

  int Width() const { return _width; }
  int Height() const { return _height; }
  // The share of the page's area given out, 0 to 1.
  float Occupancy() const;

 private:
  struct Segment {
    int x, y, width;
  };
  // The height at which a rectangle of `width` would sit starting at segment `index`, or -1.
  int Fit(size_t index, int width, int height) const;

  int _width;
  int _height;
  long long _used = 0;
  std::vector<Segment> _skyline;
};

}  // namespace orvik::platform
