/*
 * Holds the party being put together for an entity and answers the panel's questions about it.
 * Show stores the entity and starts an empty party; adding, removing or dropping cards changes it,
 * and Recompute then renews the verdict that the panel and OnSend read. Sending is one routine:
 * lock the screen, revive the dead heroes, check the shared cards again, send the request, book
 * the units and the mount, and begin a new party. Camp updates can arrive in between and take
 * shared cards out of the party.
 */
#include "features/realms/parties/entity_send_party_mediator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "config/battler/battler_config.h"
#include "config/enumerations/enum_rules.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "core/heroes/heroes_revive_controller.h"
#include "features/battler/infos/battler_extensions.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/realms/camp_controller.h"
#include "features/realms/requests/realm_requests.h"
#include "generic/numbers/quad_math.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/battler/battler_ui_former.h"
#include "model/events/networking_events.h"
#include "model/formulas/hero_prices.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/clan_permissions.h"
#include "model/players/user_profile.h"
#include "model/realm/camp_card.h"
#include "model/time/date_time_provider.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::realms {

using battle_engine::CardType;
using generic::Quad;
namespace loot = model::client_consts::loot;

EntitySendPartyMediator::~EntitySendPartyMediator() {
  // The send routine uses this object's members across its waits, so it is stopped first; a lock
  // still held is then released, or the spinner and the blocked input would outlast the mediator.
  if (_sendRunning && _sending && RoutineExecutor) RoutineExecutor->StopRoutine(_sending);
  if (_locked) Lock(false);
}

void EntitySendPartyMediator::Please(EntitySendPartyUIRoot* view, bool subscribe) {
  if (subscribe) View = view;
  if (View) {
    if (subscribe) {
      // These closures hold this mediator, so they have to be cleared on unsubscribing as well as
      // the events.
      View->SelectedCards = [this] { return SelectedCards(); };
      View->AvailableCards = [this](bool shared) { return AvailableCards(shared); };
      View->CalculateAddCardData = [this](const model::BattlerHeroUIInfo& card) {
        return CalculateAddCardData(card);
      };
      View->PartySendState = [this] { return PartySendState(); };
      View->SendLootCount = [this] { return SendLootCount(); };
    } else {
      View->SelectedCards = nullptr;
      View->AvailableCards = nullptr;
      View->CalculateAddCardData = nullptr;
      View->PartySendState = nullptr;
      View->SendLootCount = nullptr;
    }
    View->AddCard.Please(subscribe, this, &EntitySendPartyMediator::OnAddCard);
    View->RemoveCard.Please(subscribe, this, &EntitySendPartyMediator::OnRemoveCard);
    View->Send.Please(subscribe, this, &EntitySendPartyMediator::OnSend);
    View->ToggledShared.Please(subscribe, this, &EntitySendPartyMediator::OnToggledShared);
  }
  NetworkingNotifier->Please<model::NetworkingEvents::CampUpdated>(subscribe, this,
                                                                   &EntitySendPartyMediator::OnCampUpdated);
  if (!subscribe) View = nullptr;
}

bool EntitySendPartyMediator::MayShare() const {
  const model::PlayerClanData& clan = UserProfile->CurrentPlayer();
  return model::clan_ranks::IsSharingAvailable(clan.Rank) && !clan.ClanNewbie;
}

// Before an entity is set, the clan mine item stands in, so the counts and the party's calculation
// have a valid item to work with.
const model::client_consts::LootConstant& EntitySendPartyMediator::Mount() const {
  return Data ? model::client_consts::LootForSending(Data->Id) : loot::ClanMineItem;
}

// Replaces the old party whole, with as many slots as the config gives, and computes it at once so
// that CanSend and Text belong to the empty party.
void EntitySendPartyMediator::NewParty() {
  SendParty.emplace(BattlerConfig->PartyHeroesCount());
  Recompute();
}

// Has to follow every change of the party: PartySendState and OnSend read the stored CanSend and
// Text and do not work them out themselves.
void EntitySendPartyMediator::Recompute() {
  if (SendParty) SendParty->Recompute(Mount(), *this);
}

void EntitySendPartyMediator::Redraw(bool savePosition) {
  if (View) View->UpdateParty(savePosition);
}

void EntitySendPartyMediator::Show(Entity entity) {
  // The entity is set before the party is made, because the calculation takes its mount from the
  // entity.
  Data = std::move(entity);
  NewParty();
  if (View) {
    View->Show();
    View->ToggleShared(UserProfile->Account().CampUsingAllowed, false);
  }
  if (MayShare()) CampController->Update(net::RequestSpinner::None);
}

