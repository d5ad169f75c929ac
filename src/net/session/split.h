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
  // The platform's own store, or the pretend store of the store edition.
  static bool PurchasingSupported();
  // The store edition: this desktop build buys against the local server's pretend store.
  static void SetStoreEdition(bool on);
  static bool StoreEdition();
  static bool GameServicesSupported();
  static bool CanSelfLogin();
  // The pretend adverts: this desktop build shows rewarded adverts of its own pretend network.
  static void SetPretendAds(bool on);
  static bool PretendAds();
  // Computed once: no ads on devices with little memory or an old system; the pretend adverts on the
  // desktop when they are on.
  static bool IsAdsSupported();

  // The rule itself: `memoryMb` 0 when unknown; `apiLevel` reads the Android API level, 0 off Android.
  static bool AdsSupportedOn(engine::Platform platform, bool editor, int memoryMb,
                             const std::function<int()>& apiLevel);
  // Forgets the cached ads answer, for tests and a change of edition.
  static void ResetCache();
};

}  // namespace orvik::net
