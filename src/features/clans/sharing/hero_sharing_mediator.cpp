/*
 * Runs the camp screen, where clan members lend heroes to each other: it turns the camp
 * controller's cards into an own and an others' list, and lets the player pick heroes to send or
 * take a lent one back. The picks live in _addCards as hero IDs by slot, with 0 for an emptied
 * slot, and each change to them while the picker is open is followed by a full redraw with a new
 * price. The card panel serves both the camp and the picker, and whether the picker is visible
 * decides what its apply button does. The command at the end requests the shared heroes first and
 * opens the screen only if that succeeds.
 */
#include "features/clans/sharing/hero_sharing_mediator.h"

#include <algorithm>
#include <tuple>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "core/heroes/heroes_revive_controller.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/infos/battler_extensions.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/realms/camp_controller.h"
#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "localization/tag_localization.h"
#include "model/battler/battler_ui_former.h"
#include "model/events/networking_events.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/time/client_consts.h"
#include "model/ui/view_type.h"
#include "net/features/camp_requests.h"
#include "net/requests/request_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::clans {

using battle_engine::CardType;
using model::SharedCardData;

namespace {

// The held amount in OnAddCardsClick and the check in CalculatePrice both go through here, so they
// concern the same item. The price text prints CampItemTag instead, which has to be kept in step
// by hand.
const model::client_consts::LootConstant& CampItem() { return model::client_consts::loot::DarkCastleItem; }

}  // namespace

// The view must be set up before the other two steps, which work on it; if that fails, nothing is
// subscribed. The first fill draws what CampController already holds and requests nothing.
void HeroSharingMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  UpdateCards(true);
}

// RemoveView comes last because the steps before it reach the panels and events through View.
void HeroSharingMediator::Remove() {
  HideCardPanel();
  HideAddCards();
  Please(false);
  RemoveView();
}

// Subscribes with true and unsubscribes with false through one list, so a handler added here is
// also released by Remove. The notifier comes before the view test, so it is handled even without
// a view.
void HeroSharingMediator::Please(bool subscribe) {
  // UpdateCards is overloaded, so the cast picks the version without arguments that this event
  // needs.
  NetworkingNotifier->Please<model::NetworkingEvents::CampUpdated>(
      subscribe, this, static_cast<void (HeroSharingMediator::*)()>(&HeroSharingMediator::UpdateCards));
  HeroSharingUIView* view = View.Get();
  if (!view) return;
  view->BackClicked.Please(subscribe, this, &HeroSharingMediator::OnClose);
  view->CardClicked.Please(subscribe, this, &HeroSharingMediator::OnCardClick);
  view->AddHeroClicked.Please(subscribe, this, &HeroSharingMediator::OnAddCardsClick);
  view->AddCardsBackClicked.Please(subscribe, this, &HeroSharingMediator::HideAddCards);
  view->AddCardsSelected.Please(subscribe, this, &HeroSharingMediator::OnAddCardsSelect);
  view->AddCardsCleared.Please(subscribe, this, &HeroSharingMediator::OnAddCardsClear);
  view->AddCardsProceedClicked.Please(subscribe, this, &HeroSharingMediator::OnAddCardsProceed);
  if (battler::BattlerAddCardPanel* panel = view->ViewCardPanel()) {
    panel->AddHeroCloseClicked.Please(subscribe, this, &HeroSharingMediator::HideCardPanel);
    if (heroes::HeroRuneListPanel* runes = panel->RuneList())
      runes->ItemClicked.Please(subscribe, this, &HeroSharingMediator::OnRuneClick);
    // Both handlers hear the same click and sort it out by AddCardsVisible: SelectCard acts only
    // with the picker open, RemoveCard only with it closed. SelectCard must therefore leave the
    // picker open, or a RemoveCard called after it would act on the same click.
    panel->AddHeroIdApplyClicked.Please(subscribe, this, &HeroSharingMediator::SelectCard);
    panel->AddHeroIdApplyClicked.Please(subscribe, this, &HeroSharingMediator::RemoveCard);
  }
}

void HeroSharingMediator::HideAddCards() {
  if (HeroSharingUIView* view = View.Get()) view->HideAddCards();
}

void HeroSharingMediator::HideCardPanel() {
  if (HeroSharingUIView* view = View.Get())
    if (battler::BattlerAddCardPanel* panel = view->ViewCardPanel()) panel->HideAddHero();
}