void EntitySendPartyMediator::ShowMessagePopup(const std::string& message) {
  PopupManager->ShowPopup<ui::InfoPopup>(
      std::make_shared<ui::InfoPopupArgs>(message, std::function<void()>{}));
}

// ----- the party's facts -----

CardType EntitySendPartyMediator::TypeOf(std::int32_t cardId) const {
  auto entry = BattlerConfig->TryHeroEntry(cardId);
  return entry ? entry->Type : CardType::Undefined;
}

std::int32_t EntitySendPartyMediator::LootOf(std::int32_t cardId) const {
  auto entry = BattlerConfig->TryHeroEntry(cardId);
  return entry ? entry->LootID : 0;
}

// The result points into the camp controller's list and is null for an unknown id. Use it at once
// and do not keep it across a camp update or a wait in a routine.
const model::CampCard* EntitySendPartyMediator::CampCardOf(const std::string& shareId) const {
  const auto& cards = CampController->Cards();
  auto found = std::ranges::find_if(cards, [&](const model::CampCard& card) { return card.Id == shareId; });
  return found == cards.end() ? nullptr : &*found;
}

// Only heroes can be dead. A shared hero is judged by his camp card and an own one by the player's
// profile, under the hero's id and not the battler id. A shared card that has left the camp list
// counts as alive here; DropTakenCampCards is what removes it.
bool EntitySendPartyMediator::IsDead(const model::BattlerHeroUIInfo& card) const {
  if (TypeOf(card.Id) != CardType::Hero) return false;
  auto hero = BattlerConfig->FindByBattlerId(card.Id);
  if (!hero) return false;
  if (card.ShareId) {
    const model::CampCard* camp = CampCardOf(*card.ShareId);
    return camp && camp->IsDead();
  }
  return HeroesProfile->IsHeroDead(hero->ID);
}

std::int64_t EntitySendPartyMediator::RevivePrice(const model::BattlerHeroUIInfo& card) const {
  if (TypeOf(card.Id) != CardType::Hero) return 0;
  auto hero = BattlerConfig->FindByBattlerId(card.Id);
  if (!hero) return 0;
  if (!card.ShareId) return ReviveController->GetReviveCostOf(hero->ID);
  const model::CampCard* camp = CampCardOf(*card.ShareId);
  if (!camp || !camp->IsDead()) return 0;
  // For a shared hero the price follows from the time left until DeadUntil, measured on the
  // synchronised clock.
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // A death all but over costs nothing, as the player's own heroes' and as the server counts it.
  if (*camp->DeadUntil <= now + generic::TimeSpan::FromSeconds(model::hero_prices::ReviveGraceSeconds))
    return 0;
  // The cost is asked in hours: 5400 seconds left are passed as 1.5.
  return ReviveController->GetReviveCost((*camp->DeadUntil - now).TotalSeconds() / 3600.0);
}

bool EntitySendPartyMediator::Enough(std::int32_t lootId, std::int64_t count) const {
  // Nothing asked for is always enough, without a look at the store.
  return count <= 0 || model::loot_helper::Enough(*LootHelper, lootId, Quad(static_cast<double>(count)));
}

// ----- the panel's questions -----

std::vector<EntitySendPartyUIRoot::Card> EntitySendPartyMediator::SelectedCards() const {
  std::vector<EntitySendPartyUIRoot::Card> cards;
  if (!SendParty) return cards;
  const auto orders = BattlerUIFormer->GetPartyOrders(SendParty->Datas, 0);
  for (std::size_t slot = 0; slot < SendParty->Datas.size(); ++slot) {
    const bool camp = SendParty->IsCamp(slot);
    auto card = PartySelector->GetPartyCardData(
        SendParty->Datas[slot], !camp, battler::BattlerPartySelector::Mode::Default, false, true, true);
    if (card) {
      // The turn is the slot's place in the order list, counted from 1. If the list names slot 2
      // and then slot 0, slot 2 gets 1 and slot 0 gets 2; a slot that is not listed gets 0.
      auto turn = std::ranges::find_if(
          orders, [slot](const auto& order) { return order.first == static_cast<std::int32_t>(slot); });
      card->Order = turn == orders.end() ? 0 : static_cast<std::int32_t>(turn - orders.begin()) + 1;
      card->Enabled = !IsDead(*(*SendParty)[slot]);
      if (camp) {
        card->Icon = SharedIcon;
        if (card->Info) card->Info->ShareId = (*SendParty)[slot]->ShareId;
      }
    }
    // Empty slots are pushed too, so that a position in the result is the slot number in the
    // party.
    cards.push_back(std::move(card));
  }
  return cards;
}

