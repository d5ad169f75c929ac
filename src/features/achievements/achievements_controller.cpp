/*
 * Joins the server's achievement statistics with the amounts the client measures itself. Stat
 * changes and taps feed the meters, a change starts one delayed report, and UpdateClientProgress
 * sends the statistics the player has seen together with the meters that are ahead of the server's
 * count. Answers to both kinds of request go through Restore, which replaces the statistics whole.
 * Two members tie this together: _watched holds the seen ids until a report takes them, and
 * _clicksKnown tells whether the tap meter already includes the server's count.
 */
#include "features/achievements/achievements_controller.h"

#include <algorithm>

#include "config/achievements/achievements_config.h"
#include "config/enumerations/enumerations.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/achievement_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/validation_events.h"
#include "model/networking/networking_exception.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"

namespace orvik::features::achievements {

using config::AchievementType;
using generic::Quad;
using model::AchievementEvents;

namespace {

// TryUncompleted answers in this order, whatever the order of the stored statistics.
constexpr AchievementType kNotificationStats[] = {AchievementType::GoldEarned,
                                                  AchievementType::GoldEarnedTotal, AchievementType::MaxLevel,
                                                  AchievementType::MobsKilled, AchievementType::BossesKilled};

// The ranges have gaps: 13 and 21 pass, 14 and 24 do not. GetUncompleted gives no steps for an id
// outside them.
bool IsSingleType(std::int32_t id) {
  return (id >= 1 && id <= 13) || (id >= 21 && id <= 23) || (id >= 26 && id <= 30);
}

// The newest achievement of the chain that the progress reaches, none when it reaches none.
std::shared_ptr<const config::AchievementEntry> NewestReached(const config::StatAchievementEntry& chain,
                                                              Quad progress) {
  // The last match in chain order wins, so this relies on the chain running from low to high
  // values. With tiers of 10, 50 and 100, a progress of 60 gives the tier of 50.
  std::shared_ptr<const config::AchievementEntry> newest;
  for (const auto& achievement : chain.Achievements)
    if (achievement->Value <= progress) newest = achievement;
  return newest;
}

// Whether `achievement` is the newest of its statistic's chain that the progress reaches: reached, with no
// tier of a higher value reached too.
bool IsPending(const config::StatAchievementEntry& chain, const config::AchievementEntry& achievement,
               Quad progress) {
  // Compares values and not positions, so the chain's order does not matter here. With tiers of
  // 10, 50 and 100 and a progress of 60, only the tier of 50 qualifies: 10 is outdone by it and
  // 100 is not reached.
  if (!(achievement.Value <= progress)) return false;
  return std::none_of(chain.Achievements.begin(), chain.Achievements.end(), [&](const auto& other) {
    return achievement.Value < other->Value && other->Value <= progress;
  });
}

}  // namespace

// The handlers look these meters up with at(), which throws for a missing key, so each type they
// use has to be made here.
AchievementsController::AchievementsController() {
  _clientStats[AchievementType::DPS] = std::make_unique<AchievementProgress>();
  _clientStats[AchievementType::ClicksCount] = std::make_unique<AchievementProgress>();
  _clientStats[AchievementType::ClicksPerSecondCount] = std::make_unique<TimedAchievementProgress>();
  _clientStats[AchievementType::CritsPerSecondCount] = std::make_unique<TimedAchievementProgress>();
}

void AchievementsController::OnInjected() {
  Please(true);
  if (!RequestController) return;
  // The taps counted since the last report go out with every sync of the batched changes, as the quit
  // sends them: a quit inside the report's wait lost them, and the achievement never counted them.
  generic::Ref<AchievementsController> self(this);
  RequestController->RegisterSync(net::RequestSync::Achievements, [self](net::RequestSync) {
    if (auto* controller = self.Get()) controller->UpdateClientProgress();
  });
  // The modifiers are passed on as an event instead of being applied here; OnUpdateModifiers hears
  // it through the subscription made in Please.
  RequestController->RegisterCallback("modifiers", [this](const net::RequestCallbackData& data) {
    const generic::Json& modifiers = data.json["modifiers"];
    if (!modifiers.IsObject()) return;
    NetworkingNotifier->Notify<model::NetworkingSessionEvents::UpdateModifiers>(
        model::Modifiers::Parse(&modifiers));
  });
}

void AchievementsController::OnDispose() { Please(false); }

// Subscribing and unsubscribing share this one list, so a handler added here is also taken off on
// disposal. A notifier that is not there is skipped.
void AchievementsController::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &AchievementsController::Reset);
  if (GameplayNotifier) {
    GameplayNotifier->Please<model::GameplayEvents::StatChanged>(subscribe, this,
                                                                 &AchievementsController::OnStatChanged);
    GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(
        subscribe, this, &AchievementsController::OnObstacleTapped);
  }
  if (ValidationNotifier)
    ValidationNotifier->Please<model::ValidationEvents::PendingAchievementsStatus>(
        subscribe, this, &AchievementsController::OnPendingStatus);
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::NetworkingSessionEvents::UpdateModifiers>(
        subscribe, this, &AchievementsController::OnUpdateModifiers);
}

