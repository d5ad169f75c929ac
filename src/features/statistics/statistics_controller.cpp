/*
 * Turns game events into counters in the statistics profile. Most handlers add straight to the
 * profile, while taps and recent gold first gather in `_clicks` and `_goldEarnsQueue`.
 * UpdateRoutine, run once per frame, turns those two into the best tap rate and the gold per
 * minute. An ascension folds the session's figures into the sacrificed totals and keeps a copy of
 * what it found, from which TakeBackAscension can restore them.
 */
#include "features/statistics/statistics_controller.h"

#include <algorithm>

#include "config/abilities/ability_entries.h"
#include "config/enumerations/enumerations.h"
#include "generic/routines/instructions.h"
#include "model/events/abilities_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/obstacles/obstacle.h"
#include "model/profiles/player_profiles.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"

namespace orvik::features::statistics {

using generic::Quad;
using generic::TimeSpan;

void StatisticsController::OnInjected() {
  Please(true);
  generic::RoutineExtensions::Restart(*RoutineExecutor, UpdateRoutine(), _updateRoutine);
}

void StatisticsController::OnDispose() {
  Please(false);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _updateRoutine);
}

// The same list serves both directions, so a handler added here is subscribed in OnInjected and
// dropped in OnDispose alike.
void StatisticsController::Please(bool subscribe) {
  HeroNotifier->Please<model::HeroesEvents::HeroLevelUpgraded>(subscribe, this,
                                                               &StatisticsController::OnHeroLevelUpgraded);
  AbilitiesNotifier->Please<model::AbilitiesEvents::AbilityActivated>(
      subscribe, this, &StatisticsController::OnAbilityActivated);
  CurrencyNotifier->Please<model::CurrencyEvents::GoldEarned>(subscribe, this,
                                                              &StatisticsController::OnGoldEarned);
  CurrencyNotifier->Please<model::CurrencyEvents::HeartsEarned>(subscribe, this,
                                                                &StatisticsController::OnHeartsEarned);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(subscribe, this,
                                                                  &StatisticsController::OnObstacleTapped);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleDestroyed>(
      subscribe, this, &StatisticsController::OnObstacleDestroyed);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &StatisticsController::OnGameStopped);
  GlobalNotifier->Please<model::GlobalEvents::GameUnpausedOrGainedFocus>(
      subscribe, this, &StatisticsController::OnGameUnpaused);
}

void StatisticsController::OnHeroLevelUpgraded(model::HeroLevelUpgradeData data) {
  StatisticsProfile->TotalSessionHeroesLevelUps += data.Delta;
}

void StatisticsController::OnAbilityActivated(config::AbilityType type) {
  if (type == config::AbilityType::Undefined) return;
  (*StatisticsProfile->AbilitiesActivationCount)[type] += 1;
}

void StatisticsController::OnGoldEarned(Quad gold) {
  StatisticsProfile->TotalGoldEarned += gold;
  StatisticsProfile->TotalSessionGoldEarned += gold;
  // The stamp is the expiry, not the time of earning: gold earned at 12:00:00 is stamped 12:01:00.
  // Entries are appended as they come, so while the clock runs forward the oldest expiry stays at
  // the front, which UpdateRoutine relies on.
  _goldEarnsQueue.push_back(
      {DateTimeProvider->OnlineSyncTime() + TimeSpan::FromSeconds(GoldStatsResetPeriod), gold});
}

void StatisticsController::OnHeartsEarned(Quad hearts) {
  // Negative amounts are dropped, so the total never falls through this handler.
  if (hearts < Quad(0)) return;
  StatisticsProfile->TotalHeartsEarned += hearts;
}

void StatisticsController::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> tap) {
  // A tap counts even when it comes without its arguments; only the crit count needs them.
  StatisticsProfile->TotalClicks += 1;
  _clicks += 1;
  if (tap && tap->Type == model::TapType::Crit) StatisticsProfile->TotalCrits += 1;
}

void StatisticsController::OnObstacleDestroyed(model::IObstacle* obstacle) {
  if (obstacle == nullptr) return;
  switch (obstacle->Type()) {
    case model::ObstacleType::Mob:
      StatisticsProfile->MobsKilled += 1;
      break;
    case model::ObstacleType::Chest:
      // A chest counts twice, as a kill and as an opened chest, so MobsKilled includes the chests.
      StatisticsProfile->MobsKilled += 1;
      StatisticsProfile->ChestOpened += 1;
      break;
    case model::ObstacleType::Boss:
      StatisticsProfile->BossesKilled += 1;
      break;
    default:
      break;
  }
}

