#pragma once

#include <memory>
#include <string>

#include "generic/routines/steps.h"

namespace orvik::generic {
class IRoutineExecutor;
class IRoutine;
}  // namespace orvik::generic
namespace orvik::platform {
class Preferences;
}

namespace orvik::app {

struct AdjustAttributionData;

// Splits new players into the onboarding test's account groups from their install attribution: group
// 0 by default, 100 or 101 at random for the campaign under test. The group is chosen once a device,
// stored, and reported to product analytics.
class AccountGroupSelector {
 public:
  static constexpr const char* PrefsKey = "acc_gr_key";
  static constexpr int DefaultGroupId = 0;
  static constexpr double AttributionWaitTime = 10;
  // The campaign marker of the test; compared without regard to case.
  static inline std::string CampaignMarker = "q3wtb";

  // Loads the stored group; the deadline of the wait runs on `executor`, the preferences are the
  // engine's own store.
  static void Init(generic::IRoutineExecutor* executor, platform::Preferences* prefs);
  static int AccountGroupId() { return _accountGroupId; }
  static bool Selected() { return _accountGroupId >= 0; }
  // Chooses a group unless one is known.
  static void SelectGroup();
  // Without an executor the deadline of the wait is checked here, by whoever waits for the group.
  static void CheckDeadline();
  // Back to the state of a fresh process.
  static void Reset();

 private:
  static void StartWaitingAdjustAttribution();
  static void SelectGroupFromAttribution(const AdjustAttributionData& data);
  static void SetGroup(int group);
  static void OnAttributionChanged();
  static void OnAdjustSessionFailed();
  static void Unsubscribe();
  static generic::Steps ForceDefaultGroupRoutine();

  static inline int _accountGroupId = -1;
  static inline bool _adjustWaitStarted = false;
  static inline generic::IRoutineExecutor* _executor = nullptr;
  static inline platform::Preferences* _prefs = nullptr;
  static inline double _deadline = -1;
};

}  // namespace orvik::app
