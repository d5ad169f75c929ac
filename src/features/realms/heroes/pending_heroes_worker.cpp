/*
 * Two paths end in the same RequestPending notification: a routine that runs from OnInjected to
 * OnDispose, and the event of the player leaving his clan. The routine first tests where the
 * player is, then whether a hero of his is away. The event goes by the heroes alone, since a
 * player without a clan would fail the first test.
 */
#include "features/realms/heroes/pending_heroes_worker.h"

#include "features/battler/controller/battler_controller_interface.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "framework/container/factory_container.h"
#include "generic/routines/wait.h"
#include "model/events/battler_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/players/user_profile.h"
#include "model/ui/view_type.h"
#include "net/session/online_controller.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::realms {

using model::BattlerBattleType;
using model::ViewType;

void PendingHeroesWorker::OnInjected() {
  Please(true);
  generic::RoutineExtensions::Restart(*RoutineExecutor, Poll(), _routine);
}

void PendingHeroesWorker::OnDispose() {
  Please(false);
  if (RoutineExecutor != nullptr) generic::RoutineExtensions::Stop(*RoutineExecutor, _routine);
}

void PendingHeroesWorker::Please(bool subscribe) {
  if (NetworkingNotifier != nullptr)
    NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(subscribe, this,
                                                                        &PendingHeroesWorker::OnLeftClan);
}

void PendingHeroesWorker::OnLeftClan() {
  if (OnlineController == nullptr || !OnlineController->Connected() || HeroesProfile == nullptr) return;
  for (const auto& [id, hero] : HeroesProfile->Heroes()) {
    // A shared hero counts here, unlike in HasBusyHeroes. The request names no hero, so the first
    // match is enough and the loop ends.
    if (hero.Shared || hero.MisssionId.IsRealmMission()) {
      HeroesNotifier->Notify<model::HeroesEvents::RequestPending>();
      return;
    }
  }
}

generic::Steps PendingHeroesWorker::Poll() {
  for (;;) {
    // The yield stands first so that the `continue` below still gives up the frame; without it the
    // loop would spin forever while gameplay is off.
    co_yield generic::NextFrame();
    // Until gameplay runs the conditions are looked at every frame.
    if (GameplayController == nullptr || !GameplayController->Enabled()) continue;
    if (Check() && HasBusyHeroes()) HeroesNotifier->Notify<model::HeroesEvents::RequestPending>();
    co_yield generic::Wait::Seconds(PollSeconds);
  }
}

bool PendingHeroesWorker::Check() const {
  if (OnlineController == nullptr || !OnlineController->Connected() || UserProfile == nullptr ||
      !model::HasClan(*UserProfile))
    return false;
  auto* battles =
      FactoryContainer != nullptr ? FactoryContainer->TryResolve<battler::IBattlerController>() : nullptr;
  // No controller counts as Undefined, which leaves the decision to the open screens.
  const BattlerBattleType mode = battles != nullptr ? battles->Mode() : BattlerBattleType::Undefined;
  switch (mode) {
    case BattlerBattleType::ClanMine:
    case BattlerBattleType::Avanpost:
    case BattlerBattleType::Castle:
    case BattlerBattleType::Lair:
      // FactoryContainer needs no null test here: without it the mode would be Undefined and this
      // case would not be reached.
      if (auto* scene = FactoryContainer->TryResolve<battler::IBattlerSceneController>())
        return scene->RecallUnlocked();
      return false;
    case BattlerBattleType::Undefined:
      return ScreenManager != nullptr &&
             (ScreenManager->ViewActive(ViewType::Castles) || ScreenManager->ViewActive(ViewType::ClanMine) ||
              ScreenManager->ViewActive(ViewType::RoyalHunt));
    default:
      return false;
  }
}

bool PendingHeroesWorker::HasBusyHeroes() const {
  if (HeroesProfile == nullptr) return false;
  // A shared hero alone does not keep the poll asking.
  for (const auto& [id, hero] : HeroesProfile->Heroes())
    if (!hero.Shared && hero.MisssionId.IsRealmMission()) return true;
  return false;
}

}  // namespace orvik::features::realms