// Rebuilds both lists from scratch on each call. Cards without a lender, or whose battler or hero
// entry isn't found in the config, are left out.
void HeroSharingMediator::UpdateCards(bool resetPosition) {
  HeroSharingUIView* view = View.Get();
  if (!view) return;
  const std::string& user = UserProfile->Id();
  std::vector<SharedCardData> cards;
  for (const model::CampCard& camp : CampController->Cards()) {
    const auto& lender = camp.Card.Owner;
    if (!lender) continue;
    const auto entry = BattlerConfig->GetHeroEntry(camp.Card.Id);
    const auto hero = entry ? BattlerConfig->FindByBattlerId(entry->ID) : nullptr;
    // The sort below dereferences HeroEntry without a test, so a card without a hero must not get
    // past this line.
    if (!entry || !hero) continue;
    SharedCardData card;
    card.Id = entry->ID;
    card.HeroEntry = hero;
    card.FrameData = HeroFrameRegistry->GetFrameSpriteData(camp.Card, *entry, {})
                         .value_or(HeroFrameRegistry->GetDefaultData());
    card.OwnerId = lender->Id;
    // A lender without an id counts as someone else, so the card goes to the others' list.
    card.Own = lender->Id && *lender->Id == user;
    if (!card.Own && lender->Avatar) card.OwnerIcon = ProfileHelper->AvatarInfo(*lender->Avatar, false);
    // camp.Owner is not the lender, who is camp.Card.Owner. It may be absent, and it alone decides
    // the party icon and, when it is the current user, the mark.
    if (camp.Owner && camp.Owner->Avatar)
      card.PartyOwnerIcon = ProfileHelper->AvatarInfo(*camp.Owner->Avatar, false);
    card.Marked = camp.Owner && camp.Owner->Id && *camp.Owner->Id == user;
    card.Dead = camp.IsDead();
    cards.push_back(std::move(card));
  }
  // Descending by SortID, then hero ID, then lender id: SortIDs 5, 9, 5 put the 9 first, and the
  // higher hero ID leads between the two 5s. The comparison must stay a strict >, since >= would
  // break the ordering the sort relies on.
  std::stable_sort(cards.begin(), cards.end(), [](const SharedCardData& a, const SharedCardData& b) {
    return std::make_tuple(a.HeroEntry->SortID, a.HeroEntry->ID, a.OwnerId.value_or(std::string())) >
           std::make_tuple(b.HeroEntry->SortID, b.HeroEntry->ID, b.OwnerId.value_or(std::string()));
  });
  std::vector<SharedCardData> own;
  std::vector<SharedCardData> others;
  // Splitting after the sort keeps its order within both lists. The cards are moved out, so the
  // cards vector must not be read afterwards.
  for (SharedCardData& card : cards) (card.Own ? own : others).push_back(std::move(card));
  view->UpdateCards(own, others, resetPosition);
}

void HeroSharingMediator::OnClose() { ScreenManager->OpenPanelByView(model::ViewType::GameHUDView); }

void HeroSharingMediator::OnCardClick(std::int32_t id, std::optional<std::string> ownerId) {
  HeroSharingUIView* view = View.Get();
  if (!view || !view->ViewCardPanel()) return;
  const auto& cards = CampController->Cards();
  // The card id alone isn't enough, as two members can lend the same hero; the lender's id tells
  // them apart.
  const auto found = std::find_if(cards.begin(), cards.end(), [&](const model::CampCard& camp) {
    return camp.Card.Id == id && camp.Card.Owner && camp.Card.Owner->Id == ownerId;
  });
  if (found == cards.end()) return;
  // The card's own values at the plain multiplier of 1, as every other card's details: a multiplier of 0
  // wrote every stat and the power of a hero in the camp as 0.
  const std::optional<model::BattlerHeroUIInfo> info =
      BattlerClickerUIFormer->GetInfo(found->Card, found->Id, 1, false);
  if (!info) return;
  const bool own = ownerId && *ownerId == UserProfile->Id();
  // With the picker closed, apply leads to RemoveCard, which looks only for cards lent by the
  // current user.
  view->ViewCardPanel()->Show(*info, BattlerClickerUIFormer->GetCardTitle(&*info), {0, 0, 0, true, 0}, own);
}

void HeroSharingMediator::OnAddCardsClick() {
  HeroSharingUIView* view = View.Get();
  if (!view) return;
  const generic::Quad held =
      LootHelper->Count(CampItem().Type, CampItem().ID, model::LootStorageType::Default);
  view->ShowAddCards(generic::BigNumber::ShortenToString(held));
  // Going back from the picker leaves _addCards as it was, so clearing it here is what makes each
  // opening start with empty slots.
  _addCards.clear();
  UpdateAddCards(true);
}

