/*
 * Steps the onboarding decision with a hand-moved clock, so that its waits cost no real time and
 * can be measured exactly. The decision reads the shared cached preferences and the group selector
 * and leaves its answer in a static flag; all three outlive a test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include "app/accounts/account_groups.h"
#include "app/accounts/onboarding_handover.h"
#include "app/support/recorded_events.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"

namespace orvik::app {
namespace {

class OnboardingDetectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&_clock);
    _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(
        std::filesystem::temp_directory_path() / ("gloomdelver-detect-" + std::to_string(::getpid()))));
    _prefsFile = std::filesystem::temp_directory_path() /
                 ("gloomdelver-detect-" + std::to_string(::getpid()) + ".txt");
    _prefs = std::make_unique<platform::Preferences>(_prefsFile);
    engine::PlayerPrefsWithCache::Shared().DeleteKey(engine::shared_consts::TinyClickerCompletedPrefKey);
    DetectTutorialTask::SkipTutorial = false;
  }
  void TearDown() override {
    engine::PlayerPrefsWithCache::Shared().DeleteKey(engine::shared_consts::TinyClickerCompletedPrefKey);
    DetectTutorialTask::SkipTutorial = false;
    AccountGroupSelector::Reset();
    generic::SetRoutineClock(nullptr);
    std::filesystem::remove(_prefsFile);
  }
  // Steps the decision a frame of half a second at a time; the seconds it took.
  double Decide() {
    AccountGroupSelector::Init(nullptr, _prefs.get());
    auto routine = generic::Routine::Run(DetectTutorialTask::CheckRoutine());
    // A routine that is already finished once started skips the loop and gives exactly 0.0, which
    // the stored-group test relies on. Otherwise at most 100 steps of 0.5 seconds, 50 played
    // seconds, pass before the expectation below fails.
    double start = _clock.UnscaledTime();
    for (int frame = 0; frame < 100 && !routine->IsFinished(); ++frame) {
      _clock.Advance(0.5);
      routine->MoveNext();
    }
    EXPECT_TRUE(routine->IsFinished());
    return _clock.UnscaledTime() - start;
  }

  generic::ManualRoutineClock _clock;
  std::unique_ptr<platform::ScopedFolders> _folders;
  std::filesystem::path _prefsFile;
  std::unique_ptr<platform::Preferences> _prefs;
  testing::RecordedEvents _events;
};

TEST_F(OnboardingDetectionTest, APlayerWhoReachedTheGameHereSkipsTheOnboarding) {
  engine::PlayerPrefsWithCache::Shared().SetInt(engine::shared_consts::TinyClickerCompletedPrefKey, 1);
  Decide();
  EXPECT_TRUE(DetectTutorialTask::SkipTutorial);
  EXPECT_NE(_events.Find("tutorial_skip_by_prefs"), nullptr);
}

TEST_F(OnboardingDetectionTest, AStoredGroupDecidesAtOnceAndANewPlayerWaitsForOne) {
  // Zero is a stored group like any other: having the key decides, not its value.
  _prefs->SetInt(AccountGroupSelector::PrefsKey, 0);
  EXPECT_EQ(Decide(), 0.0);
  EXPECT_FALSE(DetectTutorialTask::SkipTutorial);
  EXPECT_TRUE(_events.entries.empty());
  // The selector keeps its state between decisions, so it is reset here and the key deleted below;
  // otherwise the second decision could take the group of the first.
  AccountGroupSelector::Reset();

  _prefs->DeleteAll();
  double waited = Decide();  // no attribution comes: the default group after the wait
  // At least, not exactly: the clock moves in half seconds, so the end is noticed only on a step.
  EXPECT_GE(waited, AccountGroupSelector::AttributionWaitTime);
  EXPECT_EQ(AccountGroupSelector::AccountGroupId(), 0);
  EXPECT_FALSE(DetectTutorialTask::SkipTutorial);
  EXPECT_NE(_events.Find("tutorial_skip_breaked"), nullptr);
}

}  // namespace
}  // namespace orvik::app