std::vector<model::BattlerPartyCardData> EntitySendPartyMediator::AvailableCards(bool shared) const {
  battler::battler_extensions::SelectedUnits units;
  // The counts already chosen are handed to the sorting, and for own cards to the counter as well,
  // so the offer takes account of what stands in the party.
  if (SendParty)
    for (const auto& data : SendParty->Datas)
      if (data && data->Count > 0) units[data->Id] = data->Count;
  const std::int64_t limit = PartySelector->UnitsLimit();
  std::vector<model::BattlerPartyCardData> cards;
  if (shared) {
    for (const model::CampCard& camp : CampController->Cards()) {
      // A camp card that stands in a party already is not offered again.
      if (camp.InParty()) continue;
      auto card = PartySelector->GetPartyCardData(
          camp.Card, false, battler::BattlerPartySelector::Mode::Default, false, true, true);
      if (!card || !card->Info) continue;
      // The share id is what marks the card as a shared one from here on: IsDead, RevivePrice and
      // the send routine all branch on it.
      card->Info->ShareId = camp.Id;
      card->Icon = SharedIcon;
      card->Enabled = !camp.IsDead();
      cards.push_back(std::move(*card));
    }
    return battler::battler_extensions::OrderBySort(std::move(cards), *HeroesConfig, &units, limit);
  }
  cards = PartySelector->SelectCards(PartySelector->ClanMineCardFilter(),
                                     PartySelector->LeagueCardCounter(&units, nullptr, nullptr), false,
                                     battler::BattlerPartySelector::Mode::Default);
  cards = battler::battler_extensions::OrderByPower(std::move(cards), &units, limit);
  for (auto& card : cards)
    if (card.Info && IsDead(*card.Info)) card.Enabled = false;
  return cards;
}

SendPartyAddCardData EntitySendPartyMediator::CalculateAddCardData(
    const model::BattlerHeroUIInfo& card) const {
  SendPartyAddCardData data;
  data.Title = BattlerUIFormer->GetCardTitle(&card);
  // Without a party there is nothing to measure against, and the limits keep their default.
  if (SendParty) data.Limits = PartySelector->CalculateCardEntityLimits(card, SendParty->Datas);
  return data;
}

std::pair<bool, std::string> EntitySendPartyMediator::PartySendState() const {
  // Before the first Show there is no party: it cannot be sent, and there is no text to explain
  // it.
  if (!SendParty) return {false, {}};
  return {SendParty->CanSend, SendParty->Text};
}

std::pair<std::int64_t, std::string> EntitySendPartyMediator::SendLootCount() const {
  const auto& mount = Mount();
  const std::int64_t count =
      generic::ClampToLong(LootHelper->Count(mount.Type, mount.ID, model::LootStorageType::Default));
  std::string icon;
  // Without item data or a small icon the icon text stays empty and the count is still returned.
  if (auto item = LootDescriber->GetLootUIItemData(mount.ID, Quad::One, false);
      item && !item->SmallIcon.empty())
    icon = "<sprite=\"" + item->SmallIcon + "\" index=0>";
  return {count, icon};
}

// ----- the panel's events -----

void EntitySendPartyMediator::OnAddCard(model::BattlerHeroUIInfo card, std::int64_t count) {
  // A card the config does not know has no type and is ignored, so it never gets into the party.
  if (!SendParty || TypeOf(card.Id) == CardType::Undefined) return;
  SendParty->AddCard(card, count, *this);
  Recompute();
}

void EntitySendPartyMediator::OnRemoveCard(std::int32_t slot) {
  if (!SendParty) return;
  SendParty->RemoveCard(slot);
  Recompute();
}

void EntitySendPartyMediator::OnToggledShared(bool shared) {
  // Only switching to the shared cards is checked. If the account does not allow camp use, nothing
  // happens at all; if rank or newcomer status forbids it, a message says so; in both cases the
  // panel keeps its tab. Switching back always goes through.
  if (shared) {
    if (!UserProfile->Account().CampUsingAllowed) return;
    if (!MayShare()) {
      ShowMessagePopup(Localization->Format(LowRankKey, {Localization->Get(WarriorKey)}));
      return;
    }
    CampController->Update(net::RequestSpinner::Show);
  }
  if (View) View->ToggleShared(UserProfile->Account().CampUsingAllowed, shared);
}