void HeroSharingMediator::UpdateAddCards(bool resetPosition) {
  HeroSharingUIView* view = View.Get();
  if (!view) return;
  // Hero cards of heroes fit for war, ready or dead, and not in the camp already.
  const battler::BattlerPartySelector::CardFilter filter = [this](const config::BattlerHeroEntry& entry) {
    if (entry.Type != CardType::Hero) return false;
    const auto hero = BattlerConfig->FindByBattlerId(entry.ID);
    if (!hero || hero->IsNotForWar) return false;
    // Two kinds of ID are in play: HeroesProfile is asked by hero->ID, HasSharedCard by the
    // battler entry's ID. Mixing them up would compile and test the wrong hero.
    const bool ready = HeroesProfile->IsActiveAndNotShared(hero->ID) || HeroesProfile->IsHeroDead(hero->ID);
    return ready && !CampController->HasSharedCard(entry.ID);
  };
  std::vector<model::BattlerPartyCardData> cards = battler::battler_extensions::OrderBySort(
      BattlerPartySelector->SelectCards(filter,
                                        BattlerPartySelector->LeagueCardCounter(nullptr, nullptr, nullptr),
                                        false, battler::BattlerPartySelector::Mode::Default),
      *HeroesConfig, nullptr, 0);
  for (model::BattlerPartyCardData& card : cards) {
    const auto hero = card.Entry ? BattlerConfig->FindByBattlerId(card.Entry->ID) : nullptr;
    // Dead heroes pass the filter too, so being listed doesn't mean being enabled; that depends on
    // IsHeroActive.
    card.Enabled = hero && HeroesProfile->IsHeroActive(hero->ID);
  }
  std::vector<std::optional<model::BattlerPartyCardData>> selected;
  // An emptied slot becomes an empty optional rather than being skipped, so positions match
  // _addCards: {7, 0, 12} gives a card, a gap and a card.
  for (std::int32_t heroId : _addCards) selected.push_back(GetSelectedCardData(heroId));
  const SharingPrice price = CalculatePrice(_addCards);
  view->UpdateAddCards(selected, cards, price.CanPay, price.Text, resetPosition);
}

// Each chosen hero costs one camp item, and the heroes' revive costs are added up in bottles. For
// {7, 0, 12} with revive costs totalling 3, Heroes is 2 and Bottles is 3, and CanPay needs enough
// of both.
SharingPrice HeroSharingMediator::CalculatePrice(const std::vector<std::int32_t>& heroIds) const {
  SharingPrice price;
  price.Heroes = static_cast<std::int32_t>(
      std::count_if(heroIds.begin(), heroIds.end(), [](std::int32_t id) { return id != 0; }));
  price.CanPay = model::loot_helper::Enough(*LootHelper, CampItem().ID, generic::Quad(price.Heroes));
  for (std::int32_t id : heroIds) price.Bottles += HeroesReviveController->GetReviveCostOf(id);
  price.Text = generic::BigNumber::Grouped(static_cast<double>(price.Heroes)) +
               localization::TagLocalization::ReplaceTags(CampItemTag);
  // Without a revive cost the bottles are neither shown nor checked. The && keeps an earlier
  // shortage of camp items from being overwritten.
  if (price.Bottles >= 1) {
    price.Text += " " + generic::BigNumber::Grouped(static_cast<double>(price.Bottles)) +
                  localization::TagLocalization::ReplaceTags(BottleTag);
    price.CanPay = price.CanPay && model::loot_helper::Enough(*LootHelper, config::LootType::Bottle,
                                                              generic::Quad(price.Bottles), 0);
  }
  return price;
}

std::optional<model::BattlerPartyCardData> HeroSharingMediator::GetSelectedCardData(
    std::int32_t heroId) const {
  // 0 marks an emptied slot, so it yields no card.
  if (heroId <= 0) return std::nullopt;
  const auto entry = BattlerConfig->FindByHeroId(heroId);
  if (!entry) return std::nullopt;
  const model::HeroData* data = HeroesProfile->GetHeroData(heroId);
  model::BattlerPartyCardData card;
  card.Entry = entry;
  // The profile may have no data for the hero; the frame then keeps its default value.
  if (data) card.Frame = HeroFrameRegistry->GetFrameSpriteData(*data);
  // At the plain elite bonus of 1, as the list the hero was picked from: a bonus of 0 multiplies every
  // stat by 0, and the chosen hero's slot read a power of 0 beside his card's power in the list.
  card.Info = BattlerClickerUIFormer->GetInfo(entry->ID, data, false, 1);
  if (card.Info) card.Power = card.Info->Power;
  card.Enabled = HeroesProfile->IsHeroActive(heroId);
  card.Count = 1;
  return card;
}