// Emptying the queue brings the gold per minute down to zero at the routine's next pass; the
// session and overall totals stay.
void StatisticsController::OnGameStopped(model::StopArgs) { _goldEarnsQueue.clear(); }

void StatisticsController::OnGameUnpaused() { _goldEarnsQueue.clear(); }

void StatisticsController::UpdateOnAscendTheWorld() {
  model::StatisticsProfile& profile = *StatisticsProfile;
  // The copy must be taken before any field below changes. It replaces the copy of an earlier
  // ascension, so only the latest one can be taken back.
  _beforeAscension = BeforeAscension{profile, _goldEarnsQueue};
  profile.TotalDPSSacrificedOnAscend +=
      ClickerStats->GetStatValue(config::StatType::DPS, config::Element::Neutral);
  // The session's gold has to be added here before it is zeroed below. With 500 already sacrificed
  // and 200 earned this session, the total becomes 700 and the session starts again from 0.
  profile.TotalGoldSacrificedOnAscend += profile.TotalSessionGoldEarned;
  profile.TotalSessionHeroesLevelUps = 0;
  profile.GoldEarnedPerMinute = Quad(0);
  profile.TotalSessionGoldEarned = Quad(0);
  _goldEarnsQueue.clear();
}

// Restores only the five fields that the ascension changed, and the gold queue. Taps, kills and
// the overall gold counted since then are kept, although the copy holds the whole profile. Without
// a copy, or on a second call, nothing happens.
void StatisticsController::TakeBackAscension() {
  if (!_beforeAscension) return;
  model::StatisticsProfile& profile = *StatisticsProfile;
  const model::StatisticsProfile& was = _beforeAscension->profile;
  profile.TotalDPSSacrificedOnAscend = was.TotalDPSSacrificedOnAscend;
  profile.TotalGoldSacrificedOnAscend = was.TotalGoldSacrificedOnAscend;
  profile.TotalSessionHeroesLevelUps = was.TotalSessionHeroesLevelUps;
  profile.GoldEarnedPerMinute = was.GoldEarnedPerMinute;
  profile.TotalSessionGoldEarned = was.TotalSessionGoldEarned;
  _goldEarnsQueue = std::move(_beforeAscension->goldEarns);
  // Has to come last, because `was` refers into the copy that this destroys.
  _beforeAscension.reset();
}

// Clears only the running windows; the totals in the profile and the copy kept for
// TakeBackAscension are untouched.
void StatisticsController::Reset(bool) { ClearWindows(); }

void StatisticsController::ClearWindows() {
  _clicks = 0;
  _clicksTimer = 0;
  _goldEarnsQueue.clear();
}

generic::Steps StatisticsController::UpdateRoutine() {
  while (!DateTimeProvider->Initialized()) co_yield generic::NextFrame();
  // Drops the taps and gold gathered while the clock was not yet initialized, so both windows
  // begin with the first real pass.
  ClearWindows();
  while (true) {
    // The sum is built afresh from the queue on each pass. An entry stamped exactly `now` still
    // counts, as only earlier stamps are removed.
    generic::DateTime now = DateTimeProvider->OnlineSyncTime();
    while (!_goldEarnsQueue.empty() && _goldEarnsQueue.front().TimeStamp < now) _goldEarnsQueue.pop_front();
    Quad sum(0);
    for (const GoldEarnedEventData& entry : _goldEarnsQueue) sum += entry.Gold;
    StatisticsProfile->GoldEarnedPerMinute = sum;

    if (_clicksTimer < ClickStatsResetPeriod) {
      _clicksTimer += RoutineExecutor->ExecuteRoutineStep();
    } else {
      // The record only rises: a window of 7 taps after a best of 9 leaves 9. The tally and the
      // timer are then cleared together, so the next window starts empty.
      StatisticsProfile->MaxClicksPerSecond = std::max(StatisticsProfile->MaxClicksPerSecond, _clicks);
      _clicks = 0;
      _clicksTimer = 0;
    }
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::features::statistics
