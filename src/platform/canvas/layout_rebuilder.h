#pragma once

namespace orvik::platform {

class RectTransform;

// The queue of layouts that wait to be computed again, and the computation itself. A change marks
// the highest rectangle whose layout it can change; the canvas rebuilds what is queued once a frame
// before drawing, and code that needs the sizes at once asks for an immediate rebuild.
class LayoutRebuilder final {
 public:
  // Queues the layout that a change of `rect` affects; asked for while a layout is being computed, it
  // waits for the next frame.
  static void MarkForRebuild(RectTransform& rect);
  // Computes the layout at and below `rect` now.
  static void ForceRebuildImmediate(RectTransform& rect);
  // Computes every queued layout; roots that went away meanwhile are skipped.
  static void RebuildPending();
  static bool HasPending();
  static bool IsRebuilding();
};

}  // namespace orvik::platform
