/*
 * Each updater holds a badge flag and the time until which it stands. The helper's loop calls
 * Update on those whose time has passed, and game events call the same Update sooner. A transition
 * calls back into the helper, which waits briefly and then sends one notification for the
 * interface to read the flags again. Updaters must be built up before they subscribe, because
 * their notifiers are injected.
 */
#include "ui/hud/markers/markers_helper.h"

#include <algorithm>

#include "config/enumerations/enum_rules.h"
#include "config/quests/quests_config.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/daily_bonuses_events.h"
#include "model/events/global_events.h"
#include "model/events/quest_events.h"
#include "model/events/ui_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/quests/day_rewards_controller.h"
#include "model/quests/quests_controller.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/time/server_time.h"
#include "net/session/online_controller.h"
#include "ui/screens/base_view.h"

namespace orvik::ui {

using generic::DateTime;
using model::QuestState;

// The minimum time makes the state out of date at once, so the next connected pass of the loop
// evaluates it again. No change is announced.
void BaseMarkerUpdater::Reset() {
  _isActive = false;
  _actualTo = DateTime::MinValue();
}

DateTime BaseMarkerUpdater::Until(std::int64_t seconds) const {
  // The maximum time is never earlier than now, so the loop leaves such a badge alone and only an
  // event or a Reset brings it back into play.
  if (seconds == Forever) return DateTime::MaxValue();
  return DateTimeProvider->OnlineSyncTime() + generic::TimeSpan::FromSeconds(static_cast<double>(seconds));
}

void BaseMarkerUpdater::Changed() {
  // The callback is empty after unsubscribing, and calling an empty std::function throws.
  if (_updater) _updater();
}

// Announces even when the flag was already on; callers that want to avoid that test IsActive()
// first.
void BaseMarkerUpdater::Activate(std::int64_t seconds) {
  _isActive = true;
  _actualTo = Until(seconds);
  Changed();
}

void BaseMarkerUpdater::Deactivate(std::int64_t seconds) {
  _isActive = false;
  _actualTo = Until(seconds);
  Changed();
}

void BaseMarkerUpdater::ActivateUntillEndOfDay() {
  _isActive = true;
  _actualTo = RealmsController->GetServerTime().EndOfDay();
  Changed();
}

void BaseMarkerUpdater::DeactivateUntilEndOfDay() {
  _isActive = false;
  _actualTo = RealmsController->GetServerTime().EndOfDay();
  Changed();
}

// Keeps the flag and announces nothing. With Forever, only the minimum time left by Reset is
// replaced; an end time that has already passed stays, so the loop calls Update again on its next
// pass.
void BaseMarkerUpdater::WithoutChanges(std::int64_t seconds) {
  if (seconds == Forever) {
    if (_actualTo == DateTime::MinValue()) _actualTo = DateTime::MaxValue();
    return;
  }
  _actualTo = Until(seconds);
}

void DayRewardsMarkerUpdater::Update() {
  const bool canConsume = DayRewardsController->CanConsumeDayReward();
  // Only a mismatch between the flag and the reward's availability causes a transition, so
  // repeated events do not announce the same state twice.
  if (canConsume && !IsActive()) {
    ActivateUntillEndOfDay();
  } else if (!canConsume && IsActive()) {
    DeactivateUntilEndOfDay();
  } else {
    WithoutChanges(Forever);
  }
}

void DayRewardsMarkerUpdater::Please(std::function<void()> updater, bool subscribe) {
  // Unsubscribing also drops the callback, which holds a pointer to the helper.
  _updater = subscribe ? std::move(updater) : nullptr;
  DailyBonusesNotifier->Please<model::DailyBonusesEvents::DailyBonusStateChanged>(
      subscribe, this, &DayRewardsMarkerUpdater::Update);
}

void DailyTasksMarkerUpdater::Update() {
  const model::IEverydayQuestData* everyday = QuestsController->Everyday();
  if (!everyday) {
    // Without everyday data the badge goes off and is looked at again after a minute.
    Deactivate(60);
    return;
  }
  const std::int32_t points = QuestsController->EverydayScores();
  const std::int32_t rewarded = everyday->Progress();
  bool pending = false;
  if (rewarded < points)
    for (const auto& score : QuestsConfig->Scores())
      if (score.Score > rewarded && score.Score <= points) pending = true;
  if (pending && !IsActive()) {
    Activate(Forever);
    return;
  }
  bool unlooted = false;
  for (const auto& [id, quest] : QuestsController->Quests()) {
    if (!quest || quest->State() != QuestState::Unlooted) continue;
    auto entry = QuestsConfig->Get(quest->ConfigId());
    if (entry && config::QuestRules::IsDaily(entry->Group)) unlooted = true;
  }
  if (unlooted && !IsActive()) {
    Activate(Forever);
    return;
  }
  const bool expired = everyday->ExpiresAt() < DateTimeProvider->OnlineSyncTime();
  if (expired) {
    if (!IsActive()) {
      Activate(60);
    } else {
      // The minute set by Activate is left to run out, after which each pass checks again whether
      // the cycle is still expired.
      WithoutChanges(Forever);
    }
  } else if (!IsActive() || pending || unlooted) {
    WithoutChanges(Forever);
  } else {
    Deactivate(60);
  }
}

void DailyTasksMarkerUpdater::Please(std::function<void()> updater, bool subscribe) {
  _updater = subscribe ? std::move(updater) : nullptr;
  QuestsNotifier->Please<model::QuestEvents::QuestsChanged>(subscribe, this,
                                                            &DailyTasksMarkerUpdater::Update);
}

void NewbieQuestsMarkerUpdater::Update() {
  std::vector<std::shared_ptr<const model::IQuestData>> open;
  for (const auto& [id, quest] : QuestsController->Quests()) {
    if (!quest || quest->State() == QuestState::Finalized) continue;
    auto entry = QuestsConfig->Get(quest->ConfigId());
    if (entry && entry->Group == config::QuestGroup::Newbie) open.push_back(quest);
  }
  // Looks at all open quests before the list is cut to three, so a reward further down still
  // lights the badge.
  bool rewardWaiting =
      std::any_of(open.begin(), open.end(), [](const auto& q) { return q->State() == QuestState::Unlooted; });
  if (const auto* chain = QuestsController->Newbiq(); chain && chain->State() == QuestState::Unlooted)
    rewardWaiting = true;
  if (rewardWaiting && !IsActive()) {
    Activate(Forever);
    return;
  }
  // The quests screen shows the same first three.
  std::ranges::stable_sort(open, [](const auto& a, const auto& b) {
    if (a->State() != b->State()) return a->State() > b->State();
    return a->ConfigId() < b->ConfigId();
  });
  if (open.size() > 3) open.resize(3);
  DateTime newest = DateTime::MinValue();
  const bool anyUnlooted =
      std::any_of(open.begin(), open.end(), [](const auto& q) { return q->State() == QuestState::Unlooted; });
  // With an unlooted quest among the three, the newest time stays at the minimum and cannot pass
  // the last seen one; the reward alone then keeps the badge on.
  if (!open.empty() && !anyUnlooted)
    for (const auto& quest : open) newest = std::max(newest, quest->CreatedAt());
  // Quests created at 10:00 and 12:00 against a last seen time of 11:00 turn the badge on.
  if (newest > PlayerProfile->LastSeenNewbieQuest) {
    if (!IsActive()) {
      Activate(Forever);
    } else {
      WithoutChanges(Forever);
    }
  } else if (IsActive() && !rewardWaiting) {
    Deactivate(Forever);
  } else {
    WithoutChanges(Forever);
  }
}

void NewbieQuestsMarkerUpdater::OnViewFinishedOpening(BaseView* view) {
  // Opening the quests screen checks the badge again, so it can go out if the last seen time has
  // moved on.
  if (view && view->GetViewType() == model::ViewType::Quests) Update();
}

void NewbieQuestsMarkerUpdater::Please(std::function<void()> updater, bool subscribe) {
  _updater = subscribe ? std::move(updater) : nullptr;
  QuestsNotifier->Please<model::QuestEvents::QuestsChanged>(subscribe, this,
                                                            &NewbieQuestsMarkerUpdater::Update);
  UINotifier->Please<model::UIEvents::ViewFinishedOpening>(subscribe, this,
                                                           &NewbieQuestsMarkerUpdater::OnViewFinishedOpening);
}

MarkersHelper::MarkersHelper() {
  _markers.push_back(std::make_unique<DayRewardsMarkerUpdater>());
  _markers.push_back(std::make_unique<DailyTasksMarkerUpdater>());
  _markers.push_back(std::make_unique<NewbieQuestsMarkerUpdater>());
}

MarkersHelper::~MarkersHelper() = default;

IMarkerUpdater* MarkersHelper::Updater(MarkerType type) const {
  for (const auto& marker : _markers)
    if (marker->Type() == type) return marker.get();
  return nullptr;
}

bool MarkersHelper::IsActive(MarkerType type) const {
  IMarkerUpdater* updater = Updater(type);
  return updater != nullptr && updater->IsActive();
}

void MarkersHelper::OnInjected() {
  for (const auto& marker : _markers) {
    // Injection comes first because Please uses the notifiers it supplies.
    FactoryContainer->BuildUp(*marker);
    marker->Please([this] { OnMarkerUpdated(); }, true);
  }
  generic::RoutineExtensions::Restart(*RoutineExecutor, MarkersUpdateRoutine(), _updateRoutine);
  GlobalNotifiers->Please<model::GlobalEvents::GameStopped>(true, this, &MarkersHelper::OnGameStopped);
}

void MarkersHelper::OnDispose() {
  // Unsubscribing before the routines stop keeps an updater from starting a new delayed
  // announcement in between.
  for (const auto& marker : _markers) marker->Please(nullptr, false);
  GlobalNotifiers->Please<model::GlobalEvents::GameStopped>(false, this, &MarkersHelper::OnGameStopped);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _delayedUpdate);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _updateRoutine);
}

