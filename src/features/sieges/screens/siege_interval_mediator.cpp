/*
 * Works out when the big boss can be fought and feeds the siege list its state and countdown. The
 * window is built from the bosses' configured hours, shifted by the realm's offset, and cached
 * until it ends or no longer matches the selected rating period. Updating the widget goes through
 * that cache, so a stale window is replaced before it is shown. The end of the week's siege is
 * computed apart from it, from server time alone.
 */
#include "features/sieges/screens/siege_interval_mediator.h"

#include <algorithm>
#include <set>
#include <vector>

#include "config/battler/battler_config.h"
#include "config/sieges/boss_siege_config.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/time/server_time.h"

namespace orvik::features::sieges {

using generic::DateTime;
using generic::TimeSpan;

void SiegeIntervalMediator::Please(ISiegeUIView* view, bool subscribe) {
  View = view;
  if (!subscribe) _interval.reset();
}

std::optional<SiegeBigBossInterval> SiegeIntervalMediator::GenerateBigBossInterval() const {
  SiegeRatingsMediator* ratings = BaseMediator ? BaseMediator->RatingsMediator() : nullptr;
  if (!ratings || !BossSiegeConfig || !RealmsController) return std::nullopt;
  const model::RatingPeriod& period = ratings->CurrentPeriod();
  auto siege = BossSiegeConfig->GetSiegeEntry(period.configId);
  if (!siege) return std::nullopt;
  const model::ServerTime now = RealmsController->GetServerTime();

  std::set<std::int32_t> hourSet, types;
  const std::vector<std::int32_t> bigBosses = siege->BigBossIds.value_or(std::vector<std::int32_t>{});
  for (std::int32_t id : bigBosses) {
    auto boss = BossSiegeConfig->GetBossEntry(id);
    // Hours belong to the boss type, so bosses sharing a type are read once.
    if (!boss || !types.insert(boss->BossType).second) continue;
    auto generation = BossSiegeConfig->GetGenerationEntry(boss->BossType);
    if (!generation) continue;
    hourSet.insert(generation->Hours.begin(), generation->Hours.end());
  }
  // The remainder keeps the sign of the sum, as the offset may be negative.
  std::vector<std::int32_t> hours;
  // Hour 22 with an offset of 3 gives 1; hour 1 with an offset of -3 gives -2, a window starting
  // at 22:00 the day before.
  for (std::int32_t hour : hourSet) hours.push_back((hour + RealmsController->SiegeOffset()) % 24);
  std::sort(hours.begin(), hours.end());
  if (now.IsSunday()) std::erase_if(hours, [](std::int32_t hour) { return hour >= SundayLimit; });

  // Hours next to each other make one window.
  const DateTime day = now.BeginningOfDay();
  std::vector<SiegeBigBossInterval> windows;
  for (std::size_t i = 0; i < hours.size(); ++i) {
    const DateTime end = day + TimeSpan::FromHours(hours[i] + 1);
    // Sorted hours 3, 4, 5 and 9 give two windows, 3:00 to 6:00 and 9:00 to 10:00.
    if (i > 0 && hours[i] - hours[i - 1] <= 1)
      windows.back().EndTime = end;
    else
      windows.emplace_back(day + TimeSpan::FromHours(hours[i]), end);
  }
  if (windows.empty()) return std::nullopt;
  std::stable_sort(windows.begin(), windows.end(),
                   [](const auto& a, const auto& b) { return a.StartTime < b.StartTime; });
  const DateTime current = now.Current();
  // Picks the first window not yet over, whether open or still ahead. With the windows above, 7:00
  // finds the one at 9:00, while 11:00 finds none and takes the first one a day later.
  auto open = std::find_if(windows.begin(), windows.end(), [&](const SiegeBigBossInterval& window) {
    return window.StartTime > current || window.EndTime > current;
  });
  SiegeBigBossInterval interval =
      open != windows.end()
          ? *open
          : SiegeBigBossInterval(windows.front().StartTime.AddDays(1), windows.front().EndTime.AddDays(1));
  // Stamped with its period so that ActualInterval can tell when the selection has moved to
  // another.
  interval.Period = period.period;
  interval.FirstBigBossId = bigBosses.empty() ? -1 : bigBosses.front();
  return interval;
}

// Returns the cache itself, so a later call may change what the reference shows. An empty result
// is not final: the next call tries again.
const std::optional<SiegeBigBossInterval>& SiegeIntervalMediator::ActualInterval() {
  if (!_interval || (DateTimeProvider && _interval->EndTime < DateTimeProvider->OnlineSyncTime()))
    _interval = GenerateBigBossInterval();
  SiegeRatingsMediator* ratings = BaseMediator ? BaseMediator->RatingsMediator() : nullptr;
  if (_interval && ratings && _interval->Period != ratings->SelectedPeriod().period)
    _interval = GenerateBigBossInterval();
  return _interval;
}

void SiegeIntervalMediator::UpdateInterval() {
  const std::optional<SiegeBigBossInterval>& interval = ActualInterval();
  SiegeRatingsMediator* ratings = BaseMediator ? BaseMediator->RatingsMediator() : nullptr;
  BossSiegesWidget* widget = View ? View->SiegesWidget() : nullptr;
  if (!interval || !ratings || !widget || !DateTimeProvider) return;
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  const model::RatingPeriod& current = ratings->CurrentPeriod();
  auto state = BossSiegesWidget::BigBossState::Till;
  double left = 0;
  // A window moved to the next day can fall past the period's end; it is then shown as ended
  // rather than as coming soon.
  if (interval->Period < current.period || interval->StartTime >= current.end) {
    state = BossSiegesWidget::BigBossState::End;
  } else if (now < interval->StartTime) {
    state = BossSiegesWidget::BigBossState::Soon;
    // Seconds until the opening; in the other two states `left` stays 0.
    left = (interval->StartTime - now).TotalSeconds();
  }
  std::shared_ptr<const config::BattlerHeroEntry> hero;
  if (BossSiegeConfig && BattlerConfig)
    if (auto boss = BossSiegeConfig->GetBossEntry(interval->FirstBigBossId))
      hero = BattlerConfig->GetHeroEntry(boss->BossId);
  widget->SetBigBossInfo(state, left, hero);
}

// The siege ends SundayFinishDiff seconds before the week does. If that were 3600, 5000 seconds
// left in the week would give a finishTime of 1400 and false, and 3000 would give 0 and true.
// Without a RealmsController the time is also 0 but the result is false, so go by the result.
bool SiegeIntervalMediator::IsSiegeFinished(double& finishTime) const {
  finishTime = 0;
  if (!RealmsController) return false;
  const model::ServerTime now = RealmsController->GetServerTime();
  const double left = (now.EndOfWeek() - now.Current()).TotalSeconds() - SundayFinishDiff;
  finishTime = std::max(left, 0.0);
  return left <= 0;
}

}  // namespace orvik::features::sieges
