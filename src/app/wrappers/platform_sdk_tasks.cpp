/*
 * Startup tasks written as coroutines: two finish without suspending, while the orientation task
 * runs frame by frame until its deadline.
 */
#include "app/wrappers/platform_sdk_tasks.h"

#include "app/startup/platform_tasks.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "generic/routines/routine_clock.h"

namespace orvik::app {

generic::Steps IosATTTask::RunStatic() {
  if (IsSupported()) InitATTDependentParts();
  // With no yield in the body, this statement is what makes the function a coroutine.
  co_return;
}

bool ForceOrientationTask::IsSupported() {
  return engine::OR::AllowChangeOrientation() &&
         engine::split::IsMobile(engine::SplitBase::CurrentPlatform()) && !engine::SplitBase::IsEditor();
}

generic::Steps ForceOrientationTask::TaskRun() {
  using engine::DeviceOrientation;
  using engine::OR;
  SwitchOrientationTask::LogOrientation("Start forcing orientation during " +
                                        std::to_string(static_cast<int>(Seconds)));
  // Unscaled time keeps the period independent of game speed: started at 5 s, it ends at 25 s.
  double deadline = generic::RoutineClock().UnscaledTime() + Seconds;
  while (generic::RoutineClock().UnscaledTime() < deadline) {
    // Acts only when the current orientation does not match, so a screen already in landscape is
    // not set again.
    if (OR::Landscape() && !OR::IsLandscape(OR::ScreenOrientation())) {
      OR::SetScreenOrientation(DeviceOrientation::LandscapeLeft);
      SwitchOrientationTask::LogOrientation("FORCING orientation to Landscape");
    } else if (OR::Portrait() && !OR::IsPortrait(OR::ScreenOrientation())) {
      OR::SetScreenOrientation(DeviceOrientation::Portrait);
      SwitchOrientationTask::LogOrientation("FORCING orientation to Portrait");
    }
    // Hands control back each frame; without it the loop would block until the deadline.
    co_yield generic::NextFrame();
  }
}

generic::Steps GooglePlayGamesTask::TaskRun() {
  // Activate may be empty, and calling an empty std::function throws, hence the test.
  if (!engine::PlayerPrefsWithCache::Shared().HasKey(engine::shared_consts::TinyClickerCompletedPrefKey) &&
      Activate)
    Activate();
  co_return;
}

}  // namespace orvik::app
