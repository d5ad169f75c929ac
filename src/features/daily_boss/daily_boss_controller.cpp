/*
 * Keeps one daily boss record in _data and runs each server request on it as a routine. The public
 * methods test what can be tested locally and answer the callback with nothing when the request
 * cannot be made. Otherwise the routine sends the request, waits frame by frame, stores the reply,
 * calls back and raises the matching event where there is one. The reply is stored before the
 * callback, so a callback that asks for Data or GetInfo gets the new record. Session data and a
 * stopped game also change _data through notifier events, even while a routine is waiting.
 */
#include "features/daily_boss/daily_boss_controller.h"

#include <set>
#include <utility>
#include <vector>

#include "config/abilities/ability_configs.h"
#include "config/constants/global_config.h"
#include "config/levels/daily_bosses_config.h"
#include "core/heroes/heroes_revive_controller.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/events/daily_boss_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/features/daily_boss_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::daily_boss {

using model::DailyBossData;
using model::DailyBossEvents;
namespace requests = net::daily_boss_requests;

namespace {

using Task = std::shared_ptr<net::HashTask<DailyBossData>>;

void Call(const model::IDailyBossController::DataCallback& callback, std::optional<DailyBossData> data) {
  if (callback) callback(std::move(data));
}

// A failed task and a successful one without a payload both become an empty result, so the
// routines have a single failure case to handle.
std::optional<DailyBossData> ResultOf(const Task& task) {
  if (!task->Success() || !task->Result) return std::nullopt;
  return task->Result;
}

}  // namespace

// OnInjected calls this with true and OnDispose with false, so whatever is subscribed here is also
// unsubscribed here. A new subscription belongs in this method to keep the two in step.
void DailyBossController::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &DailyBossController::OnGameStopped);
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::NetworkingSessionEvents::ApplySessionData<DailyBossData>>(
        subscribe, this, &DailyBossController::UpdateData);
}

void DailyBossController::OnGameStopped(model::StopArgs) {
  if (_data) _data->Expire();
  // A routine may still be waiting for its reply when the game stops, so interaction and the
  // spinner are released here without waiting for its end.
  Toggle(false);
}

bool DailyBossController::CanAttack() const {
  return ProgressProfile->MaxReachedLevel() >= GlobalConfig->MinDailyBossLevel() &&
         HeroesHelper->AnyDPSHeroes();
}

std::optional<model::DailyBossInfo> DailyBossController::GetInfo(
    const std::optional<DailyBossData>& data) const {
  // A record passed in wins over the held one. The won and lose popups depend on this: by the time
  // they open, _data already holds the server's reply and no longer the boss that was fought.
  const std::optional<DailyBossData>& record = data ? data : _data;
  if (!record) return std::nullopt;
  auto entry = DailyBossesConfig->GetEntry(record->ConfigId);
  if (!entry) return std::nullopt;
  auto mob = MobsConfig->GetEntry(entry->BossID);
  if (!mob) return std::nullopt;
  return model::DailyBossInfo{*record, std::move(entry), std::move(mob)};
}

// Blocks play and shows the spinner together, or undoes both. Each routine that calls this with
// true must reach the call with false on its failure branch too.
void DailyBossController::Toggle(bool inProcess) {
  if (GameplayController) GameplayController->ToggleInteraction(!inProcess, this);
  if (Spinner) Spinner->Toggle(inProcess, this);
}

void DailyBossController::Request(DataCallback callback) {
  RoutineExecutor->StartRoutine(RequestRoutine(std::move(callback)));
}

generic::Steps DailyBossController::RequestRoutine(DataCallback callback) {
  Task task = requests::GetDailyBoss();
  // Has to be set up before the task is sent, as in the other routines that use it.
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  // The controller may be destroyed while the reply is on its way. The reference is tested after
  // the wait and before any member is touched; if the controller is gone, the callback is not
  // called.
  generic::Ref<DailyBossController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  std::optional<DailyBossData> reply = ResultOf(task);
  // A failed request leaves the held record as it was, and only the callback learns of the
  // failure.
  if (reply) _data = reply;
  Call(callback, reply);
}

void DailyBossController::Start(DataCallback callback) {
  if (!_data) return Call(callback, std::nullopt);
  RoutineExecutor->StartRoutine(StartRoutine(std::move(callback)));
}

void DailyBossController::GoOnWhenRefused(net::RequestTask& task) {
  if (RequestController && NetworkingNotifier)
    net::GoOnWhenRefused(task, *RequestController, *NetworkingNotifier);
}

