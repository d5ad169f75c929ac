#include "features/realms/camp_controller.h"

#include <algorithm>
#include <memory>

#include "config/enumerations/enum_rules.h"
#include "core/heroes/heroes_revive_controller.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/time/client_consts.h"
#include "net/features/camp_requests.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::realms {

using model::CampCard;

void CampController::OnInjected() {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(true, this, &CampController::OnGameStopped);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(true, this,
                                                                      &CampController::OnLeftClan);
  // Any reply that carries the camp refreshes it, not only the camp's own request. The handler stays
  // with the request controller for the life of the game.
  RequestController->RegisterCallback(SharesKey, [this](const net::RequestCallbackData& data) {
    const generic::Json* shares = data.json.Find(SharesKey);
    if (shares && shares->IsArray()) Restore(CampCard::ParseList(shares));
  });
}

void CampController::OnDispose() {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(false, this, &CampController::OnGameStopped);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(false, this,
                                                                      &CampController::OnLeftClan);
}

void CampController::OnGameStopped(model::StopArgs) {
  _cards.clear();
  _ownCards = 0;
  _lentCheckDue = false;
}

// The camp was the clan's: the game that leaves the clan (his own leave, a kick it learns, the clan's
// end) lists none of it, and the server gave his lent heroes back, which the pending heroes' read
// brings home.
void CampController::OnLeftClan() {
  _cards.clear();
  _ownCards = 0;
  NetworkingNotifier->Notify<model::NetworkingEvents::CampUpdated>();
}

void CampController::Restore(std::vector<CampCard> cards) {
  const std::string& user = UserProfile->Id();
  _ownCards = static_cast<std::size_t>(std::count_if(cards.begin(), cards.end(), [&](const CampCard& card) {
    return card.Card.Owner && card.Card.Owner->Id == user;
  }));
  _cards.clear();
  if (UserProfile->Account().CampUsingAllowed) _cards = std::move(cards);
  NetworkingNotifier->Notify<model::NetworkingEvents::CampUpdated>();
  // The server hands a lend back without the game's asking (a lender who leaves or is sent away, a
  // clan that ends): the camp's list is where the game first sees it, and the heroes' places follow.
  if (!_lentCheckDue) {
    _lentCheckDue = true;
    RoutineExecutor->StartRoutine(CheckLentHeroes());
  }
}

generic::Steps CampController::CheckLentHeroes() {
  // The reply that brought the list settles its own heroes first: a return marks its hero home.
  co_yield generic::NextFrame();
  _lentCheckDue = false;
  if (!OnlineController->Connected()) co_return;
  const auto& heroes = HeroesProfile->Heroes();
  const auto lent = static_cast<std::size_t>(
      std::count_if(heroes.begin(), heroes.end(), [](const auto& entry) { return entry.second.Shared; }));
  if (lent > _ownCards) HeroesNotifier->Notify<model::HeroesEvents::RequestPending>();
}

void CampController::Update(net::RequestSpinner spinner) {
  const std::optional<std::string> clan = UserProfile->ClanId();
  if (!clan) return;
  if (!UserProfile->Account().CampUsingAllowed) {
    Restore({});
    return;
  }
  auto task = net::camp_requests::GetSharedHeroList(*clan);
  net::TreatClanRefusalAsKick(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, spinner);
}

bool CampController::HasSharedCard(std::int32_t battleId) const {
  const std::string& user = UserProfile->Id();
  return std::any_of(_cards.begin(), _cards.end(), [&](const CampCard& card) {
    return card.Card.Id == battleId && card.Card.Owner && card.Card.Owner->Id == user;
  });
}

void CampController::Send(const std::vector<std::int32_t>& heroIds) {
  const std::optional<std::string> clan = UserProfile->ClanId();
  if (!clan) return;
  RoutineExecutor->StartRoutine(SendRoutine(*clan, heroIds));
}

void CampController::ShowBusy(bool busy) {
  Spinner->Toggle(busy, this, 1.0F, false, 0, false, false);
  GameplayController->ToggleInteraction(!busy, this);
}

generic::Steps CampController::SendRoutine(std::string clanId, std::vector<std::int32_t> heroIds) {
  ShowBusy(true);
  co_yield generic::Finally::Action([this] { ShowBusy(false); });
  const bool anyDead = std::any_of(heroIds.begin(), heroIds.end(),
                                   [this](std::int32_t id) { return HeroesProfile->IsHeroDead(id); });
  if (anyDead) {
    std::int64_t bottles = 0;
    for (std::int32_t id : heroIds) {
      if (HeroesProfile->IsHeroDead(id)) bottles += ReviveController->GetReviveCostOf(id);
    }
    auto revive = ReviveController->TryToReviveHeroes(heroIds, {}, bottles, 0);
    while (revive && !revive->IsDone) co_yield generic::NextFrame();
    if (!revive || !revive->Success() || !OnlineController->Connected()) co_return;
  }
  co_yield generic::NextFrame();
  auto share = net::camp_requests::AddSharedHeroes(clanId, heroIds);
  share->Sync = net::RequestSync::Mails | net::RequestSync::Heroes | net::RequestSync::MaxLevel;
  const auto& mobs = config::HeroAbilityTypes::Mobs;
  if (HeroesHelper->HasAbilities(heroIds, {mobs.begin(), mobs.end()}, true, true))
    share->Sync = share->Sync | net::RequestSync::Mobs;
  // The heroes are lent and the camp items spent only on the server's answer, so a refusal is told and
  // nothing changes.
  net::TreatClanRefusalAsKickOrGoOn(*share, *RequestController, *NetworkingNotifier);
  net::Send(share, *RequestController, net::RequestSpinner::Show);
  while (!share->IsDone) co_yield generic::NextFrame();
  if (share->Success() && OnlineController->Connected()) {
    const auto item = model::client_consts::loot::DarkCastleItem;
    LootHelper->Spend(item.Type, generic::Quad(static_cast<double>(heroIds.size())), item.ID);
    for (std::int32_t id : heroIds) HeroesProfile->ShareHero(id);
    HeroStatsController->Refresh(heroIds);
    HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(heroIds);
  }
  co_yield generic::NextFrame();
}

void CampController::Return(const std::string& shareId) {
  const std::optional<std::string> clan = UserProfile->ClanId();
  if (!clan) return;
  auto task = net::camp_requests::ReturnSharedHero(*clan, shareId);
  // The task owns its processor, which therefore holds it by a plain pointer.
  net::RequestTask* raw = task.get();
  task->Process = [this, raw](const model::HeroData& hero) {
    HeroesProfile->Update({hero});
    HeroStatsController->Refresh(hero.ConfigId);
    // The hero came back, but the server could not take it out of every party.
    if (raw->Status == 206)
      PopupManager->ShowPopup<ui::InfoPopup>(
          std::make_shared<ui::InfoPopupArgs>(Localization->Get(ReturnErrorKey), std::function<void()>{}));
    HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{hero.ConfigId});
    return true;
  };
  // The hero comes home only on the server's answer, so a refusal is told and he stays lent.
  net::TreatClanRefusalAsKickOrGoOn(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
}

}  // namespace orvik::features::realms
