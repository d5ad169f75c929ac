/*
 * Moves a content rectangle inside a viewport and reports where it stands. Drag and wheel handlers
 * place the content directly, while Step, run once per LateUpdate, handles resets, inertia and the
 * pull back into view. Step also compares the result with the last reported state and updates the
 * scrollbars and listeners only on a change. Scrollbars feed back through SetNormalizedOnAxis, the
 * same path the smooth scroll uses.
 */
#include "gui/scrolling/scroller.h"

#include <algorithm>
#include <cmath>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/widgets/scrollbar.h"

namespace orvik::gui {
namespace {

using platform::Rect;
using platform::RectTransform;
using platform::ScrollMovement;
using platform::ScrollPhysics;

// Two values count as equal when their squared distance is below this.
constexpr float kSameSquared = 9.99999944e-11F;

// The limit is on the squared distance, so points closer than about 0.00001 units are the same.
bool Same(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y < kSameSquared;
}

bool Same(const Rect& a, const Rect& b) {
  return Same(a.Center(), b.Center()) && Same(a.Size() * 0.5F, b.Size() * 0.5F);
}

}  // namespace

RectTransform* Scroller::Content() const {
  platform::Node* node = _content.Get();
  return node != nullptr ? &RectTransform::Of(*node) : nullptr;
}

void Scroller::SetContent(RectTransform* content) {
  _content = generic::Ref<platform::Node>(content != nullptr ? &content->OwnerNode() : nullptr);
  // Forces the next ordinary Step to report, even if the new content happens to have the same
  // bounds as the old.
  _hasPrevious = false;
}

RectTransform& Scroller::ViewRect() const { return RectTransform::Of(OwnerNode()); }

bool Scroller::IsActive() const { return IsActiveAndEnabled() && _content; }

// Bounds measured while a layout rebuild is waiting would be out of date, so callers run this
// before they measure.
void Scroller::EnsureLayout() const {
  if (platform::LayoutRebuilder::HasPending()) platform::LayoutRebuilder::RebuildPending();
}

Rect Scroller::ViewBounds() const { return ViewRect().LocalRect(); }

Rect Scroller::ContentBounds() const {
  RectTransform* content = Content();
  if (content == nullptr) return {};
  return platform::ContentBoundsIn(ViewRect(), *content);
}

// On each axis 0 means the lower edges of view and content meet, and 1 the upper ones. For a view
// from 0 to 100 and content from -50 to 250, 200 units are hidden and the result is 50 / 200 =
// 0.25. Content pulled past an edge gives values outside 0 to 1.
glm::vec2 Scroller::NormalizedPosition() const {
  Rect view = ViewBounds(), content = ContentBounds();
  glm::vec2 out{0};
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = content.Size()[axis] - view.Size()[axis];
    // Content that fits leaves nothing to divide by, so the answer is only which side it sits on.
    if (hidden <= 0) {
      out[axis] = view.Min()[axis] > content.Min()[axis] ? 1.0F : 0.0F;
    } else {
      out[axis] = (view.Min()[axis] - content.Min()[axis]) / hidden;
    }
  }
  return out;
}

// The inverse of NormalizedPosition. In the same example, 0.5 puts the content's lower edge at 0 -
// 0.5 * 200 = -100, so the content moves by -50. It writes to the content directly, so it also
// works on an axis whose scrolling is switched off.
void Scroller::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* content = Content();
  if (content == nullptr || std::isnan(value)) return;
  EnsureLayout();
  Rect view = ViewBounds(), bounds = ContentBounds();
  float hidden = bounds.Size()[axis] - view.Size()[axis];
  float targetMin = view.Min()[axis] - value * hidden;
  glm::vec2 position = content->AnchoredPosition();
  float next = position[axis] + targetMin - bounds.Min()[axis];
  if (std::fabs(next - position[axis]) <= 0.01F) return;
  position[axis] = next;
  content->SetAnchoredPosition(position);
  // Otherwise leftover inertia would carry the content away from the place just set.
  _velocity[axis] = 0;
}

// Dragging, the wheel and inertia all move the content through here, so an override sees each of
// those moves. An axis that is switched off keeps its present coordinate.
void Scroller::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  glm::vec2 now = content->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (!Same(position, now)) content->SetAnchoredPosition(position);
}

void Scroller::ResetOffset(float value) {
  _resetValue = value;
  // Zero means no reset is running; 1 to ResetFrames is the number of the frame that Step handles
  // next.
  _resetOffset = 1;
}