void MarkersHelper::OnMarkerUpdated() {
  // Later changes join the wait already running and do not extend it: changes at 0 and 0.3 seconds
  // give one notification at 0.5.
  if (_delayedUpdate && !_delayedUpdate->IsFinished()) return;
  _delayedUpdate = RoutineExecutor->StartRoutine(DelayedMarkerUpdate());
}

generic::Steps MarkersHelper::DelayedMarkerUpdate() {
  co_yield generic::Wait::Seconds(0.5);
  // Cleared before notifying, so a change made by a listener starts a new wait instead of being
  // taken for part of this one.
  _delayedUpdate.reset();
  UINotifier->Notify<model::UIEvents::MarkersUpdated>();
}

// Drops the pending announcement along with the states; the update loop keeps running.
void MarkersHelper::OnGameStopped(model::StopArgs) {
  for (const auto& marker : _markers) marker->Reset();
  generic::RoutineExtensions::Stop(*RoutineExecutor, _delayedUpdate);
}

generic::Steps MarkersHelper::MarkersUpdateRoutine() {
  while (true) {
    co_yield generic::Wait::Seconds(3.0);
    if (!OnlineController->Connected()) continue;
    const DateTime now = DateTimeProvider->OnlineSyncTime();
    // The loop is suspended between updaters, spreading the work over frames, so _markers must not
    // change while it runs; only the constructor fills it.
    for (const auto& marker : _markers) {
      if (marker->ActualTo() >= now) continue;
      marker->Update();
      co_yield generic::NextFrame();
    }
  }
}

}  // namespace orvik::ui