bool EntitySendPartyMediator::DropTakenCampCards() {
  if (!SendParty) return false;
  bool dropped = false;
  for (std::size_t slot = 0; slot < SendParty->Cards.size(); ++slot) {
    if (!SendParty->IsCamp(slot)) continue;
    const model::CampCard* camp = CampCardOf(*(*SendParty)[slot]->ShareId);
    // A card is kept only if it is still in the camp list and in no party. One that has vanished
    // from the list is dropped like one that was taken.
    if (camp && !camp->InParty()) continue;
    // The slot is emptied in place, so the other cards keep their slot numbers. The caller has to
    // recompute when the result is true.
    SendParty->Set(slot, std::nullopt);
    dropped = true;
  }
  return dropped;
}

void EntitySendPartyMediator::OnCampUpdated() {
  if (!View || !Data) return;
  if (DropTakenCampCards()) Recompute();
  // The party is corrected even while the panel is hidden; only the drawing is left out.
  if (View->IsActive()) Redraw(true);
}

void EntitySendPartyMediator::Lock(bool locked) {
  // Remembered first, since the destructor and the send routine's final action ask it whether
  // there is still something to release. Spinner, panel blocker and game input switch together, so
  // each Lock(true) needs its Lock(false).
  _locked = locked;
  if (Spinner) Spinner->Toggle(locked, this, 1.0F, false, 0, false, false);
  if (View) View->SetBlocker(locked);
  if (GameplayController) GameplayController->ToggleInteraction(!locked, this);
}

void EntitySendPartyMediator::OnSend() {
  if (!SendParty || !SendParty->CanSend) {
    // The panel blocked itself for the send; nothing goes, so it is given back.
    if (View) View->SetBlocker(false);
    ShowMessagePopup(Localization->Get(NoConnectionKey));
    return;
  }
  // A second tap during a running send is ignored, or the same party would go out twice.
  if (_sendRunning) return;
  _sendRunning = true;
  _sending = RoutineExecutor->StartRoutine(SendRoutine());
}

generic::Steps EntitySendPartyMediator::SendRoutine() {
  // Registered before the lock is taken, so the early exits below release the screen too. The flag
  // is tested because several branches unlock earlier on their own.
  co_yield generic::Finally::Action([this] {
    if (_locked) Lock(false);
    _sendRunning = false;
  });
  Lock(true);

  std::vector<std::int32_t> ownDead;
  std::vector<std::string> campDead;
  std::vector<std::int32_t> heroIds;
  for (std::size_t slot = 0; slot < SendParty->Cards.size(); ++slot) {
    const auto& card = (*SendParty)[slot];
    if (!card || TypeOf(card->Id) != CardType::Hero) continue;
    auto hero = BattlerConfig->FindByBattlerId(card->Id);
    // Only the player's own heroes are collected here; the list decides later whether the answer
    // should also sync mobs. Shared heroes are left out.
    if (hero && !card->ShareId) heroIds.push_back(hero->ID);
    if (!hero || !IsDead(*card)) continue;
    // The two kinds are revived under different ids: shared heroes by share id, the player's own
    // by hero id.
    if (card->ShareId)
      campDead.push_back(*card->ShareId);
    else
      ownDead.push_back(hero->ID);
  }
  auto revive = ReviveController->TryToReviveHeroes(ownDead, campDead, SendParty->Revive[loot::Bottles.ID],
                                                    SendParty->Revive[loot::DarkCastleItem.ID]);
  while (revive && !revive->IsDone) co_yield generic::NextFrame();
  // If the revival did not succeed, no party is sent; the final action unlocks the screen and the
  // chosen party stays as it was.
  if (!revive || !revive->Success()) co_return;
  // Success is not enough: a 206 also ends the send, with a message and, for a player who may
  // share, a fresh camp list.
  if (revive->Status == 206) {
    ShowMessagePopup(Localization->Get(CampErrorKey));
    Lock(false);
    if (MayShare()) CampController->Update(net::RequestSpinner::Show);
    co_return;
  }
  // The wait for the revival leaves time for a camp update, so shared cards are checked again. If
  // one was taken, the party is computed anew and may no longer be fit to send, which the next
  // test catches.
  if (DropTakenCampCards()) Recompute();
  if (!SendParty->CanSend) {
    ShowMessagePopup(Localization->Get(CampErrorKey));
    Lock(false);
    Redraw(true);
    co_return;
  }

  const bool lair = Data->Id.IsLair();
  // A lair that carries its own realm is addressed there; every other entity is addressed in the
  // player's realm.
  const std::int32_t realm =
      lair && Data->LairAddition ? Data->LairAddition->RealmId : UserProfile->RealmId();
  // The party's text is made only now, after the last correction, so it holds no card that was
  // just dropped.
  auto task = RealmRequests->SendParty(Data->Id, realm, SendParty->PartyText(*this));
  task->Sync = net::RequestSync::Mails | net::RequestSync::Heroes | net::RequestSync::MaxLevel;
  const auto& mobs = config::HeroAbilityTypes::Mobs;
  if (!heroIds.empty() && HeroesHelper->HasAbilities(heroIds, {mobs.begin(), mobs.end()}, true, true))
    task->Sync = task->Sync | net::RequestSync::Mobs;
  task->AddCustomErrorHandler(net::RequestTask::TaskHandler(this, &EntitySendPartyMediator::OnSendFailed));
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  // Unlocked before the result is looked at, so a refused send gives the screen back as well.
  Lock(false);
  if (task->Status == 200 && task->Success()) {
    // Units are booked locally by the count really sent from each slot. Heroes are skipped, as
    // they are not counted as units. This must come before NewParty, which replaces the party
    // these counts are read from.
    for (std::size_t slot = 0; slot < SendParty->Datas.size(); ++slot) {
      const auto& data = SendParty->Datas[slot];
      if (!data || TypeOf(data->Id) == CardType::Hero) continue;
      LootHelper->MoveUnits(LootOf(data->Id), false,
                            Quad(static_cast<double>(SendParty->SentCount(slot, *this))));
    }
    const auto& mount = Mount();
    // The mount is all that the sending spends.
    for (const auto& [id, amount] : SendParty->Send)
      if (amount > 0 && id == mount.ID) LootHelper->Spend(mount.Type, Quad(static_cast<double>(amount)), id);
  }
  if (View) {
    // Comes after the bookings, so that questions the panel asks during the redraw are answered
    // from the reduced stores.
    NewParty();
    Redraw(true);
  }
}