generic::Steps Scroller::NormalizedSmoothScroll(float position, float speed, bool isVertical, bool smooth) {
  int axis = isVertical ? 1 : 0;
  // Each frame is worked out from this starting value and not from the current position, so other
  // movement during the scroll is overwritten.
  float start = NormalizedPosition()[axis];
  float done = 0;
  while (true) {
    // The speed must be above zero, or done never reaches 1. A speed of 2 takes half a second.
    done += generic::RoutineClock().ScaledFrameTime() * speed;
    if (done >= 1) {
      SetNormalizedOnAxis(position, axis);
      co_return;
    }
    // Halfway through, the eased value is 1 - 0.5 * 0.5 = 0.75, so the motion starts fast and
    // slows down.
    float eased = smooth ? 1 - (1 - done) * (1 - done) : done;
    SetNormalizedOnAxis(start + (position - start) * std::clamp(eased, 0.0F, 1.0F), axis);
    co_yield generic::NextFrame();
  }
}

void Scroller::Awake() {
  // Content that is already set wins; the first child is only the fallback.
  if (_content) return;
  if (OwnerNode().ChildCount() > 0) _content = generic::Ref<platform::Node>(&OwnerNode().Child(0));
}

void Scroller::OnEnable() { Link(true); }

void Scroller::OnDisable() {
  Link(false);
  _dragging = false;
  _hasPrevious = false;
}

void Scroller::OnDestroy() { Link(false); }

void Scroller::SetHorizontalScrollbar(platform::Scrollbar* bar) {
  bool linked = _linked;
  // Link works on the bars held at that moment, so the old bar must be released before the
  // reference changes. While the scroller is not linked, the new bar waits for OnEnable.
  Link(false);
  _horizontalBar = generic::Ref<platform::Scrollbar>(bar);
  if (linked) Link(true);
}

void Scroller::SetVerticalScrollbar(platform::Scrollbar* bar) {
  bool linked = _linked;
  Link(false);
  _verticalBar = generic::Ref<platform::Scrollbar>(bar);
  if (linked) Link(true);
}

void Scroller::Link(bool subscribe) {
  // Makes repeated calls do nothing, such as OnDestroy after OnDisable.
  if (_linked == subscribe) return;
  _linked = subscribe;
  if (auto* bar = _horizontalBar.Get()) {
    bar->onValueChanged.Listeners.Please(subscribe, this, &Scroller::OnHorizontalBar);
  }
  if (auto* bar = _verticalBar.Get())
    bar->onValueChanged.Listeners.Please(subscribe, this, &Scroller::OnVerticalBar);
}

// Unscaled time keeps inertia running when game time is slowed or stopped, unlike
// NormalizedSmoothScroll, which follows scaled time.
void Scroller::LateUpdate(const platform::FrameTime& time) { Step(static_cast<float>(time.unscaledDelta)); }

void Scroller::Step(float dt) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  EnsureLayout();
  const ScrollPhysics physics = Physics();
  Rect view = ViewBounds();
  Rect bounds = ContentBounds();
  // With no extra movement passed in, this is the correction for where the content stands now.
  glm::vec2 offset = physics.Offset(view, bounds, glm::vec2(0), horizontal, vertical);
  glm::vec2 anchored = content->AnchoredPosition();

  if (_resetOffset >= 1) {
    glm::vec2 position = anchored;
    // A negative value is pinned only while the content is within MinOffset of its allowed range;
    // beyond that the content is snapped back first.
    if (_resetValue >= 0 || std::fabs(offset.x) > MinOffset || std::fabs(offset.y) > MinOffset) {
      position += offset;
    } else if (vertical) {
      position.y = _resetValue;
    } else {
      position.x = _resetValue;
    }
    content->SetAnchoredPosition(position);
    _velocity = glm::vec2(0);
    _resetOffset = _resetOffset >= ResetFrames ? 0 : _resetOffset + 1;
    // Leaving here keeps the previous state as it was before the reset, so the first ordinary step
    // afterwards reports the whole change at once.
    return;
  }

  if (!_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
    glm::vec2 position = anchored;
    bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
      if (!axes[axis] && offset[axis] == 0) {
        _velocity[axis] = 0;
        continue;
      }
      position[axis] = physics.ReleasedStep(position[axis], offset[axis], _velocity[axis], dt);
    }
    if (_velocity != glm::vec2(0)) {
      if (movementType == ScrollMovement::Clamped) {
        // Measured again for the planned move, so that clamped content stops at the edge within
        // this same frame.
        offset = physics.Offset(view, bounds, position - anchored, horizontal, vertical);
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
  }

  // A frame of no time says nothing about the speed of a drag.
  if (_dragging && inertia && dt > 0) {
    glm::vec2 fresh = (content->AnchoredPosition() - _prevPosition) / dt;
    // Blends toward the newest speed, by 0.2 for a frame of 0.02 seconds and fully from 0.1
    // seconds up. A finger held still lets the speed fade before release. This has to run before
    // _prevPosition is updated below.
    _velocity += (fresh - _velocity) * std::clamp(dt * 10.0F, 0.0F, 1.0F);
  }

  Rect nowView = ViewBounds(), nowContent = ContentBounds();
  glm::vec2 position = content->AnchoredPosition();
  if (_hasPrevious && Same(nowView, _prevView) && Same(nowContent, _prevContent) &&
      Same(position, _prevPosition)) {
    return;
  }
  platform::UpdateScrollbars(_horizontalBar.Get(), _verticalBar.Get(), nowView, nowContent,
                             NormalizedPosition(), offset);
  onValueChanged.Invoke(NormalizedPosition());
  // These values were taken before the listeners ran, so if a listener moves the content, the next
  // Step sees a change and reports it.
  _prevView = nowView;
  _prevContent = nowContent;
  _prevPosition = position;
  _hasPrevious = true;
}

