/*
 * Moves a content rectangle under a viewport and reports where it stands. Drag and wheel handlers
 * and the scrollbars write the content's anchored position directly, while Step, run from
 * LateUpdate, adds the motion nobody is steering: spring, inertia and the glide to a snap target.
 * Step also samples the drag's speed, so that letting go continues as inertia, and compares bounds
 * and position with its last report before it updates the bars and raises onValueChanged. A change
 * made by a handler is therefore reported at the next Step, not at once.
 */
#include "platform/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/event_system.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/widgets/scrollbar.h"

namespace orvik::platform {

RectTransform* ScrollRect::Content() const {
  Node* node = _content.Get();
  return node != nullptr ? &RectTransform::Of(*node) : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
  _content = generic::Ref<Node>(content != nullptr ? &content->OwnerNode() : nullptr);
  _havePrevious = false;
}

RectTransform& ScrollRect::Viewport() const {
  if (Node* view = _viewport.Get()) return RectTransform::Of(*view);
  return RectTransform::Of(OwnerNode());
}

Rect ScrollRect::ViewBounds() const { return Viewport().LocalRect(); }

Rect ScrollRect::ContentBounds() const {
  RectTransform* content = Content();
  if (content == nullptr) return {};
  return ContentBoundsIn(Viewport(), *content);
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  Rect view = ViewBounds(), content = ContentBounds();
  glm::vec2 out{0};
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = content.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.001F) {
      out[axis] = view.Min()[axis] > content.Min()[axis] + 0.001F ? 1.0F : 0.0F;
    } else {
      // A view from 0 to 100 over content from -150 to 250 hides 300 and gives 150 / 300 = 0.5.
      out[axis] = (view.Min()[axis] - content.Min()[axis]) / hidden;
    }
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedOnAxis(position.x, 0);
  SetNormalizedOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* content = Content();
  if (content == nullptr || std::isnan(value)) return;
  if (LayoutRebuilder::HasPending()) LayoutRebuilder::RebuildPending();
  Rect view = ViewBounds(), bounds = ContentBounds();
  float hidden = bounds.Size()[axis] - view.Size()[axis];
  // The inverse of NormalizedPosition: with 300 hidden and the view's start at 0, a value of 0.25
  // puts the content's start at -75. Values outside 0 to 1 are not clamped and place it past an
  // end.
  float targetMin = view.Min()[axis] - value * hidden;
  glm::vec2 position = content->AnchoredPosition();
  float next = position[axis] + targetMin - bounds.Min()[axis];
  if (std::fabs(next - position[axis]) <= 0.01F) return;
  position[axis] = next;
  content->SetAnchoredPosition(position);
  _velocity[axis] = 0;
  _snapTarget.reset();
}

void ScrollRect::SetPhysics(const ScrollPhysics& physics) {
  _movement = physics.movement;
  _elasticity = physics.elasticity;
  _inertia = physics.inertia;
  _deceleration = physics.decelerationRate;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  glm::vec2 now = content->AnchoredPosition();
  if (!_horizontal) position.x = now.x;
  if (!_vertical) position.y = now.y;
  if (position != now) content->SetAnchoredPosition(position);
}

void ScrollRect::Awake() {
  if (_content) return;
  // A viewport's first child is its content unless the template says otherwise.
  Node* holder = _viewport ? _viewport.Get() : &OwnerNode();
  if (holder->ChildCount() > 0) _content = generic::Ref<Node>(&holder->Child(0));
}

void ScrollRect::OnEnable() { Link(true); }

void ScrollRect::OnDisable() {
  Link(false);
  // Ends the drag here, so that the component does not come back still dragging if OnEndDrag never
  // arrives.
  _dragging = false;
  _holder.Reset();
  _velocity = glm::vec2(0);
  _havePrevious = false;
}

void ScrollRect::OnDestroy() { Link(false); }

void ScrollRect::Link(bool subscribe) {
  // OnDisable and OnDestroy both unlink; the flag makes the second call do nothing and keeps a
  // listener from being added twice.
  if (_linked == subscribe) return;
  _linked = subscribe;
  if (Scrollbar* bar = _horizontalBar.Get())
    bar->onValueChanged.Listeners.Please(subscribe, this, &ScrollRect::OnHorizontalBar);
  if (Scrollbar* bar = _verticalBar.Get())
    bar->onValueChanged.Listeners.Please(subscribe, this, &ScrollRect::OnVerticalBar);
}