void EntitySendPartyMediator::OnSendFailed(net::RequestTask& task) {
  if (!task.Exception) return;
  const std::int32_t status = task.Exception->StatusCode;
  const model::MissionId id = Data ? Data->Id : model::MissionId::Default();
  // Chooses one of four texts by the kind of entity, with the clan mine's as the last resort. A
  // 409 at a lair, for instance, gives ROYAL_HUNT_LAIR_INFO_SENDSQUAD_ERROR_BUILDING_LIMIT.
  const auto byEntity = [&id](const char* main, const char* outpost, const char* lair, const char* mine) {
    if (id.IsMainDarkCastle()) return main;
    if (id.IsAvanpost()) return outpost;
    if (id.IsLair()) return lair;
    return mine;
  };
  switch (status) {
    case 410:
      ShowMessagePopup(Localization->Get(CampErrorKey));
      // The camp list is asked for again so that the party and the offer can be brought in line
      // with it; a player who may not share has no use for it.
      if (MayShare()) CampController->Update(net::RequestSpinner::Show);
      return;
    case 409:
      ShowMessagePopup(Localization->Get(byEntity("CASTLE_SENDSQUAD_ERROR_BUILDING_LIMIT",
                                                  "CASTLE_SECOND_SENDSQUAD_ERROR_BUILDING_LIMIT",
                                                  "ROYAL_HUNT_LAIR_INFO_SENDSQUAD_ERROR_BUILDING_LIMIT",
                                                  "CLAN_MINE_SENDSQUAD_ERROR_BUILDING_LIMIT")));
      return;
    case 403:
      // Only a clan's members send parties: the refusal may be the news that his clan sent him away.
      if (NetworkingNotifier) net::TellClanRefusal(*NetworkingNotifier, *task.Exception);
      ShowMessagePopup(
          Localization->Get(byEntity("CASTLE_SENDSQUAD_ERROR", "CASTLE_SECOND_SENDSQUAD_ERROR",
                                     "ROYAL_HUNT_LAIR_INFO_SENDSQUAD_ERROR", "CLAN_MINE_SENDSQUAD_ERROR")));
      return;
    default:
      // Any other refusal is told, and nothing was sent: the units and the mount are booked only on the
      // server's answer.
      if (NetworkingNotifier && net::GoesOnFrom(*task.Exception)) {
        net::TellRefusal(*NetworkingNotifier, *task.Exception);
        return;
      }
      // The request was stopped together with others, so no message of its own is shown and
      // nothing more is aborted.
      if (net::StoppedWithTheOthers(*task.Exception)) return;
      ShowMessagePopup(Localization->Get(NoConnectionKey));
      RequestController->Abort(*task.Exception, true);
  }
}

}  // namespace orvik::features::realms
