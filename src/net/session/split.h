#pragma once

#include <functional>
#include <optional>

#include "engine/split/platform_split.h"

namespace orvik::net {

// Which optional features exist on the platform this build runs on.
class Split {
 public:
  static bool ShowAndroidStoreHint();
  static bool FacebookSDKSupported() { return true; }
  static bool ShowRateGame();
  static bool LocalNotificationsSupported() { return true; }
  static bool UsePauseFocus();
  static bool SaveOnQuit();
  static bool DelayedQuit();
  static bool PurchasingSupported();
  static bool GameServicesSupported();
  static bool CanSelfLogin();
  // Computed once: no ads on devices with little memory or an old system.
  static bool IsAdsSupported();

  // The rule itself: `memoryMb` 0 when unknown; `apiLevel` reads the Android API level, 0 off Android.
  static bool AdsSupportedOn(engine::Platform platform, bool editor, int memoryMb,
                             const std::function<int()>& apiLevel);
  // Forgets the cached ads answer, for tests and a change of edition.
  static void ResetCache();
};

}  // namespace orvik::net