bool AchievementsController::AnyRecentAchievements() const {
  // The pending status names no statistic, so it counts only while nothing seen awaits a report;
  // after that the marks of the single statistics decide.
  if (_pending && _watched.empty()) return true;
  return std::any_of(_stats.begin(), _stats.end(), [&](const auto& entry) {
    return entry.second.Pending && !_watched.contains(entry.first);
  });
}

std::vector<model::AchievementInfo> AchievementsController::GetAchievementInfos() const {
  std::vector<model::AchievementInfo> infos;
  for (const auto& [id, achievement] : AchievementsConfig->Achievements()) {
    if (achievement->IsHidden) continue;
    auto chain = AchievementsConfig->GetStatForAchievement(id);
    if (!chain) continue;
    model::AchievementInfo info{achievement, Quad::Zero, false};
    // A statistic the server has not sent leaves the progress at zero and the achievement not just
    // completed.
    if (auto stat = _stats.find(chain->ID); stat != _stats.end()) {
      info.Progress = stat->second.Progress;
      // The pending mark belongs to the whole statistic; IsPending narrows it to the one tier that
      // should be shown as new.
      info.IsJustCompleted = stat->second.Pending && IsPending(*chain, *achievement, info.Progress);
    }
    infos.push_back(std::move(info));
  }
  return infos;
}

// With no visible achievement nothing is left to reach: the share is whole.
float AchievementsController::GetOverallProgress() const {
  int all = 0;
  int reached = 0;
  for (const auto& [id, achievement] : AchievementsConfig->Achievements()) {
    if (achievement->IsHidden) continue;
    ++all;
    auto chain = AchievementsConfig->GetStatForAchievement(id);
    // An achievement without a chain still counts in the total but cannot be reached. One reached
    // out of four visible gives 0.25.
    if (!chain) continue;
    if (auto stat = _stats.find(chain->ID);
        stat != _stats.end() && stat->second.Progress >= achievement->Value)
      ++reached;
  }
  return all == 0 ? 1.0f : static_cast<float>(reached) / static_cast<float>(all);
}

// Works from the statistic passed in, not from the stored one. A tier equal to the progress is
// already reached: at 50, tiers of 10, 50 and 100 leave only 100.
std::vector<model::AchievementData> AchievementsController::GetUncompleted(
    const model::AchievementStat& statistic) const {
  std::vector<model::AchievementData> steps;
  if (!IsSingleType(statistic.ID)) return steps;
  auto chain = AchievementsConfig->GetStat(statistic.ID);
  if (!chain) return steps;
  for (const auto& achievement : chain->Achievements)
    if (!achievement->IsHidden && achievement->Value > statistic.Progress)
      steps.push_back({achievement->ID, statistic.Progress, achievement->Value});
  return steps;
}

std::vector<model::AchievementStat> AchievementsController::TryUncompleted() const {
  std::vector<model::AchievementStat> stats;
  if (_stats.empty()) return stats;
  for (AchievementType type : kNotificationStats) {
    auto stat = _stats.find(static_cast<std::int32_t>(type));
    if (stat == _stats.end()) continue;
    auto chain = AchievementsConfig->GetStat(stat->first);
    // Looking at the last tier alone is enough while chains run from low to high: once it is
    // reached, nothing in the chain is left.
    if (chain && !chain->Achievements.empty() && chain->Achievements.back()->Value > stat->second.Progress)
      stats.push_back(stat->second);
  }
  return stats;
}

