/*
 * Helper operations on buttons, element rectangles and scroll views, called from other UI code.
 * The rectangle helpers read what they need first and then write through the element's setters, in
 * an order that matters because several of those values depend on one another. The scroll helpers
 * either jump to an end at once or return a routine that moves the view frame by frame and does
 * nothing until the caller runs it.
 */
#include "gui/widgets/ui_extensions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "gui/scrolling/scroller.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::gui {

// Removing the action before adding it is what keeps repeated setup from making one click run it
// twice. A null button or an empty action is ignored.
void ButtonExtensions::SetupOnClick(platform::Button* button, const generic::Handler<>& action) {
  if (button == nullptr || !action) return;
  button->onClick.Listeners.Unsubscribe(action);
  button->onClick.Listeners.Subscribe(action);
}

namespace RectTransformExtensions {

platform::RectTransform* GetRectTransform(const platform::Component& component) {
  return platform::RectTransform::Find(component.OwnerNode());
}

glm::vec2 SetAnchoredPositionX(platform::RectTransform& t, float x) {
  glm::vec2 p{x, t.AnchoredPosition().y};
  t.SetAnchoredPosition(p);
  return p;
}

glm::vec2 SetAnchoredPositionY(platform::RectTransform& t, float y) {
  glm::vec2 p{t.AnchoredPosition().x, y};
  t.SetAnchoredPosition(p);
  return p;
}

glm::vec2 SetSizeDeltaX(platform::RectTransform& t, float x) {
  glm::vec2 s{x, t.SizeDelta().y};
  t.SetSizeDelta(s);
  return s;
}

glm::vec2 SetSizeDeltaY(platform::RectTransform& t, float y) {
  glm::vec2 s{t.SizeDelta().x, y};
  t.SetSizeDelta(s);
  return s;
}

// All values are read before SetParent, since changing the parent can alter them. The anchored
// position is written last, so it has the final say over any setter before it that also moves the
// element.
void Reparent(platform::RectTransform& child, platform::RectTransform& parent) {
  platform::Node& node = child.OwnerNode();
  glm::vec3 position = node.LocalPosition();
  glm::quat rotation = node.LocalRotation();
  glm::vec3 scale = node.LocalScale();
  glm::vec2 size = child.SizeDelta();
  glm::vec2 anchored = child.AnchoredPosition();
  node.SetParent(&parent.OwnerNode(), false);
  node.SetLocalPosition(position);
  node.SetLocalRotation(rotation);
  node.SetLocalScale(scale);
  child.SetSizeDelta(size);
  child.SetAnchoredPosition(anchored);
}

void MakeFullscreen(platform::RectTransform& rect) {
  rect.SetAnchorMax({1, 1});
  rect.SetAnchoredPosition({0, 0});
  rect.SetAnchorMin({0, 0});
}

// A pivot change alone would shift the element by its size times the change, so the anchored
// position is moved to make up for it. For a width of 100 and a pivot x going from 0.5 to 0, delta
// is 0.5 and the anchored x drops by 50.
void SetPivot(platform::RectTransform* rect, glm::vec2 pivot) {
  if (rect == nullptr) return;
  glm::vec2 size = rect->Size();
  glm::vec2 delta = rect->Pivot() - pivot;
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(rect->AnchoredPosition() - size * delta);
}

// Pivot and anchors go first because the offsets are measured against the anchors. Only z is
// copied from the local position; x and y are left as the anchored position put them.
void CopyRectTransformValues(const platform::RectTransform& source, platform::RectTransform& destination) {
  destination.SetPivot(source.Pivot());
  destination.SetAnchorMax(source.AnchorMax());
  destination.SetAnchorMin(source.AnchorMin());
  destination.SetOffsets(source.OffsetMin(), source.OffsetMax());
  destination.SetAnchoredPosition(source.AnchoredPosition());
  glm::vec3 local = destination.OwnerNode().LocalPosition();
  destination.OwnerNode().SetLocalPosition({local.x, local.y, source.OwnerNode().LocalPosition().z});
}

// Takes the minimum and maximum over all corners, since on a rotated element no fixed corner is
// the lowest. Depth is dropped, and the width and height come out non-negative.
platform::Rect GetScreenRect(const platform::RectTransform& rect) {
  static std::array<glm::vec3, 4> corners;
  corners = rect.WorldCorners();
  glm::vec2 lo{corners[0]}, hi{corners[0]};
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace RectTransformExtensions

namespace ScrollRectExtensions {
namespace {

template <class S>
void ResetVertical(S& scroll, bool immediately, bool toBottom) {
  // Normalized positions run from 0 at the bottom to 1 at the top.
  float target = toBottom ? 0.0F : 1.0F;
  // A view already within 0.001 of the target is left entirely alone, so neither the enabled flag
  // nor its movement is touched.
  if (std::abs(scroll.VerticalNormalizedPosition() - target) < 0.001F) return;
  if (!immediately) {
    scroll.SetVerticalNormalizedPosition(target);
    return;
  }
  // The view is disabled while its position jumps, and movement is stopped once it is enabled
  // again.
  scroll.SetEnabled(false);
  scroll.SetVerticalNormalizedPosition(target);
  scroll.SetEnabled(true);
  scroll.StopMovement();
}

// The reference is taken by value so that it lives in the routine's own frame across the yields,
// where the lambda's capture of it stays valid.
template <class S>
generic::Steps SmoothScroll(generic::Ref<S> held, float position, float speed, bool isVertical, bool smooth) {
  int axis = isVertical ? 1 : 0;
  float start = held->NormalizedPosition()[axis];
  float done = 0;
  // The routine is not the scroll view's own: it ends once the view is gone.
  auto set = [&held, isVertical](float value) {
    S* scroll = held.Get();
    if (scroll == nullptr) return;
    if (isVertical) {
      scroll->SetVerticalNormalizedPosition(value);
    } else {
      scroll->SetHorizontalNormalizedPosition(value);
    }
  };
  while (true) {
    // Progress runs from 0 to 1 and grows with scaled time, so a paused clock holds the view
    // still, and with a speed of 0 the routine ends only when the view goes away.
    done += generic::RoutineClock().ScaledFrameTime() * speed;
    if (done >= 1) {
      set(position);
      co_return;
    }
    // Smoothing starts fast and slows toward the end: halfway through, eased is 1 - 0.5 * 0.5 =
    // 0.75, so a move from 1 to 0 already stands at 0.25.
    float eased = smooth ? 1 - (1 - done) * (1 - done) : done;
    set(start + (position - start) * std::clamp(eased, 0.0F, 1.0F));
    co_yield generic::NextFrame();
    if (!held) co_return;
  }
}

}  // namespace

void ResetVerticalPosition(platform::ScrollRect& scrollRect, bool immediately, bool toBottom) {
  ResetVertical(scrollRect, immediately, toBottom);
}
void ResetVerticalPosition(Scroller& scroller, bool immediately, bool toBottom) {
  ResetVertical(scroller, immediately, toBottom);
}

generic::Steps NormalizedSmoothScroll(platform::ScrollRect& scroller, float position, float speed,
                                      bool isVertical, bool smooth) {
  return SmoothScroll(generic::Ref<platform::ScrollRect>(&scroller), position, speed, isVertical, smooth);
}
generic::Steps NormalizedSmoothScroll(Scroller& scroller, float position, float speed, bool isVertical,
                                      bool smooth) {
  // A Scroller brings its own routine, so the template above serves only the ScrollRect overload.
  return scroller.NormalizedSmoothScroll(position, speed, isVertical, smooth);
}

}  // namespace ScrollRectExtensions

}  // namespace orvik::gui
