/*
 * Decides whether a pointer drag was a fast swipe and turns the verdict into events. The two
 * swipers do the measuring against the start position and time stored by OnBeginDrag, which
 * therefore has to come first in each drag. The two detectors are the scene components that feed
 * them pointer data and the unscaled clock, then dispatch the result. FastSwiper judges once, at
 * the end of the drag, while ExtendedFastSwiper can be asked on each move and keeps flags for how
 * far the drag has been judged.
 */
#include "gui/scrolling/swipe_detectors.h"

#include <cmath>

#include "generic/routines/routine_clock.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

double Now() { return generic::RoutineClock().UnscaledTime(); }

// Both bounds are exclusive and the sign is ignored: with limits 100 and 300, distances of 150 and
// -150 pass, while exactly 100 or 300 does not.
bool Within(float distance, int low, int high) {
  float size = std::fabs(distance);
  return static_cast<float>(low) < size && size < static_cast<float>(high);
}

}  // namespace

void FastSwiper::OnBeginDrag(const platform::PointerEventData& data, double now) {
  _timeStamp = now;
  _startPosition = _horizontalSwipe ? data.position.x : data.position.y;
}

SwipeResult FastSwiper::OnEndDrag(const platform::PointerEventData& data, double now) const {
  // Start minus current: a pointer going from x 400 to x 250 gives 150, which is answered as true.
  float d = _startPosition - (_horizontalSwipe ? data.position.x : data.position.y);
  if (now - _timeStamp < _fastSwipeThresholdTime &&
      Within(d, _fastSwipeThresholdDistance, _fastSwipeThresholdMaxLimit)) {
    return d > 0;
  }
  return std::nullopt;
}

void ExtendedFastSwiper::OnBeginDrag(const platform::PointerEventData& data, double now) {
  _inDrag = true;
  _errChecked = false;
  _passEvent = true;
  _timeStamp = now;
  _startPosition = data.position;
}

SwipeResult ExtendedFastSwiper::ProcessSwipeDetection(const platform::PointerEventData& data, double now) {
  float dx = _startPosition.x - data.position.x;
  float dy = _startPosition.y - data.position.y;
  // The axis is judged once per drag, at the first call that finds the pointer _errDistance or
  // more away on either axis; smaller moves leave the question open. With a distance of 3 on a
  // horizontal swiper, offsets (5, 1) stay a candidate, while (5, 4) and (1, 5) are dropped.
  if (!_errChecked) {
    bool drop = false;
    if (std::fabs(dx) >= _errDistance) {
      _errChecked = true;
      drop = !(_horizontalSwipe && std::fabs(dy) < _errDistance);
    } else if (std::fabs(dy) >= _errDistance) {
      _errChecked = true;
      drop = _horizontalSwipe;
    }
    if (drop) {
      // _passEvent stays true here, so a dropped drag still reaches the listeners as an ordinary
      // one.
      _inDrag = false;
      return std::nullopt;
    }
  }
  float d = _horizontalSwipe ? dx : dy;
  if (now - _timeStamp < _fastSwipeThresholdTime &&
      Within(d, _fastSwipeThresholdDistance, _fastSwipeThresholdMaxLimit)) {
    // Callers test _inDrag first, so clearing it limits a drag to one swipe; clearing _passEvent
    // tells them to hold back the remaining events until the next OnBeginDrag.
    _inDrag = false;
    _errChecked = true;
    _passEvent = false;
    return d > 0;
  }
  return std::nullopt;
}

SwipeResult ExtendedFastSwiper::OnDrag(const platform::PointerEventData& data, double now, bool& passEvent) {
  passEvent = _passEvent;
  return _inDrag ? ProcessSwipeDetection(data, now) : std::nullopt;
}

SwipeResult ExtendedFastSwiper::OnEndDrag(const platform::PointerEventData& data, double now,
                                          bool& passEvent) {
  passEvent = _passEvent;
  return _inDrag ? ProcessSwipeDetection(data, now) : std::nullopt;
}

FastSwiper& FastSwipeDetector::Swiper() {
  // Built on first use from the field values of that moment. The swiper keeps its own copies, so
  // fields changed later do not reach it.
  if (!_fastSwiper)
    _fastSwiper.emplace(_fastSwipeThresholdTime, _fastSwipeThresholdDistance, _horizontalSwipe);
  return *_fastSwiper;
}

