#pragma once

#include <limits>
#include <optional>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// A swipe's direction: true when the pointer moved towards smaller coordinates (left, or down), false
// towards larger ones; none when the drag was no swipe.
using SwipeResult = std::optional<bool>;

// Tells at the end of a drag whether it was a fast swipe along one axis: quicker than the time
// threshold and farther than the distance threshold (and nearer than the upper limit).
class FastSwiper {
 public:
  FastSwiper(float thresholdTime, int thresholdDistance, bool horizontal)
      : _fastSwipeThresholdTime(thresholdTime),
        _fastSwipeThresholdDistance(thresholdDistance),
        _horizontalSwipe(horizontal) {}
  void SetSwipeThresholdMaxLimit(int value) { _fastSwipeThresholdMaxLimit = value; }
  void OnBeginDrag(const platform::PointerEventData& data, double now);
  SwipeResult OnEndDrag(const platform::PointerEventData& data, double now) const;

 private:
  float _fastSwipeThresholdTime;
  int _fastSwipeThresholdDistance;
  bool _horizontalSwipe;
  float _startPosition = 0;
  double _timeStamp = 0;
  int _fastSwipeThresholdMaxLimit = std::numeric_limits<int>::max();
};

// The swiper that may fire while the finger still moves; a drag that first goes diagonally or across
// its axis is dropped for the rest of the drag.
class ExtendedFastSwiper {
 public:
  ExtendedFastSwiper(float thresholdTime, int thresholdDistance, bool horizontal, float errorDistance)
      : _fastSwipeThresholdTime(thresholdTime),
        _fastSwipeThresholdDistance(thresholdDistance),
        _horizontalSwipe(horizontal),
        _errDistance(errorDistance) {}
  void SetSwipeThresholdMaxLimit(int value) { _fastSwipeThresholdMaxLimit = value; }
  void OnBeginDrag(const platform::PointerEventData& data, double now);
  // Both give, in `passEvent`, whether drag events could be passed on before the call.
  SwipeResult OnDrag(const platform::PointerEventData& data, double now, bool& passEvent);
  SwipeResult OnEndDrag(const platform::PointerEventData& data, double now, bool& passEvent);
  bool InDrag() const { return _inDrag; }
  bool PassEvent() const { return _passEvent; }
  SwipeResult ProcessSwipeDetection(const platform::PointerEventData& data, double now);

 private:
  float _fastSwipeThresholdTime;
  int _fastSwipeThresholdDistance;
  bool _horizontalSwipe;
  float _errDistance;
  glm::vec2 _startPosition{0};
  double _timeStamp = 0;
  int _fastSwipeThresholdMaxLimit = std::numeric_limits<int>::max();
  bool _inDrag = false;
  bool _errChecked = false;
  bool _passEvent = true;
};

// Raises FastSwipe(direction) or NoSwipe at the end of every drag on its node.
class FastSwipeDetector final : public platform::Component,
                                public platform::IBeginDragHandler,
                                public platform::IDragHandler,
                                public platform::IEndDragHandler {
 public:
  float _fastSwipeThresholdTime = 0.3F;
  int _fastSwipeThresholdDistance = 100;
  bool _horizontalSwipe = true;

  generic::Enevt<bool> FastSwipe;
  generic::Enevt<> NoSwipe;

  FastSwiper& Swiper();
  void SetSwipeThresholdMaxLimit(int value) { Swiper().SetSwipeThresholdMaxLimit(value); }
  void OnBeginDrag(platform::PointerEventData& data) override;
  // Only the ends of a drag matter; taking its moves makes the node the one dragged.
  void OnDrag(platform::PointerEventData&) override {}
  void OnEndDrag(platform::PointerEventData& data) override;

  static void Describe(platform::Fields<FastSwipeDetector>& f);

 private:
  std::optional<FastSwiper> _fastSwiper;
};

// Raises FastSwipe as soon as a drag is one, passing the drag on to its listeners only until then;
// beginning a drag on it releases the pressed element without a click.
class ExtendedSwipeDetector final : public platform::Component,
                                    public platform::IBeginDragHandler,
                                    public platform::IDragHandler,
                                    public platform::IEndDragHandler {
 public:
  float _fastSwipeThresholdTime = 0.3F;
  int _fastSwipeThresholdDistance = 100;
  bool _horizontalSwipe = true;
  bool _fastSwipeOnDrag = true;
  float _errDistance = 3.0F;

  generic::Enevt<bool> FastSwipe;
  generic::Enevt<platform::PointerEventData*> Drag;
  generic::Enevt<platform::PointerEventData*> BeginDrag;
  generic::Enevt<platform::PointerEventData*> EndDrag;

  void SetSwipeThresholdMaxLimit(int value) { Swiper().SetSwipeThresholdMaxLimit(value); }
  ExtendedFastSwiper& Swiper();
  void Awake() override { Swiper(); }
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  static void Describe(platform::Fields<ExtendedSwipeDetector>& f);

 private:
  std::optional<ExtendedFastSwiper> _extendedFastSwiper;
};

}  // namespace orvik::gui