void ScrollRect::LateUpdate(const FrameTime& time) { Step(static_cast<float>(time.unscaledDelta)); }

// The order matters: released motion first, then the snap, then the drag's speed, and the report
// last, because the earlier parts compare the content with _prevPosition, which the report
// overwrites.
void ScrollRect::Step(float dt) {
  const ScrollPhysics physics = Physics();
  RectTransform* content = Content();
  if (content == nullptr) return;
  Rect view = ViewBounds();
  Rect bounds = ContentBounds();
  glm::vec2 offset = physics.Offset(view, bounds, glm::vec2(0), _horizontal, _vertical);
  glm::vec2 anchored = content->AnchoredPosition();

  const bool held = IsHeld();
  if (!_dragging && !held && dt > 0 && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
    glm::vec2 position = anchored;
    bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
      if (!axes[axis]) {
        _velocity[axis] = 0;
        continue;
      }
      position[axis] = physics.ReleasedStep(position[axis], offset[axis], _velocity[axis], dt);
    }
    if (_velocity != glm::vec2(0) || offset != glm::vec2(0)) {
      // Inertia may have stepped past an end: 5 units from it, a step of 20 gets an offset of -15
      // and stops on the edge.
      if (physics.movement == ScrollMovement::Clamped) {
        offset = physics.Offset(view, bounds, position - anchored, _horizontal, _vertical);
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
  }

  if (!_dragging && !held && _snap && dt > 0) {
    // The hook is asked only while the content is inside its edges, slow on both axes, and either
    // still has velocity, has moved since the last frame or is not yet reported. Content at rest
    // is thus not asked about every frame. When the hook names no target, inertia runs on and the
    // hook is asked again.
    if (!_snapTarget && offset == glm::vec2(0) && std::fabs(_velocity.x) < _snapSpeed &&
        std::fabs(_velocity.y) < _snapSpeed &&
        (_velocity != glm::vec2(0) || !_havePrevious || content->AnchoredPosition() != _prevPosition)) {
      _snapTarget = _snap(*this);
      _snapVelocity = glm::vec2(0);
      // Inertia stops here, or the next Step would move the content by it as well as by the glide.
      if (_snapTarget) _velocity = glm::vec2(0);
    }
    if (_snapTarget) {
      glm::vec2 position = content->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        position[axis] = ScrollPhysics::SmoothDamp(position[axis], (*_snapTarget)[axis], _snapVelocity[axis],
                                                   physics.elasticity, dt);
      }
      SetContentAnchoredPosition(position);
      glm::vec2 left = glm::abs(content->AnchoredPosition() - *_snapTarget);
      if (left.x < 0.01F && left.y < 0.01F) _snapTarget.reset();
    }
  }

  if (_dragging && physics.inertia && dt > 0) {
    // Smooths the speed over frames, so that one uneven frame does not decide the throw: at dt
    // 0.02 the weight is 0.2, and a drag at 500 units a second lifts the velocity from 0 to 100.
    // From dt 0.1 on, the new speed replaces the old.
    glm::vec2 fresh = (content->AnchoredPosition() - _prevPosition) / dt;
    _velocity += (fresh - _velocity) * std::clamp(dt * 10.0F, 0.0F, 1.0F);
  }

  Rect nowView = ViewBounds(), nowContent = ContentBounds();
  glm::vec2 position = content->AnchoredPosition();
  if (_havePrevious && nowView == _prevView && nowContent == _prevContent && position == _prevPosition)
    return;
  UpdateScrollbars(_horizontalBar.Get(), _verticalBar.Get(), nowView, nowContent, NormalizedPosition(),
                   physics.Offset(nowView, nowContent, glm::vec2(0), _horizontal, _vertical));
  onValueChanged.Invoke(NormalizedPosition());
  // These values were read before the listeners ran: if one of them moves the content, the next
  // Step sees a difference and reports again.
  _prevView = nowView;
  _prevContent = nowContent;
  _prevPosition = position;
  _havePrevious = true;
}

