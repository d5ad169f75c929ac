/*
 * Brings dead heroes back along three paths. A routine checks about once a second for heroes whose
 * revival time has come, a player's request buys one hero back early, and a party revival waits
 * for the server's answer. The first two change the profile at once and then send the request,
 * while the third charges and updates only when the reply is processed. Each path changes the
 * profile first, then refreshes stats, then tells listeners, so those who react to the event find
 * the new state.
 */
#include "core/heroes/heroes_revive_controller.h"

#include <cmath>

#include "config/heroes/heroes_config.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/heroes_events.h"
#include "model/formulas/hero_prices.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "net/features/hero_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;
using model::HeroesEvents;

void HeroesReviveController::OnInjected() {
  HeroesNotifier->Please<HeroesEvents::DoRevive>(true, this, &HeroesReviveController::DoHeroRevive);
  // The handle is kept in _updateRoutine so that OnDispose can stop this same routine.
  generic::RoutineExtensions::Restart(*RoutineExecutor, UpdateTimersRoutine(), _updateRoutine);
}

void HeroesReviveController::OnDispose() {
  if (HeroesNotifier)
    HeroesNotifier->Please<HeroesEvents::DoRevive>(false, this, &HeroesReviveController::DoHeroRevive);
  if (RoutineExecutor) generic::RoutineExtensions::Stop(*RoutineExecutor, _updateRoutine);
}

std::int32_t HeroesReviveController::DefaultDeathTime() const {
  return model::hero_prices::DeathHours(HeroesConfig->ReviveData());
}

// Hours are cut to a whole number and the first row they reach sets the price, so the order of the
// rows matters. With 5.9 hours left the value is 5, which passes over a row for 6 hours. Infinite,
// NaN and negative input counts as 0 hours.
std::int32_t HeroesReviveController::GetReviveCost(double reviveHours) const {
  double whole = 0;
  if (!std::isinf(reviveHours) && !std::isnan(reviveHours)) whole = std::trunc(reviveHours);
  if (whole < 0) whole = 0;
  const auto& rows = HeroesConfig->ReviveData();
  for (const config::ReviveEntry& row : rows)
    if (whole >= row.Hours) return row.Cost;
  return rows.empty() ? 10 : rows.front().Cost;
}

std::int32_t HeroesReviveController::GetReviveCostOf(std::int32_t heroId) const {
  if (!HeroesProfile->IsHeroDead(heroId)) return 0;
  const auto until = HeroesProfile->GetHeroReviveTime(heroId);
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // The server lets a death all but over go for nothing: so does the game.
  if (!until || *until <= now + generic::TimeSpan::FromSeconds(model::hero_prices::ReviveGraceSeconds))
    return 0;
  // With 90 minutes left this passes 1.5, which is priced as 1 hour.
  return GetReviveCost((*until - now).TotalSeconds() / 3600.0);
}

generic::Steps HeroesReviveController::UpdateTimersRoutine() {
  while (true) {
    co_yield generic::Wait::Seconds(1.0f);
    // Offline, the check is skipped rather than ended: due heroes wait for the first pass after
    // the connection is back.
    if (OnlineController->Connected()) CheckHeroesRevived();
    co_yield generic::NextFrame();
  }
}

void HeroesReviveController::CheckHeroesRevived() {
  const std::vector<std::int32_t> ids = HeroesProfile->FindHeroesToRevive(DateTimeProvider->OnlineSyncTime());
  // Without this exit every pass would send an empty request and raise a change event.
  if (ids.empty()) return;
  for (std::int32_t id : ids) HeroesProfile->ReviveHero(id);
  HeroStatsController->Refresh(ids);
  net::Send(net::hero_requests::ReviveHeroes(ids), *RequestController);
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(ids);
}

void HeroesReviveController::DoHeroRevive(std::int32_t configId) {
  const model::HeroData* hero = HeroesProfile->GetHeroData(configId);
  if (hero == nullptr || !hero->Dead() || hero->Shared) return;
  // The price must be taken before ReviveHero, because a hero who is no longer dead costs 0.
  const std::int32_t price = GetReviveCostOf(configId);
  // A price of 0 skips the spending altogether. When the bottles can't be spent, the method ends
  // with the hero still dead and no request sent.
  if (price > 0 && !LootHelper->Spend(LootType::Bottle, Quad(price), -1)) return;
  HeroesProfile->ReviveHero(configId);
  HeroStatsController->Refresh(configId);
  net::Send(net::hero_requests::ReviveHeroes({configId}), *RequestController);
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{configId});
}

std::shared_ptr<net::RequestTask> HeroesReviveController::TryToReviveHeroes(
    const std::vector<std::int32_t>& own, const std::vector<std::string>& camp, std::int64_t bottles,
    std::int64_t horseshoes) {
  auto task = net::hero_requests::ReviveParty(own, camp);
  // The callback is stored in the task itself, so holding the task by a shared pointer there would
  // form a cycle and keep it alive for good.
  std::weak_ptr<net::HashTask<std::vector<model::HeroData>>> weak = task;
  task->Process = [self = generic::Ref<HeroesReviveController>(this), weak, own, bottles,
                   horseshoes](const std::vector<model::HeroData>& heroes) {
    auto* controller = self.Get();
    auto sent = weak.lock();
    // The reply can arrive after the controller is gone, in which case nothing is charged or
    // updated.
    if (controller == nullptr || !sent) return true;
    if (sent->Status == 200) {
      if (bottles > 0) controller->LootHelper->Spend(LootType::Bottle, Quad(bottles), -1);
      const auto& horseshoe = model::client_consts::loot::DarkCastleItem;
      if (horseshoes > 0) controller->LootHelper->Spend(horseshoe.Type, Quad(horseshoes), horseshoe.ID);
    }
    controller->HeroesProfile->Update(heroes);
    controller->HeroStatsController->Refresh(own);
    controller->HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(own);
    return true;
  };
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  return task;
}

}  // namespace orvik::core