// Without `update` this only fetches the list, and `watched` and `progress` are not sent.
void AchievementsController::SendTask(bool update, std::vector<std::int32_t> watched,
                                      std::vector<std::pair<std::int32_t, Quad>> progress, bool asked) {
  auto task = update ? net::achievement_requests::UpdateAchievements(watched, progress)
                     : net::achievement_requests::GetAchievements();
  generic::Ref<AchievementsController> self(this);
  // The answer may come after the controller has gone; the weak reference then lets it pass
  // without effect.
  task->Process = [self](const std::vector<model::AchievementStat>& stats) {
    if (auto* controller = self.Get()) controller->Restore(stats);
    return true;
  };
  // The statistics are restored only from the answer, and the progress is measured again for the next
  // report; the achievements the player saw are kept for it, where a refusal would drop them.
  task->AddErrorHandler(
      net::RequestTask::ErrorHandler::Closure(this, [this, watched](const model::NetworkingException& error) {
        // The caller has already emptied _watched, so the ids are put back for the next report.
        // Ids seen in the meantime stay, and the set takes no duplicates.
        if (net::GoesOnFrom(error)) _watched.insert(watched.begin(), watched.end());
      }));
  // Asked for as the screen opens, a refusal is told; in the screen's refresh and the progress reports
  // it goes unsaid. A lost connection stops the game.
  if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, asked);
  net::Send(task, *RequestController, net::RequestSpinner::None,
            update ? net::RequestQueue::Default : net::RequestQueue::Queued);
}

void AchievementsController::RequestUpdate(bool asked) {
  if (!OnlineController->Connected()) return;
  // A report's answer brings the full statistics too, so a separate fetch is needed only when no
  // request went out.
  if (UpdateClientProgress(asked)) return;
  SendTask(false, {}, {}, asked);
}

// Answers whether a request was sent, which RequestUpdate relies on to avoid a second one.
bool AchievementsController::UpdateClientProgress(bool asked) {
  if (!OnlineController->Connected()) {
    _watched.clear();
    return false;
  }
  // Copied and cleared before sending, so that ids seen while the request is under way gather for
  // the next report instead of being lost with this one.
  std::vector<std::int32_t> watched(_watched.begin(), _watched.end());
  _watched.clear();
  std::vector<std::pair<std::int32_t, Quad>> progress;
  bool clicksWaiting = false;
  for (const auto& [type, meter] : _clientStats) {
    if (!(meter->Progress() > Quad::Zero)) continue;
    // The server keeps the higher of its count and the reported one: a session's taps reported before
    // they were added to its count would be lost under it.
    if (type == AchievementType::ClicksCount && !_clicksKnown) {
      clicksWaiting = true;
      continue;
    }
    auto stat = _stats.find(static_cast<std::int32_t>(type));
    // Only a meter ahead of the server is worth sending: with 40 on the server, 40 is skipped and
    // 41 goes out.
    if (stat != _stats.end() && !(stat->second.Progress < meter->Progress())) continue;
    progress.emplace_back(static_cast<std::int32_t>(type), meter->Progress());
  }
  if (watched.empty() && progress.empty()) {
    if (!clicksWaiting) return false;
    // The list's answer brings the count, and the taps go out on it.
    SendTask(false, {}, {}, asked);
    return true;
  }
  SendTask(true, std::move(watched), std::move(progress), asked);
  return true;
}

void AchievementsController::WatchPendingAchievements() {
  std::vector<std::int32_t> seen;
  for (const auto& [id, stat] : _stats)
    if (stat.Pending && !_watched.contains(id)) seen.push_back(id);
  if (seen.empty()) return;
  for (std::int32_t id : seen) {
    // Marked before the event goes out, so a listener that asks AnyRecentAchievements finds this
    // statistic already seen.
    _watched.insert(id);
    auto chain = AchievementsConfig->GetStat(id);
    if (!chain) continue;
    const Quad progress = _stats.at(id).Progress;
    // Progress that passed several tiers at once is announced by the highest one alone.
    if (auto newest = NewestReached(*chain, progress)) {
      auto data = std::make_shared<model::AchievementData>(
          model::AchievementData{newest->ID, progress, newest->Value});
      AchievementNotifier->Notify<AchievementEvents::AchievementWatched>(
          std::shared_ptr<const model::AchievementData>(data));
    }
  }
  _pending = false;
  // The seen ids travel with the delayed report, together with any meter progress.
  UpdateProgress();
}

void AchievementsController::UpdateProgress() {
  // A routine already waiting will read the meters when it wakes, so a burst of taps ends in a
  // single report.
  if (_routine) return;
  _routine = RoutineExecutor->StartRoutine(DelayedReport());
}

generic::Steps AchievementsController::DelayedReport() {
  co_yield generic::Wait::Seconds(Timeout);
  // Cleared before reporting; left set, it would make UpdateProgress return early from then on and
  // no further report would start.
  _routine = nullptr;
  UpdateClientProgress();
}

void AchievementsController::OnStatChanged(model::StatChangedEventArgs args) {
  if (args.StatType != config::StatType::DPS) return;
  // The meter keeps the best value, so a falling DPS changes nothing and starts no report.
  if (_clientStats.at(AchievementType::DPS)->Update(args.Value)) UpdateProgress();
}

