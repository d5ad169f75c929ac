#pragma once

#include <cstdint>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"

namespace orvik::app {

// The hook for load-time and quality measurements; this build measures nothing.
class GamePerformanceManager final : public framework::IDependent {
 public:
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);

  // Once a process; nothing further.
  static void Init() { _initialised = true; }
  static bool Initialised() { return _initialised; }
  void SetQuality(int) {}
  std::uint64_t StartRecordingLoadingTime() { return 0; }
  void StopRecordingLoadingTime(std::uint64_t) {}

 private:
  static inline bool _initialised = false;
};

}  // namespace orvik::app