void HeroSharingMediator::OnAddCardsSelect(model::BattlerHeroUIInfo info) {
  HeroSharingUIView* view = View.Get();
  if (!view || !view->ViewCardPanel()) return;
  const auto hero = BattlerConfig->FindByBattlerId(info.Id);
  const bool already = hero && std::find(_addCards.begin(), _addCards.end(), hero->ID) != _addCards.end();
  // A chosen hero can always be applied, which removes it; a new one needs an unused or emptied
  // slot. With AddCardsCount at 3, {7, 0, 12} still takes hero 9, while {7, 8, 12} doesn't.
  const bool canApply = already || static_cast<std::int32_t>(_addCards.size()) < view->AddCardsCount() ||
                        std::find(_addCards.begin(), _addCards.end(), 0) != _addCards.end();
  // A chosen hero's slider rests at 0, so that its apply reads as removing it.
  view->ViewCardPanel()->Show(info, BattlerClickerUIFormer->GetCardTitle(&info),
                              {already ? 0 : 1, already ? 0 : 1, already ? 0 : 1, canApply, 1}, true);
}

void HeroSharingMediator::SelectCard(std::int32_t battlerId, std::int64_t) {
  HeroSharingUIView* view = View.Get();
  if (!view || !view->AddCardsVisible()) return;
  // The panel reports a battler ID but _addCards holds hero IDs, so it is translated before any
  // comparison.
  const auto hero = BattlerConfig->FindByBattlerId(battlerId);
  if (!hero) return;
  // The order of the branches matters: a hero already chosen is taken out, then a gap is filled,
  // and only then does the list grow. With three slots, applying 9 to {7, 0, 12} gives {7, 9, 12},
  // and applying 7 next gives {0, 9, 12}. A new hero with all slots taken changes nothing.
  if (auto held = std::find(_addCards.begin(), _addCards.end(), hero->ID); held != _addCards.end()) {
    *held = 0;
  } else if (auto empty = std::find(_addCards.begin(), _addCards.end(), 0); empty != _addCards.end()) {
    *empty = hero->ID;
  } else if (static_cast<std::int32_t>(_addCards.size()) < view->AddCardsCount()) {
    _addCards.push_back(hero->ID);
  }
  UpdateAddCards(false);
  HideCardPanel();
}

void HeroSharingMediator::RemoveCard(std::int32_t battlerId, std::int64_t) {
  HeroSharingUIView* view = View.Get();
  if (!view || view->AddCardsVisible()) return;
  const std::string& user = UserProfile->Id();
  const auto& cards = CampController->Cards();
  const auto found = std::find_if(cards.begin(), cards.end(), [&](const model::CampCard& camp) {
    return camp.Card.Id == battlerId && camp.Card.Owner && camp.Card.Owner->Id == user;
  });
  if (found == cards.end()) return;
  // Return takes the id of the share, not the card's. It is copied because found points into the
  // controller's list, and the copy stays valid even if that list changes during the call.
  const std::string shareId = found->Id;
  CampController->Return(shareId);
  HideCardPanel();
}

void HeroSharingMediator::OnAddCardsClear(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _addCards.size()) return;
  // Writes 0 instead of erasing, so later heroes keep their slots: clearing index 0 of {7, 9}
  // leaves {0, 9}.
  _addCards[static_cast<std::size_t>(index)] = 0;
  UpdateAddCards(false);
}

void HeroSharingMediator::OnAddCardsProceed() {
  // The picks are copied before _addCards is cleared, and the gaps are dropped: {7, 0, 12} is sent
  // as {7, 12}. With nothing chosen the picker still closes, but nothing is sent.
  std::vector<std::int32_t> heroIds;
  std::copy_if(_addCards.begin(), _addCards.end(), std::back_inserter(heroIds),
               [](std::int32_t id) { return id != 0; });
  _addCards.clear();
  HideAddCards();
  if (!heroIds.empty()) CampController->Send(heroIds);
}

void HeroSharingMediator::OnRuneClick(std::int32_t, std::int32_t id) {
  LootDescriber->ShowLootHintPopup(id, true, false);
}

// The command.

void ShowCampCommand::Execute() {
  // Without a clan or the account's permission the command ends silently; a clan newbie gets a
  // popup to explain the refusal.
  const std::optional<std::string> clan = UserProfile->ClanId();
  if (!clan || !UserProfile->Account().CampUsingAllowed) return;
  if (UserProfile->CurrentPlayer().ClanNewbie) {
    PopupManager->ShowPopup<ui::InfoPopup>(
        std::make_shared<ui::InfoPopupArgs>(Localization->Get(NewbieKey), std::function<void()>{}));
    return;
  }
  RoutineExecutor->StartRoutine(Retained(Show(*clan)));
}

// Takes the id by value because the routine is suspended between frames and can outlive the string
// in Execute. It checks IsDone once a frame and reads Success only after that; on failure the
// current screen stays.
generic::Steps ShowCampCommand::Show(std::string clanId) {
  auto task = net::camp_requests::GetSharedHeroList(clanId);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (task->Success()) ScreenManager->OpenPanelByView(model::ViewType::HeroSharing);
}

}  // namespace orvik::features::clans