bool ScrollRect::IsHeld() const {
  EventSystem* system = _holder.Get();
  if (system == nullptr || _dragging) return false;
  // The press ends when the pointer lets go, which clears what it would drag.
  const PointerEventData* pointer = system->Pointer(_holdingPointer);
  return pointer != nullptr && pointer->drag.Get() == &OwnerNode() && !pointer->dragging;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button != 0) return;
  _velocity = glm::vec2(0);
  _snapTarget.reset();
  _holder = generic::Ref<EventSystem>(data.system);
  _holdingPointer = data.pointerId;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* content = Content();
  if (data.button != 0 || content == nullptr || !IsActiveAndEnabled()) return;
  // From the press, so that the content stays under the finger across the drag threshold.
  _pointerStart = Viewport().WorldToLocal(data.pressPosition);
  // Each drag event is measured from these two starts rather than from the last event, so rounding
  // and edge corrections do not add up.
  _contentStart = content->AnchoredPosition();
  _dragging = true;
  _snapTarget.reset();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* content = Content();
  if (!_dragging || data.button != 0 || content == nullptr) return;
  const ScrollPhysics physics = Physics();
  glm::vec2 local = Viewport().WorldToLocal(data.position);
  glm::vec2 position = _contentStart + (local - _pointerStart);
  Rect view = ViewBounds();
  glm::vec2 offset =
      physics.Offset(view, ContentBounds(), position - content->AnchoredPosition(), _horizontal, _vertical);
  position += offset;
  if (physics.movement == ScrollMovement::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      // At this point the content sits on its edge. With a view of 100 and the finger 100 past the
      // end, offset is -100, RubberDelta gives about -35.5, and subtracting it draws the content
      // 35.5 past the edge.
      if (offset[axis] != 0) position[axis] -= ScrollPhysics::RubberDelta(offset[axis], view.Size()[axis]);
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == 0) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* content = Content();
  if (content == nullptr || !IsActiveAndEnabled()) return;
  if (LayoutRebuilder::HasPending()) LayoutRebuilder::RebuildPending();
  const ScrollPhysics physics = Physics();
  // The wheel shows more of the content in the direction it turns.
  glm::vec2 delta = -data.scrollDelta;
  if (_vertical && !_horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (_horizontal && !_vertical) {
    // Sideways the sign turns: a scrollDelta.y of -1, which would move content up by 40 at the
    // default sensitivity, moves it left by 40.
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
    delta.y = 0;
  }
  glm::vec2 anchored = content->AnchoredPosition();
  glm::vec2 position = anchored + delta * _sensitivity;
  if (physics.movement != ScrollMovement::Unrestricted) {
    // The wheel stops at the content's ends, a springy list's too: only a drag stretches it past them,
    // where a turn of the wheel would show empty space until the spring took it back. Content that a
    // drag left past an end is not pulled back by the wheel either; the spring does that.
    const glm::vec2 offset =
        physics.Offset(ViewBounds(), ContentBounds(), position - anchored, _horizontal, _vertical);
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] == 0) continue;
      const float stopped = position[axis] + offset[axis];
      // Moving up with the end at 100: from 95 a turn of 40 stops at 100, while content dragged to
      // 120 also has stopped = 100 but stays at 120.
      position[axis] =
          delta[axis] > 0 ? std::max(anchored[axis], stopped) : std::min(anchored[axis], stopped);
    }
  }
  SetContentAnchoredPosition(position);
  _snapTarget.reset();
  data.used = true;
}

void ScrollRect::Describe(Fields<ScrollRect>& f) {
  // The snap hook has no template field and can be set only from code.
  f.Optional("content", &ScrollRect::_content)
      .Optional("viewport", &ScrollRect::_viewport)
      .Optional("horizontal", &ScrollRect::_horizontal)
      .Optional("vertical", &ScrollRect::_vertical)
      .Optional("scrollSensitivity", &ScrollRect::_sensitivity)
      .Optional("horizontalScrollbar", &ScrollRect::_horizontalBar)
      .Optional("verticalScrollbar", &ScrollRect::_verticalBar)
      .Optional("onValueChanged", &ScrollRect::onValueChanged)
      .Optional("movement", &ScrollRect::_movement)
      .Optional("elasticity", &ScrollRect::_elasticity)
      .Optional("inertia", &ScrollRect::_inertia)
      .Optional("decelerationRate", &ScrollRect::_deceleration);
}

}  // namespace orvik::platform