void Scroller::OnInitializePotentialDrag(platform::PointerEventData&) { _velocity = glm::vec2(0); }

void Scroller::OnBeginDrag(platform::PointerEventData& data) {
  RectTransform* content = Content();
  if (data.button != 0 || content == nullptr || !IsActive()) return;
  // From the press, so that the content stays under the finger across the drag threshold.
  _pointerStart = ViewRect().WorldToLocal(data.pressPosition);
  // OnDrag adds the whole pointer movement to this fixed start, so small errors do not build up
  // from event to event.
  _contentStart = content->AnchoredPosition();
  _dragging = true;
}

void Scroller::OnDrag(platform::PointerEventData& data) {
  RectTransform* content = Content();
  if (!_dragging || data.button != 0 || content == nullptr || !IsActive()) return;
  const ScrollPhysics physics = Physics();
  glm::vec2 local = ViewRect().WorldToLocal(data.position);
  // A pointer position that gives no finite local point is dropped before it can reach the
  // content.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
  glm::vec2 position = _contentStart + (local - _pointerStart);
  Rect view = ViewBounds();
  glm::vec2 offset =
      physics.Offset(view, ContentBounds(), position - content->AnchoredPosition(), horizontal, vertical);
  // Takes out all of the overshoot; elastic movement then gives part of it back, so the content
  // can be pulled past the edge.
  position += offset;
  if (movementType == ScrollMovement::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0) position[axis] -= ScrollPhysics::RubberDelta(offset[axis], view.Size()[axis]);
    }
  }
  SetContentAnchoredPosition(position);
}

void Scroller::OnEndDrag(platform::PointerEventData& data) {
  // The velocity is kept, and Step carries the motion on from it.
  if (data.button == 0) _dragging = false;
}

void Scroller::OnScroll(platform::PointerEventData& data) {
  RectTransform* content = Content();
  if (content == nullptr || !IsActive()) return;
  EnsureLayout();
  glm::vec2 delta(data.scrollDelta.x, -data.scrollDelta.y);
  // With a single scrolling axis the larger wheel component drives it, so an ordinary wheel also
  // scrolls a horizontal list: a scrollDelta of (0, 3) becomes (-3, 0).
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  glm::vec2 anchored = content->AnchoredPosition();
  glm::vec2 position = anchored + delta * scrollSensitivity;
  // Only clamped movement is corrected at once; other overshoot is left for Step to deal with.
  if (movementType == ScrollMovement::Clamped) {
    position += Physics().Offset(ViewBounds(), ContentBounds(), position - anchored, horizontal, vertical);
  }
  SetContentAnchoredPosition(position);
  data.used = true;
}

// Velocity, drag and reset state are left out, as they belong to the running scroller and not to
// its setup.
void Scroller::Describe(platform::Fields<Scroller>& f) {
  f.Optional("content", &Scroller::_content)
      .Optional("horizontal", &Scroller::horizontal)
      .Optional("vertical", &Scroller::vertical)
      .Optional("movementType", &Scroller::movementType)
      .Optional("elasticity", &Scroller::elasticity)
      .Optional("inertia", &Scroller::inertia)
      .Optional("decelerationRate", &Scroller::decelerationRate)
      .Optional("scrollSensitivity", &Scroller::scrollSensitivity)
      .Optional("horizontalScrollbar", &Scroller::_horizontalBar)
      .Optional("verticalScrollbar", &Scroller::_verticalBar)
      .Optional("onValueChanged", &Scroller::onValueChanged);
}

}  // namespace orvik::gui
