/*
 * Applies level progress to the progress profile and tells the rest of the game about it. Kills
 * are counted by IncreaseProgress, and TryToCompleteCurrentLevel then decides from the stored
 * number whether the level is done. Completion moves the profile first and notifies afterwards, so
 * listeners read the new levels. Time warps and dark rituals arrive as networking events and are
 * passed on to the same profile.
 */
#include "core/progress/progress_controller.h"

#include "config/levels/level_entries.h"
#include "model/events/clicker_events.h"
#include "model/events/networking_events.h"
#include "model/events/stat_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/save/warp_data.h"
#include "model/settings/game_settings.h"
#include "net/requests/request_controller.h"

namespace orvik::core {

void ProgressController::CompleteCurrentLevel() {
  // Read before the profile moves, as the comparison below is the only sign of a new maximum.
  // NewMaxLevelReached goes out before NewLevelReached, and repeating an old level sends only the
  // second.
  const std::int32_t before = ProgressProfile->MaxReachedLevel();
  ProgressProfile->OnCurrentLevelCompleted(GameSettings->AutoAdvanceIsOn());
  if (ProgressProfile->MaxReachedLevel() > before) {
    ClickerNotifier->Notify<model::ClickerEvents::NewMaxLevelReached>(ProgressProfile->MaxReachedLevel());
  }
  ClickerNotifier->Notify<model::ClickerEvents::NewLevelReached>(ProgressProfile->CurrentMaxLevel());
}

void ProgressController::IncreaseProgress() {
  ProgressProfile->SetCurrentMobNumber(ProgressProfile->CurrentMobNumber() + 1);
}

void ProgressController::TryToCompleteCurrentLevel() {
  const std::int32_t level = ProgressProfile->CurrentMaxLevel();
  // The stored number is one below the kill count. If 10 mobs are needed, 9 completes the level
  // and 8 does not; a boss level needs one kill, so 0 is enough.
  const std::int32_t stored = ProgressProfile->CurrentMobNumber();
  const bool done = model::IsBossLevel(level, GameplayParams->LevelsPerBoss())
                        ? stored >= 0
                        : stored + 1 >= GameplayParams->MobsForNextLevel(true);
  if (done) {
    CompleteCurrentLevel();
  }
}

// Builds a new level object on each call; changing it does not change the profile.
std::unique_ptr<config::IClickerLevel> ProgressController::GetCurrentLevel() {
  const std::int32_t current = ProgressProfile->CurrentLevel();
  if (current < ProgressProfile->CurrentMaxLevel()) {
    // A level below the maximum is replayed as a completed monster-count level, even where a boss stands.
    auto level = model::GetNewLevel(*GameplayParams, current, true, true);
    level->SetState(config::LevelState::Completed);
    level->SetProgress(level->Target());
    return level;
  }
  auto level = model::GetNewLevel(*GameplayParams, current, true, false);
  level->SetState(config::LevelState::InProgress);
  // Other objectives, such as a boss, keep the progress that GetNewLevel gave them.
  if (level->ObjectiveType() == config::LevelObjectiveType::MonsterCount) {
    level->SetProgress(static_cast<float>(ProgressProfile->CurrentMobNumber() + 1));
  }
  return level;
}

void ProgressController::SwitchCurrentLevel(std::int32_t level) {
  // Choosing the same level again returns early, so it does not force out a half-filled kill
  // batch.
  if (ProgressProfile->CurrentLevel() == level) {
    return;
  }
  ProgressProfile->SetCurrentLevel(level);
  if (RequestController) {
    // Makes MobRewardsController send the kills collected so far, so they are not held back until
    // its timer ends.
    RequestController->Sync(net::RequestSync::Mobs);
  }
}

void ProgressController::OnTimeWarped(std::shared_ptr<const model::WarpData> warp) {
  if (warp == nullptr) {
    return;
  }
  // A first profile that the warp carried past its best level is reported before the profile moves.
  const std::int32_t before = ProgressProfile->MaxReachedLevel();
  // Only a real gain counts: with a best level of 120, a warp to 120 reports nothing and one to
  // 121 reports 121 and 120. Whatever this test gives, the profile is still warped below.
  if (warp->MaxReachedLevel > before && StatNotifier && UserProfile && UserProfile->Data().FirstProfile) {
    StatNotifier->Notify<model::StatEvents::TimeWarpNewMaxLevelReached>(warp->MaxReachedLevel, before);
  }
  ProgressProfile->OnTimeWarped(*warp);
}

void ProgressController::OnDarkRitual(std::shared_ptr<const model::DarkRitualData> data) {
  if (data != nullptr) {
    ProgressProfile->OnDarkRitual(*data);
  }
}

void ProgressController::Please(bool subscribe) {
  // Without a networking notifier there is nothing to subscribe to or to leave, and the other
  // methods still work.
  if (!NetworkingNotifier) {
    return;
  }
  NetworkingNotifier->Please<model::NetworkingEvents::TimeWarped>(subscribe, this,
                                                                  &ProgressController::OnTimeWarped);
  NetworkingNotifier->Please<model::NetworkingEvents::DarkRitualOccured>(subscribe, this,
                                                                         &ProgressController::OnDarkRitual);
}

}  // namespace orvik::core
