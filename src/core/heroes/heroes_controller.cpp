/*
 * Carries hero changes that come from events, a request callback or a lost fight into the heroes
 * profile, and announces them. Where a handler announces a change, the order is fixed: write the
 * profile, bring the stats up to date, then notify, so that listeners read stats which match the
 * profile. The game save handler stops after the profile and the hire candidates and raises no
 * event here. Those candidates are the one piece of state kept in this class, filled from the save
 * and shortened as heroes are activated.
 */
#include "core/heroes/heroes_controller.h"

#include <algorithm>
#include <limits>
#include <set>

#include "config/heroes/heroes_config.h"
#include "config/realms/realms_config.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/validation_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/json/dict_reads.h"
#include "model/players/user_profile.h"
#include "model/save/game_save.h"
#include "model/save/warp_data.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"

namespace orvik::core {

using model::HeroesEvents;

void HeroesController::OnInjected() {
  Please(true);
  // OnDispose drops the event subscriptions but not this callback, so the lambda holds a tracked
  // reference and returns when it gives null instead of calling into a destroyed controller.
  RequestController->RegisterCallback(
      "pending_heroes",
      [self = generic::Ref<HeroesController>(this)](const net::RequestCallbackData& data) {
        auto* controller = self.Get();
        if (controller == nullptr) return;
        auto heroes = model::HeroData::ParseList(data.json[data.key]);
        if (heroes)
          controller->OnHeroesReceived(
              std::make_shared<const std::vector<model::HeroData>>(std::move(*heroes)));
      },
      net::RequestCallbackPriority::Default);
}

// The same list serves OnInjected and OnDispose, so a handler added here is also unsubscribed.
void HeroesController::Please(bool subscribe) {
  using Self = HeroesController;
  NetworkingNotifier->Please<model::NetworkingEvents::TimeWarped>(subscribe, this, &Self::OnTimeWarped);
  NetworkingNotifier->Please<model::NetworkingEvents::DarkRitualOccured>(subscribe, this,
                                                                         &Self::OnDarkRitualOccured);
  NetworkingNotifier->Please<model::NetworkingEvents::GameSaveReceived>(subscribe, this,
                                                                        &Self::OnGameSaveReceived);
  ValidationNotifier->Please<model::ValidationEvents::HeroesReceived>(subscribe, this,
                                                                      &Self::OnHeroesReceived);
  HeroesNotifier->Please<HeroesEvents::HeroActivated>(subscribe, this, &Self::OnHeroActivated);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerCreatedClan>(subscribe, this,
                                                                         &Self::OnJoinedClan);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerJoinedClan>(subscribe, this, &Self::OnJoinedClan);
}

void HeroesController::OnJoinedClan(model::IClan*) {
  constexpr std::int32_t clanHero = model::client_consts::ClanHeroId;
  // A player who already has the hero leaves here, so changing clans neither activates it again
  // nor repeats the events.
  if (HeroesProfile->IsHeroPresent(clanHero)) return;
  auto entry = HeroesConfig->GetHeroEntry(clanHero);
  if (!entry || !RealmsConfig || !UserProfile) return;
  // A realm without a newcomer range keeps the maximum int as its lower bound.
  if (RealmsConfig->GetConfig(UserProfile->RealmId()).NewbieMin == std::numeric_limits<std::int32_t>::max())
    return;
  HeroesProfile->ActivateHero(clanHero, 1, entry->InitialRarity);
  HeroStatsController->Refresh(clanHero);
  // This class listens to the event too: OnHeroActivated takes the hero out of the hire
  // candidates.
  HeroesNotifier->Notify<HeroesEvents::HeroActivated>(clanHero);
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{clanHero});
}

void HeroesController::DisableHero(std::int32_t heroId, double timer, bool useMultiplier) {
  // Repeated losses add up from the time the hero is already dead until.
  const generic::DateTime start =
      HeroesProfile->GetHeroReviveTime(heroId).value_or(DateTimeProvider->OnlineSyncTime());
  if (useMultiplier) timer = GameplayParams->HeroesDisableTimersMultiplier() * timer;
  // The one-hour minimum is applied after the multiplier: 7200 seconds at a multiplier of 0.25
  // give 1800, which is raised to 3600. If the hero was already due back in two hours, it now
  // returns in three.
  HeroesProfile->SetHeroReviveTime(heroId, start + generic::TimeSpan::FromSeconds(std::max(timer, 3600.0)));
  HeroStatsController->Refresh(heroId);
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{heroId});
}

void HeroesController::OnGameSaveReceived(std::shared_ptr<const model::GameSave> save) {
  if (!save) return;
  if (save->Heroes) HeroesProfile->Restore(*save->Heroes);
  _baseHeroes = save->PossibleBaseHeroes;
}

void HeroesController::OnTimeWarped(std::shared_ptr<const model::WarpData> warp) {
  if (!warp || !warp->Heroes) return;
  // Restore overwrites the states read here, so both lists must be filled before it. Comparing
  // afterwards reports the heroes the warp revived or stopped sharing; if there are none, neither
  // a refresh nor an event follows.
  std::vector<std::int32_t> dead, shared;
  for (const auto& [id, hero] : HeroesProfile->Heroes()) {
    if (hero.Dead()) dead.push_back(id);
    if (hero.Shared) shared.push_back(id);
  }
  HeroesProfile->Restore(*warp->Heroes);
  std::vector<std::int32_t> changed;
  for (std::int32_t id : dead)
    if (!HeroesProfile->IsHeroDead(id)) changed.push_back(id);
  for (std::int32_t id : shared)
    if (!HeroesProfile->IsHeroShared(id)) changed.push_back(id);
  if (changed.empty()) return;
  HeroStatsController->Refresh(changed);
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(changed);
}

void HeroesController::OnDarkRitualOccured(std::shared_ptr<const model::DarkRitualData> data) {
  if (!data || !data->Heroes) return;
  // The ids are copied before Restore and read again after it: with 1 and 2 before and 1, 2 and 5
  // after, HeroesAreChanged carries all three and NewHeroesJoined just 5.
  const std::vector<std::int32_t> before = HeroesProfile->IDs();
  HeroesProfile->Restore(*data->Heroes);
  HeroLevelController->RecalculateHeroStats();
  const std::vector<std::int32_t> owned = HeroesProfile->IDs();
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(owned);
  std::vector<std::int32_t> joined;
  for (std::int32_t id : owned)
    if (std::find(before.begin(), before.end(), id) == before.end()) joined.push_back(id);
  if (!joined.empty()) HeroesNotifier->Notify<HeroesEvents::NewHeroesJoined>(joined);
}

// The validation event and the pending_heroes callback both end here.
void HeroesController::OnHeroesReceived(std::shared_ptr<const std::vector<model::HeroData>> heroes) {
  if (!heroes || heroes->empty()) return;
  HeroesProfile->Update(*heroes);
  std::vector<std::int32_t> ids;
  for (const model::HeroData& hero : *heroes) ids.push_back(hero.ConfigId);
  HeroStatsController->Refresh(ids);
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(ids);
}

void HeroesController::OnHeroActivated(std::int32_t heroId) { std::erase(_baseHeroes, heroId); }

}  // namespace orvik::core
