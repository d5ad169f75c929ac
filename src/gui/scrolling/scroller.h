#pragma once

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/canvas/event_handlers.h"
#include "platform/render/geometry.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/scene_event.h"
#include "platform/widgets/scroll_physics.h"

namespace orvik::platform {
class RectTransform;
class Scrollbar;
}  // namespace orvik::platform

namespace orvik::gui {

// The game's own scroll view: its rectangle is the viewport, and it moves one content rectangle by
// dragging, the wheel and inertia under the shared scroll physics, with two services on top: an
// eased scroll to a normalized position, and a reset that pins the content for five frames.
class Scroller : public platform::Component,
                 public platform::IInitializePotentialDragHandler,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IEndDragHandler,
                 public platform::IScrollHandler {
 public:
  static constexpr float MinOffset = 0.5F;
  static constexpr int ResetFrames = 5;

  platform::SceneEvent<glm::vec2> onValueChanged;

  platform::RectTransform* Content() const;
  void SetContent(platform::RectTransform* content);
  platform::RectTransform& ViewRect() const;
  bool horizontal = true;
  bool vertical = true;
  platform::ScrollMovement movementType = platform::ScrollMovement::Elastic;
  float elasticity = 0.1F;
  bool inertia = true;
  float decelerationRate = 0.135F;
  float scrollSensitivity = 1.0F;

  glm::vec2 Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
  bool IsDragging() const { return _dragging; }
  void SetHorizontalScrollbar(platform::Scrollbar* bar);
  void SetVerticalScrollbar(platform::Scrollbar* bar);

  platform::Rect ViewBounds() const;
  platform::Rect ContentBounds() const;
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
  }
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }
  virtual void SetContentAnchoredPosition(glm::vec2 position);

  virtual void StopMovement() { _velocity = glm::vec2(0); }
  // Snaps the content into the view, or with a negative value pins its scrolling coordinate there,
  // for the next five frames, with no change notification meanwhile.
  void ResetOffset(float value);
  // A routine for the caller to start: moves the normalized position on one axis to `position`
  // over 1 / speed seconds of scaled time, eased out when `smooth`.
  generic::Steps NormalizedSmoothScroll(float position, float speed, bool isVertical, bool smooth);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate(const platform::FrameTime& time) override;
  // One late step of `dt` unscaled seconds.
  void Step(float dt);

  void OnInitializePotentialDrag(platform::PointerEventData& data) override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnScroll(platform::PointerEventData& data) override;

  static void Describe(platform::Fields<Scroller>& f);

 private:
  platform::ScrollPhysics Physics() const { return {movementType, elasticity, inertia, decelerationRate}; }
  bool IsActive() const;
  void EnsureLayout() const;
  void SetNormalizedOnAxis(float value, int axis);
  void Link(bool subscribe);
  void OnHorizontalBar(float value) { SetHorizontalNormalizedPosition(value); }
  void OnVerticalBar(float value) { SetVerticalNormalizedPosition(value); }

  generic::Ref<platform::Node> _content;
  generic::Ref<platform::Scrollbar> _horizontalBar;
  generic::Ref<platform::Scrollbar> _verticalBar;
  glm::vec2 _velocity{0};
  bool _dragging = false;
  glm::vec2 _pointerStart{0};
  glm::vec2 _contentStart{0};
  glm::vec2 _prevPosition{0};
  platform::Rect _prevContent, _prevView;
  bool _hasPrevious = false;
  bool _linked = false;
  int _resetOffset = 0;
  float _resetValue = 0;
};

}  // namespace orvik::gui
