/*
 * Splits one stream of pointer drags between two target nodes. Both targets hear the begin and the
 * end of a drag, but the moves go only to the one chosen from the first real movement. That choice
 * stays in _horizontal until the next OnBeginDrag clears it.
 */
#include "gui/scrolling/scroll_delegate.h"

#include <cmath>
#include <numbers>

#include "platform/scene/node.h"

namespace orvik::gui {

void ScrollDelegate::SetValues(platform::Node* horizontal, platform::Node* vertical,
                               float maxHorizontalDegrees) {
  _horizontalRect = generic::Ref<platform::Node>(horizontal);
  _verticalRect = generic::Ref<platform::Node>(vertical);
  _maxHorizontalDegrees = maxHorizontalDegrees;
}

void ScrollDelegate::OnBeginDrag(platform::PointerEventData& data) {
  _horizontal.reset();
  // The direction is not known yet, so both targets are prepared; a Scroller, for one, ignores
  // OnDrag unless it has accepted OnBeginDrag.
  for (platform::Node* target : {_horizontalRect.Get(), _verticalRect.Get()}) {
    if (target == nullptr) continue;
    platform::events::Execute<platform::IBeginDragHandler>(
        *target, [&data](platform::IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
  }
  _downPos = data.position;
}

void ScrollDelegate::OnDrag(platform::PointerEventData& data) {
  float dx = _downPos.x - data.position.x;
  float dy = _downPos.y - data.position.y;
  // Without movement there is no angle, and the test below would call it vertical.
  if (dx == 0 && dy == 0) return;
  if (!_horizontal) {
    // With a limit of 30, a move of 10 across and 5 up is about 26.6 degrees and counts as
    // horizontal; 10 across and 6 up is about 31 and counts as vertical.
    float degrees = dx == 0 ? 90.0F : std::atan(std::fabs(dy / dx)) * 180.0F / std::numbers::pi_v<float>;
    _horizontal = degrees <= _maxHorizontalDegrees;
    ScrollStarted.Dispatch(*_horizontal);
  }
  platform::Node* target = *_horizontal ? _horizontalRect.Get() : _verticalRect.Get();
  if (target == nullptr) return;
  platform::events::Execute<platform::IDragHandler>(
      *target, [&data](platform::IDragHandler& handler) { handler.OnDrag(data); });
}

void ScrollDelegate::OnEndDrag(platform::PointerEventData& data) {
  for (platform::Node* target : {_horizontalRect.Get(), _verticalRect.Get()}) {
    if (target == nullptr) continue;
    platform::events::Execute<platform::IEndDragHandler>(
        *target, [&data](platform::IEndDragHandler& handler) { handler.OnEndDrag(data); });
  }
}

void ScrollDelegate::Describe(platform::Fields<ScrollDelegate>& f) {
  f.Optional("horizontalRect", &ScrollDelegate::_horizontalRect)
      .Optional("verticalRect", &ScrollDelegate::_verticalRect)
      .Optional("maxHorizontalDegrees", &ScrollDelegate::_maxHorizontalDegrees);
}

}  // namespace orvik::gui
