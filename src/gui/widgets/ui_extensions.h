#pragma once

#include <glm/vec2.hpp>

#include "generic/handlers/handler.h"
#include "generic/routines/steps.h"
#include "platform/render/geometry.h"

namespace orvik::platform {
class Button;
class Component;
class RectTransform;
class ScrollRect;
}  // namespace orvik::platform

namespace orvik::gui {

class Scroller;

namespace ButtonExtensions {
// Registers the action on the button's clicks exactly once, however often this is called.
void SetupOnClick(platform::Button* button, const generic::Handler<>& action);
}  // namespace ButtonExtensions

// Shared operations on a UI element's rectangle.
namespace RectTransformExtensions {
// The component's node's rectangle; none for a node without one.
platform::RectTransform* GetRectTransform(const platform::Component& component);
glm::vec2 SetAnchoredPositionX(platform::RectTransform& t, float x);
glm::vec2 SetAnchoredPositionY(platform::RectTransform& t, float y);
glm::vec2 SetSizeDeltaX(platform::RectTransform& t, float x);
glm::vec2 SetSizeDeltaY(platform::RectTransform& t, float y);
// Moves the child under the parent, keeping its local placement, size and anchored position.
void Reparent(platform::RectTransform& child, platform::RectTransform& parent);
// Stretches the element over its parent; its size delta stays.
void MakeFullscreen(platform::RectTransform& rect);
// Changes the pivot and moves the element so that it stays where it was on the screen.
void SetPivot(platform::RectTransform* rect, glm::vec2 pivot);
void CopyRectTransformValues(const platform::RectTransform& source, platform::RectTransform& destination);
// The axis-aligned rectangle round the element's four world corners.
platform::Rect GetScreenRect(const platform::RectTransform& rect);
}  // namespace RectTransformExtensions

namespace ScrollRectExtensions {
// Puts the vertical position at the top (or the bottom); `immediately` also stops any motion.
void ResetVerticalPosition(platform::ScrollRect& scrollRect, bool immediately, bool toBottom);
void ResetVerticalPosition(Scroller& scroller, bool immediately, bool toBottom);
// A routine for the caller to start: eases one normalized position to `position` over 1 / speed
// seconds of scaled time.
generic::Steps NormalizedSmoothScroll(platform::ScrollRect& scroller, float position, float speed,
                                      bool isVertical, bool smooth);
generic::Steps NormalizedSmoothScroll(Scroller& scroller, float position, float speed, bool isVertical,
                                      bool smooth);
}  // namespace ScrollRectExtensions

}  // namespace orvik::gui
