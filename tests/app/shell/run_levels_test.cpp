#include <gtest/gtest.h>

#include "app/shell/play_session.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "platform/host/headless_host.h"

namespace orvik::app {
namespace {

// The free part of the scene right of the heroes list, where a tap reaches the monster.
constexpr glm::vec2 Scene{1000, 420};

// Where the player stands in the run, as the progress profile holds it.
struct RunStanding {
  std::int32_t level = 0;
  std::int32_t maxLevel = 0;
  std::int32_t mob = 0;
  std::int32_t maxReached = 0;
  bool operator==(const RunStanding&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunStanding& run) {
  return out << "level " << run.level << " of " << run.maxLevel << ", kill " << run.mob << ", reached "
             << run.maxReached;
}

class RunLevels : public testing::PlaySession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game->RunUntil([&] { return gameplay->Enabled(); }, 10));
    progress = container->Resolve<model::IProgressProfile>();
  }
  // Taps the monster, ten taps a second, until one more has died.
  void KillOne() {
    auto* statistics = container->Resolve<model::StatisticsProfile>();
    const double start = statistics->MobsKilled;
    for (int tap = 0; tap < 400 && statistics->MobsKilled <= start; ++tap) {
      game->Host().Tap(Scene);
      Frames(3);
    }
    ASSERT_GT(statistics->MobsKilled, start) << "at level " << progress->CurrentLevel();
  }
  RunStanding Now() const {
    return {progress->CurrentLevel(), progress->CurrentMaxLevel(), progress->CurrentMobNumber(),
            progress->MaxReachedLevel()};
  }

  model::IProgressProfile* progress = nullptr;
};

// The run is the server's: a restart comes back at the level being played, with the run's maximum
// level and the kills already made there, even after a step back below the maximum.
TEST_F(RunLevels, ARestartComesBackAtTheSameLevelWithTheSameKills) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (int kill = 0; kill < 60 && (progress->CurrentMaxLevel() < 3 || progress->CurrentMobNumber() < 1);
       ++kill)
    ASSERT_NO_FATAL_FAILURE(KillOne());
  ASSERT_EQ(progress->CurrentMaxLevel(), 3);
  ASSERT_EQ(progress->CurrentLevel(), 3);

  // Back one level, as a player farming below a boss does: the kills there leave the maximum's own.
  container->Resolve<framework::INotifier<model::ISettingsEvent>>()
      ->Notify<model::SettingsEvents::ChangeAutoAdvance>(false);
  container->Resolve<framework::INotifier<model::IUIEvent>>()
      ->Notify<model::UIEvents::SwitchLevelButtonClicked>(2);
  ASSERT_TRUE(Await([&] { return progress->CurrentLevel() == 2; }, 10));
  ASSERT_NO_FATAL_FAILURE(KillOne());
  ASSERT_NO_FATAL_FAILURE(KillOne());
  const RunStanding before = Now();
  ASSERT_EQ(before.level, 2);
  ASSERT_GE(before.mob, 1);
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Now(), before);
}

}  // namespace
}  // namespace orvik::app