generic::Steps DailyBossController::StartRoutine(DataCallback callback) {
  Toggle(true);
  Task task = requests::StartFightWithDailyBoss(_data->ConfigId);
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  generic::Ref<DailyBossController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  std::optional<DailyBossData> reply = ResultOf(task);
  if (reply) {
    _data = reply;
    Call(callback, reply);
    // Listeners are told after the callback has run and while interaction is still blocked;
    // Toggle(false) comes last on both branches.
    DailyBossNotifier->Notify<DailyBossEvents::DailyBossFightStarted>(reply->ConfigId);
  } else {
    Call(callback, std::nullopt);
  }
  Toggle(false);
}

void DailyBossController::Win(DataCallback callback) {
  // Only a started fight can be won, so a second report made after the state has moved on is
  // answered with nothing and never sent.
  if (!_data || _data->State != DailyBossData::Satte::Started) return Call(callback, std::nullopt);
  RoutineExecutor->StartRoutine(WinRoutine(std::move(callback)));
}

generic::Steps DailyBossController::WinRoutine(DataCallback callback) {
  Toggle(true);
  // Copied because _data can be replaced during the wait, and is replaced by the reply. The
  // callback and the event speak of the boss that was beaten, not of the record that follows it.
  const DailyBossData before = *_data;
  Task task = requests::WinFightWithDailyBoss(before.ConfigId);
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  generic::Ref<DailyBossController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  if (std::optional<DailyBossData> reply = ResultOf(task)) {
    _data = reply;
    Call(callback, before);
    DailyBossNotifier->Notify<DailyBossEvents::DailyBossWon>(before.ConfigId);
  } else {
    Call(callback, std::nullopt);
  }
  Toggle(false);
}

void DailyBossController::Lose(LoseCallback callback) {
  // A boss that no longer resolves in the configs has no toll to take: the defeat cannot be reported.
  std::optional<model::DailyBossInfo> info;
  if (_data && _data->State == DailyBossData::Satte::Started) info = GetInfo();
  if (!info) {
    if (callback) callback(std::nullopt, std::nullopt);
    return;
  }
  RoutineExecutor->StartRoutine(LoseRoutine(std::move(callback)));
}

// Takes the heroes away first and reports them afterwards. As the local state has changed before
// the server answers, this request is not passed to GoOnWhenRefused, unlike the other four.
generic::Steps DailyBossController::LoseRoutine(LoseCallback callback) {
  Toggle(true);
  // Lose starts this routine only after the same lookup has succeeded. The value is kept for the
  // callback and the event, which describe the lost fight and not the reply.
  const model::DailyBossInfo info = *GetInfo();
  const std::set<std::int32_t> picked = HeroesHelper->SelectLostHeroes(1, info.Entry->BossPower, false, {});
  std::vector<std::int32_t> lost(picked.begin(), picked.end());
  // The death time is taken as hours and DisableHero gets seconds: 2 becomes 7200.
  const double seconds = static_cast<double>(HeroesReviveController->DefaultDeathTime()) * 3600;
  for (std::int32_t hero : lost) HeroesController->DisableHero(hero, seconds, true);
  Task task = requests::LoseFightWithDailyBoss(info.Data.ConfigId, lost);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  generic::Ref<DailyBossController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  if (std::optional<DailyBossData> reply = ResultOf(task)) {
    _data = reply;
    // Gives the record of the fight with the very ids that were disabled and sent, so the popup
    // shows the same heroes.
    if (callback) callback(info.Data, lost);
    DailyBossNotifier->Notify<DailyBossEvents::DailyBossLost>(info.Data.ConfigId, lost);
  } else if (callback) {
    callback(std::nullopt, std::nullopt);
  }
  Toggle(false);
}

void DailyBossController::Skip(DataCallback callback) {
  // Skipping needs a boss that is not yet started and has a price; a cost of 0 counts as not for
  // sale.
  if (!_data || _data->State != DailyBossData::Satte::Created || _data->Cost <= 0)
    return Call(callback, std::nullopt);
  RoutineExecutor->StartRoutine(SkipRoutine(std::move(callback)));
}

generic::Steps DailyBossController::SkipRoutine(DataCallback callback) {
  Toggle(true);
  Task task = requests::PurchaseDailyBoss(_data->ConfigId);
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  generic::Ref<DailyBossController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  if (std::optional<DailyBossData> reply = ResultOf(task)) {
    _data = reply;
    // Bottles are spent only after a successful reply, and before the callback, which may open the
    // boss popup again.
    LootHelper->Spend(config::LootType::Bottle, generic::Quad(reply->Cost), -1);
    Call(callback, reply);
    DailyBossNotifier->Notify<DailyBossEvents::DailyBossSkipped>(reply->ConfigId, reply->Cost);
  } else {
    Call(callback, std::nullopt);
  }
  Toggle(false);
}

}  // namespace orvik::features::daily_boss
