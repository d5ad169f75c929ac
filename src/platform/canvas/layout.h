#pragma once

#include <vector>

#include "platform/canvas/rect_transform.h"

namespace orvik::platform {

// What a rectangle asks of the layout along one axis. A value below 0 gives no opinion.
struct LayoutSizes {
  float min = -1;
  float preferred = -1;
  float flexible = -1;
};

// A component that tells the layout how big its rectangle would like to be: labels, images, layout
// groups and the explicit LayoutElement. Along each axis CalculateLayoutInput runs first (children
// before parents), then LayoutInput is read.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInput(RectAxis /*axis*/) {}
  virtual LayoutSizes LayoutInput(RectAxis axis) const = 0;
  // Where several elements of a node give a value, the highest priority wins, then the largest.
  virtual int LayoutPriority() const { return 0; }
};

// A component that sets rectangles along one axis at a time, horizontally first.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayout(RectAxis axis) = 0;
};

// A controller of its node's children (rows, columns, grids).
class ILayoutGroup : public ILayoutController {};

// A controller of its own node's rectangle (size fitters).
class ILayoutSelfController : public ILayoutController {};

// A component that takes its node out of its parent's layout.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

namespace layout {

// The node's combined sizes along an axis: 0 where nothing gives a value, preferred at least min.
struct Sizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};
Sizes SizesOf(const RectTransform& rect, RectAxis axis);
// The active children that take part in the node's layout.
std::vector<RectTransform*> Children(const RectTransform& rect);
bool HasGroup(const Node& node);
bool HasController(const Node& node);

}  // namespace layout
}  // namespace orvik::platform
