// Forwards the install attribution, once the attribution SDK has it, to the backend's event tracker
// and to the metadata of the player's backend account. Lives for the whole run.
#pragma once

#include <string>

#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class IClock;
}  // namespace orvik::generic

namespace orvik::app {

class ConversionDataSender final : public platform::Component {
 public:
  static constexpr const char* AttributionEvent = "adjust_attribution";
  // The step at which every wait here looks again.
  static constexpr float DelaySecs = 0.5F;

  // The wall clock that the event's delay is measured on; the system's unless a test sets one.
  const generic::IClock* Clock = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnAttributionChanged();
  // Tracks `eventName` for the backend's tracker with the milliseconds since `initTime`, whether the
  // backend account was made in this run, and the engine's seconds since `initUnscaledTime`.
  void SendConversionDataEvent(const std::string& eventName, generic::DateTime initTime,
                               double initUnscaledTime);

 private:
  generic::Steps AttributionWaitRoutine();
  generic::Steps AttributionSendRoutine();
  generic::DateTime Now() const;

  bool _subscribed = false;
};

}  // namespace orvik::app
