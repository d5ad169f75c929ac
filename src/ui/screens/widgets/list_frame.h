#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace orvik::platform {
class LayoutElement;
class RecyclingList;
class RectTransform;
class ScrollRect;
}  // namespace orvik::platform

namespace orvik::ui {

// Stands a frame at its whole height, whose bottom offsets `fullOffsetMin` keeps from the first time it
// sees the frame, so that a list that had fewer rows grows again before it is laid out; they are given.
// These tools move the frame's bottom edge only: a frame that slides sideways keeps its left edge.
glm::vec2 FrameAtWholeHeight(platform::RectTransform& frame, std::optional<glm::vec2>& fullOffsetMin);

// How far a frame's bottom edge stands over where it stands at its whole height, whose bottom offsets
// are `fullOffsetMin`.
float FrameRaise(const platform::RectTransform& frame, glm::vec2 fullOffsetMin);

// Stands a frame's bottom edge `raise` over where it stands at its whole height (bottom offsets
// `fullOffsetMin`), at least none and at most the frame's whole height; its top edge stays. Moves the
// edge only by more than half a unit, and says whether it moved.
bool RaiseFrameBottom(platform::RectTransform& frame, glm::vec2 fullOffsetMin, float raise);

// Raises the bottom edge of a scrolled list's frame so that the frame ends under what its view holds,
// `contentHeight` in the frame's own units, with the frame's border around the view: a few rows do
// not stand over an empty frame, and a frame whose list grew grows back, at most to its whole height
// as laid out, whose bottom offsets are `fullOffsetMin`. Moves the edge only by more than half a unit.
void FitFrameToContent(platform::RectTransform& frame, glm::vec2 fullOffsetMin,
                       const platform::ScrollRect& scroll, float contentHeight);

// Raises the bottom edge of a recycling list's frame, laid out at its whole height (bottom offsets
// `fullOffsetMin`), by what its view has to spare over `wanted`, the length of what it shows, and
// lays the list out again in the shorter frame: a few rows do not stand over an empty frame. Whether
// it raised the frame: not while the view has half a unit or less to spare.
bool EndFrameUnder(platform::RecyclingList& list, platform::RectTransform& frame, glm::vec2 fullOffsetMin,
                   float wanted);

// For an owner that fits its recycling list's frame each frame: raises the frame's bottom edge to the
// end of what the list shows where `fit` holds, and stands it at its whole height otherwise (a list that
// says it is empty, or one whose rows are not to be fitted now), laying the list out again when the
// edge moved. The frame's bottom offsets at its whole height are kept in `fullOffsetMin` from the first
// time it sees the frame laid out. Whether the frame ends above its whole height.
bool KeepFrameUnder(platform::RecyclingList& list, std::optional<glm::vec2>& fullOffsetMin, bool fit);

// Gives a scrolled box that stands in a layout the height of its content as laid out now, at most
// `limit`, where the content scrolls: a popup of a few items is a short popup.
void FitBoxToContent(platform::LayoutElement& box, platform::RectTransform& content, float limit);

}  // namespace orvik::ui
