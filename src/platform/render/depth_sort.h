#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace orvik::platform {

// One world sprite waiting to be drawn: its distance from the camera and its place in submission.
struct DepthItem {
  float depth = 0;
  uint32_t order = 0;  // sorting order within equal depths (lower draws first)
  uint32_t item = 0;   // the caller's index
};

// Orders transparent world sprites far to near; equal depths go by order, then by index.
inline void SortBackToFront(std::span<DepthItem> items) {
  std::sort(items.begin(), items.end(), [](const DepthItem& a, const DepthItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.item < b.item;
  });
}

}  // namespace orvik::platform
