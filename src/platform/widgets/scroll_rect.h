#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/render/geometry.h"
#include "platform/scene/component.h"
#include "platform/templates/scene_event.h"
#include "platform/widgets/scroll_physics.h"

namespace orvik::platform {

class EventSystem;
class RectTransform;
class Scrollbar;

// A viewport that moves one content rectangle by dragging, the wheel and inertia, keeps it in view
// with an elastic spring or a hard clamp, drives optional scrollbars and reports its normalized
// position (0 at the left and bottom, 1 at the right and top). A snapping hook may name where the
// content should come to rest once it has slowed down.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Raised with the normalized position whenever the content or the bounds moved.
  SceneEvent<glm::vec2> onValueChanged;
  // Asked once the content moves slower than SnapSpeed and no drag holds it: the content's anchored
  // position to glide to, or none to stay.
  using SnapHook = std::function<std::optional<glm::vec2>(const ScrollRect&)>;

  RectTransform* Content() const;
  void SetContent(RectTransform* content);
  // The viewport's rectangle: the `viewport` field, else the scroll rect's own.
  RectTransform& Viewport() const;
  bool Horizontal() const { return _horizontal; }
  bool Vertical() const { return _vertical; }
  void SetHorizontal(bool on) { _horizontal = on; }
  void SetVertical(bool on) { _vertical = on; }
  ScrollPhysics Physics() const { return {_movement, _elasticity, _inertia, _deceleration}; }
  void SetPhysics(const ScrollPhysics& physics);
  float ScrollSensitivity() const { return _sensitivity; }
  void SetScrollSensitivity(float units) { _sensitivity = units; }

  glm::vec2 Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
  // Stops the content where it stands: its inertia and any glide to a resting place.
  void StopMovement() {
    _velocity = glm::vec2(0);
    _snapTarget.reset();
  }
  bool IsDragging() const { return _dragging; }
  // A pointer pressed on the content that has neither let go nor begun a drag: it holds the content
  // still, past its edge too, so that what was pressed stays under it.
  bool IsHeld() const;

  // The view and the content (grown to the view where smaller) in the viewport's own space.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }
  // Moves the content on the axes that scroll.
  void SetContentAnchoredPosition(glm::vec2 position);

  void SetSnap(SnapHook hook, float snapSpeed = 60) {
    _snap = std::move(hook);
    _snapSpeed = snapSpeed;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate(const FrameTime& time) override;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  // content, viewport, horizontal, vertical, movement, elasticity, inertia, decelerationRate,
  // scrollSensitivity, horizontalScrollbar, verticalScrollbar, onValueChanged.
  static void Describe(Fields<ScrollRect>& f);

 private:
  void SetNormalizedOnAxis(float value, int axis);
  void Link(bool subscribe);
  void OnHorizontalBar(float value) { SetHorizontalNormalizedPosition(value); }
  void OnVerticalBar(float value) { SetVerticalNormalizedPosition(value); }
  void Step(float dt);

  generic::Ref<Node> _content;
  generic::Ref<Node> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  ScrollMovement _movement = ScrollMovement::Elastic;
  float _elasticity = 0.1F;
  bool _inertia = true;
  float _deceleration = 0.135F;
  float _sensitivity = 40;
  generic::Ref<Scrollbar> _horizontalBar;
  generic::Ref<Scrollbar> _verticalBar;

  glm::vec2 _velocity{0};
  bool _dragging = false;
  generic::Ref<EventSystem> _holder;
  int _holdingPointer = 0;
  glm::vec2 _pointerStart{0};
  glm::vec2 _contentStart{0};
  bool _havePrevious = false;
  glm::vec2 _prevPosition{0};
  Rect _prevContent, _prevView;
  bool _linked = false;
  SnapHook _snap;
  float _snapSpeed = 60;
  std::optional<glm::vec2> _snapTarget;
  glm::vec2 _snapVelocity{0};
};

}  // namespace orvik::platform
