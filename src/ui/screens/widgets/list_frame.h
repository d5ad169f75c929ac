#pragma once

#include <glm/vec2.hpp>

namespace orvik::platform {
class RectTransform;
class ScrollRect;
}  // namespace orvik::platform

namespace orvik::ui {

// Raises the bottom edge of a scrolled list's frame so that the frame ends under what its view holds,
// `contentHeight` in the frame's own units, with the frame's border around the view: a few rows do
// not stand over an empty frame, and a frame whose list grew grows back, at most to its whole height
// as laid out, whose bottom offsets are `fullOffsetMin`. Moves the edge only by more than half a unit.
void FitFrameToContent(platform::RectTransform& frame, glm::vec2 fullOffsetMin,
                       const platform::ScrollRect& scroll, float contentHeight);

}  // namespace orvik::ui