void AchievementsController::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  auto& clicks = *_clientStats.at(AchievementType::ClicksCount);
  // The meter takes totals, not steps, hence the current count plus one. At the cap the sum is cut
  // back to the same value and Update answers false.
  bool changed = clicks.Update(clicks.Progress() + Quad::One);
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // Update stands left of the `||` on purpose: the other way round, a tap already counted as a
  // change would short-circuit and never reach this meter.
  changed = _clientStats.at(AchievementType::ClicksPerSecondCount)->Update(now) || changed;
  // A critical tap counts in both rate meters, with the same time.
  if (args && args->Type == model::TapType::Crit)
    changed = _clientStats.at(AchievementType::CritsPerSecondCount)->Update(now) || changed;
  if (changed) UpdateProgress();
}

void AchievementsController::OnPendingStatus(bool pending) {
  // Listeners are told only when the overall answer flips; a status arriving while an unseen
  // pending statistic already exists stays silent.
  const bool before = AnyRecentAchievements();
  _pending = pending;
  if (AnyRecentAchievements() != before)
    AchievementNotifier->Notify<AchievementEvents::AchievementsUpdated>();
}

void AchievementsController::OnUpdateModifiers(model::Modifiers modifiers) {
  _dpsBonus = modifiers.Adps;
  _clickBonus = modifiers.Aclc;
  // Reset removes these modifiers by the same two keys. The DPS bonus multiplies and the click
  // bonus adds, which is why their resting values there are 1 and 0.
  ClickerStats->SetModifier(AchievementsDpsKey, config::StatType::DPS, model::ModifierType::Multiplicative,
                            Quad(_dpsBonus), config::Element::Neutral);
  ClickerStats->SetModifier(AchievementsClickKey, config::StatType::ClickDamage,
                            model::ModifierType::Additive, Quad(_clickBonus), config::Element::Neutral);
}

bool AchievementsController::Restore(const std::vector<model::AchievementStat>& stats) {
  _pending = false;
  // The answer is the whole list, so a statistic missing from it disappears; if an id comes twice,
  // the later entry stays.
  _stats.clear();
  for (const model::AchievementStat& stat : stats) _stats[stat.ID] = stat;
  IAchievementProgress& meter = *_clientStats.at(AchievementType::ClicksCount);
  const auto clicks = _stats.find(static_cast<std::int32_t>(AchievementType::ClicksCount));
  const Quad counted = clicks != _stats.end() ? clicks->second.Progress : Quad::Zero;
  bool tapsToReport = false;
  if (!_clicksKnown) {
    // The taps of this session so far come on top of what the server counted before it.
    _clicksKnown = true;
    // Read before the meter takes in the server's count; afterwards it would be above zero even
    // without a tap in this session.
    tapsToReport = meter.Progress() > Quad::Zero;
    // With 500 counted by the server and 20 taps made since, the meter goes to 520, unless the cap
    // is lower.
    meter.Update(counted + meter.Progress());
  } else {
    // The meter already contains the server's count, so adding again would count it twice; the
    // higher of the two stays. A meter at 530 is not pulled back by an answer of 520.
    meter.Update(counted);
  }
  AchievementNotifier->Notify<AchievementEvents::AchievementsUpdated>();
  // Comes last because the report compares against the new _stats and needs _clicksKnown set. Its
  // own answer takes the other branch above, so this does not repeat.
  if (tapsToReport) UpdateClientProgress();
  return true;
}

void AchievementsController::Reset(model::StopArgs) {
  // The waiting report is stopped first, so it cannot wake after the state it would report has
  // been cleared.
  if (_routine && RoutineExecutor) RoutineExecutor->StopRoutine(_routine);
  _routine = nullptr;
  _stats.clear();
  _watched.clear();
  // Taps are held back again until the next list brings the server's count.
  _clicksKnown = false;
  _dpsBonus = 1;
  _clickBonus = 0;
  if (ClickerStats) {
    ClickerStats->RemoveModifier(AchievementsClickKey);
    ClickerStats->RemoveModifier(AchievementsDpsKey);
  }
  for (auto& [type, meter] : _clientStats) {
    auto chain = AchievementsConfig->GetStat(static_cast<std::int32_t>(type));
    // The last tier's value is the cap, as nothing beyond it can be earned. Without tiers the cap
    // is zero, the meter's progress stays at zero and UpdateClientProgress passes over it.
    meter->Reset(chain && !chain->Achievements.empty() ? chain->Achievements.back()->Value : Quad::Zero);
  }
  _pending = false;
}

}  // namespace orvik::features::achievements