void FastSwipeDetector::OnBeginDrag(platform::PointerEventData& data) { Swiper().OnBeginDrag(data, Now()); }

void FastSwipeDetector::OnEndDrag(platform::PointerEventData& data) {
  // The condition asks whether there is a result, not what it holds: a swipe towards larger
  // coordinates carries false and still raises FastSwipe.
  if (SwipeResult result = Swiper().OnEndDrag(data, Now())) {
    FastSwipe.Dispatch(*result);
  } else {
    NoSwipe.Dispatch();
  }
}

void FastSwipeDetector::Describe(platform::Fields<FastSwipeDetector>& f) {
  f.Optional("fastSwipeThresholdTime", &FastSwipeDetector::_fastSwipeThresholdTime)
      .Optional("fastSwipeThresholdDistance", &FastSwipeDetector::_fastSwipeThresholdDistance)
      .Optional("horizontalSwipe", &FastSwipeDetector::_horizontalSwipe);
}

ExtendedFastSwiper& ExtendedSwipeDetector::Swiper() {
  if (!_extendedFastSwiper) {
    _extendedFastSwiper.emplace(_fastSwipeThresholdTime, _fastSwipeThresholdDistance, _horizontalSwipe,
                                _errDistance);
    // Set only when the swiper is built, so a limit given later through SetSwipeThresholdMaxLimit
    // stays in force.
    _extendedFastSwiper->SetSwipeThresholdMaxLimit(300);
  }
  return *_extendedFastSwiper;
}

void ExtendedSwipeDetector::OnBeginDrag(platform::PointerEventData& data) {
  Swiper().OnBeginDrag(data, Now());
  // Listeners run before the press is cleared below, so they can still read it from the event
  // data.
  BeginDrag.Dispatch(&data);
  // The drag takes the finger: the pressed element is released without a click.
  if (platform::Node* pressed = data.press.Get()) {
    platform::events::Execute<platform::IPointerUpHandler>(
        *pressed, [&data](platform::IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  }
  data.eligibleForClick = false;
  data.press = {};
  data.rawPress = {};
}

void ExtendedSwipeDetector::OnDrag(platform::PointerEventData& data) {
  // With _fastSwipeOnDrag off, moves go straight to Drag and detection waits for OnEndDrag.
  if (_fastSwipeOnDrag) {
    bool pass = Swiper().PassEvent();
    if (Swiper().InDrag()) {
      if (SwipeResult result = Swiper().ProcessSwipeDetection(data, Now())) {
        // Listeners get the end of the drag before the swipe, so they have finished following the
        // finger when the swipe is handled.
        EndDrag.Dispatch(&data);
        FastSwipe.Dispatch(*result);
        return;
      }
    }
    if (!pass) return;
  }
  Drag.Dispatch(&data);
}

void ExtendedSwipeDetector::OnEndDrag(platform::PointerEventData& data) {
  bool pass = Swiper().PassEvent();
  if (Swiper().InDrag()) {
    if (SwipeResult result = Swiper().ProcessSwipeDetection(data, Now())) {
      EndDrag.Dispatch(&data);
      FastSwipe.Dispatch(*result);
      return;
    }
  }
  // False when the swipe already fired during a move; EndDrag was sent then and must not be sent
  // twice.
  if (pass) EndDrag.Dispatch(&data);
}

void ExtendedSwipeDetector::Describe(platform::Fields<ExtendedSwipeDetector>& f) {
  f.Optional("fastSwipeThresholdTime", &ExtendedSwipeDetector::_fastSwipeThresholdTime)
      .Optional("fastSwipeThresholdDistance", &ExtendedSwipeDetector::_fastSwipeThresholdDistance)
      .Optional("horizontalSwipe", &ExtendedSwipeDetector::_horizontalSwipe)
      .Optional("fastSwipeOnDrag", &ExtendedSwipeDetector::_fastSwipeOnDrag)
      .Optional("errDistance", &ExtendedSwipeDetector::_errDistance);
}

}  // namespace orvik::gui
