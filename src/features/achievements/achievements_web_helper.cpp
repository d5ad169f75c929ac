/*
 * Turns game events into named 32-bit statistics and hands them to the web controller in delayed
 * batches. Please ties the notifiers' events to handlers; a handler picks the figure that may have
 * changed and calls its Push method, which reads the current total from a profile or controller
 * instead of adding up by itself. PushStats stores that total in _stats and starts
 * DropStatsRoutine unless one is already waiting. After the wait the routine submits what the map
 * holds, if the player is the same and connected, and empties the map either way.
 */
#include "features/achievements/achievements_web_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "generic/routines/enumerator.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/clans/science_controller.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/influence_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_events.h"
#include "model/events/science_events.h"
#include "model/obstacles/obstacle.h"
#include "model/players/store_controllers.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/pvp_records.h"
#include "model/pvp/versus_outcome.h"
#include "net/session/online_controller.h"

namespace orvik::features::achievements {

namespace {

// NaN needs its own test: it would pass through std::clamp unchanged, and casting it to an integer
// is undefined. Other values are cut to the 32-bit range first and then lose their fraction, so
// 12.9 gives 12 and 3e9 gives 2147483647.
std::int32_t Clamped(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value,
                                              static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

// One list serves both directions, true from OnInjected and false from OnDispose, so a handler
// added here is also removed here.
void AchievementsWebHelper::Please(bool subscribe) {
  ClickerNotifier->Please<model::ClickerEvents::NewMaxLevelReached>(subscribe, this,
                                                                    &AchievementsWebHelper::OnMaxLevel);
  PVPNotifier->Please<model::PVPEvents::PVPFinished>(subscribe, this, &AchievementsWebHelper::OnPVPFinished);
  PVPNotifier->Please<model::PVPEvents::ArenaPVPFinished>(subscribe, this,
                                                          &AchievementsWebHelper::OnArenaFinished);
  PVPNotifier->Please<model::InfluenceEvents::TimersUpdated>(subscribe, this,
                                                             &AchievementsWebHelper::PushInfluence);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleDestroyed>(
      subscribe, this, &AchievementsWebHelper::OnObstacleDestroyed);
  NetworkingNotifier->Please<model::NetworkingEvents::DarkRitualOccured>(
      subscribe, this, &AchievementsWebHelper::OnDarkRitual);
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                     &AchievementsWebHelper::OnAuthenticated);
  ScienceNotifier->Please<model::ScienceEvents::TimersUpdated>(subscribe, this,
                                                               &AchievementsWebHelper::PushScience);
}

void AchievementsWebHelper::PushStats(const std::string& key, std::int32_t value) {
  _stats[key] = value;
  // A wait under way is left to run and is not restarted, so a steady stream of changes cannot put
  // the sending off.
  if (!_statsRoutine || _statsRoutine->IsFinished())
    _statsRoutine = RoutineExecutor->StartRoutine(DropStatsRoutine());
}

generic::Steps AchievementsWebHelper::DropStatsRoutine() {
  // Noted before the wait, to be compared with the player who is there after it.
  const std::string user = UserProfile->Id();
  co_yield generic::Wait::Seconds(SendDelay);
  // With the handle empty, the next PushStats starts a new wait.
  _statsRoutine.reset();
  // What was gathered offline, or for a player who has changed accounts since, is dropped.
  if (OnlineController->Connected() && UserProfile->Id() == user)
    for (const auto& [name, value] : _stats) WebController->SubmitStats(name, value);
  _stats.clear();
}

void AchievementsWebHelper::PushBosses() {
  PushStats(StatBossesKey, Clamped(StatisticsProfile->BossesKilled));
}
void AchievementsWebHelper::PushMonsters() {
  PushStats(StatMonstersKey, Clamped(StatisticsProfile->MobsKilled));
}
void AchievementsWebHelper::PushLevel() { PushStats(StatLevelKey, ProgressProfile->MaxReachedLevel()); }
void AchievementsWebHelper::PushRestarts() { PushStats(StatRestartKey, UserProfile->RestartsCount()); }
void AchievementsWebHelper::PushBattles() { PushStats(StatBattlesKey, InfluenceController->BattlesWon()); }
void AchievementsWebHelper::PushInfluence() {
  // Goes through double so that Clamped, and not a narrowing cast, deals with a total past the
  // 32-bit range.
  PushStats(StatInfluenceKey, Clamped(static_cast<double>(InfluenceController->Points())));
}
void AchievementsWebHelper::PushScience() {
  PushStats(StatScienceKey, Clamped(static_cast<double>(ScienceController->StatisticsPoints())));
}

void AchievementsWebHelper::OnPVPFinished(std::shared_ptr<model::IPVPInfo> info) {
  if (info && info->Outcome() == model::VersusOutcome::Victory) PushBattles();
}

void AchievementsWebHelper::OnArenaFinished(model::VersusOutcome outcome) {
  if (outcome == model::VersusOutcome::Victory) PushBattles();
}

// A null obstacle falls into the monster branch. That cannot miscount, because PushMonsters sends
// the profile's total again and adds nothing to it.
void AchievementsWebHelper::OnObstacleDestroyed(model::IObstacle* obstacle) {
  if (obstacle && obstacle->Type() == model::ObstacleType::Boss)
    PushBosses();
  else
    PushMonsters();
}

// Sends the current totals at login, which makes up for changes dropped while offline. The first
// push starts the wait and the others join the same burst.
void AchievementsWebHelper::OnAuthenticated() {
  PushBosses();
  PushMonsters();
  PushLevel();
  PushRestarts();
  PushBattles();
  PushInfluence();
}

}  // namespace orvik::features::achievements
