/*
 * Runs the squads of the autochess lobby: the row of the current squad, the editing panel and the
 * panel that adds or removes one hero. Edits go to a draft, _currentDeck with its tab
 * _currentTabIndex, and reach DecksProfile and the server through SaveCurrentDeck.
 * UpdateCurrentDeck draws the saved squad and UpdateEditCards the draft, so a handler that changes
 * one of them calls the matching method afterwards. Please must have stored the view first, since
 * without it the drawing methods return at once.
 */
#include "features/autochess/lobby/chess_decks_mediator.h"

#include <algorithm>
#include <optional>

#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "features/autochess/lobby/chess_ui_view.h"
#include "features/autochess/requests/chess_requests.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/heroes/hero_cells.h"
#include "localization/localization_interface.h"
#include "model/battler/battler_ui_former.h"
#include "model/battler/decks.h"
#include "model/battler/decks_profile.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_profile_interface.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::autochess {

namespace {

// The mark of a hero of the base autochess set.
constexpr const char* kIncludedIcon = "chess_included_hero";

// Tiers from 1 up, then the heroes without a tier.
std::int32_t TierOrder(std::int32_t tier) { return tier < 1 ? INT32_MAX : tier; }

}  // namespace

// One flag connects or disconnects the same set of handlers, so a signal added here is released by
// the same line. The view is stored before connecting and dropped after disconnecting, because the
// handlers reach the screen through _view.
void ChessDecksMediator::Please(ChessUIView* view, bool subscribe) {
  if (subscribe) _view = generic::Ref<ChessUIView>(view);
  if (view != nullptr) {
    view->CardClicked.Please(subscribe, this, &ChessDecksMediator::OnCardClick);
    // The two tab signals differ: a tab of the editing panel loads another squad into the draft
    // without saving, while a tab of the main screen makes that squad current and saves at once.
    view->CardsTabClicked.Please(subscribe, this, &ChessDecksMediator::SwitchEditDeck);
    view->TabClicked.Please(subscribe, this, &ChessDecksMediator::SwitchCurrentDeck);
    if (battler::BattlerAddCardPanel* add = view->AddCardPanel()) {
      add->AddHeroCloseClicked.Please(subscribe, this, &ChessDecksMediator::CloseAddPanel);
      add->AddHeroApplyClicked.Please(subscribe, this, &ChessDecksMediator::OnAddCardApplyClick);
    }
    if (battler::BattlerCardsPanel* cards = view->EditCardsPanel()) {
      cards->SelectedCardClicked.Please(subscribe, this, &ChessDecksMediator::RemoveCardFromDeck);
      cards->CardClicked.Please(subscribe, this, &ChessDecksMediator::OnAddCardClick);
      cards->CardsCancelClicked.Please(subscribe, this, &ChessDecksMediator::CancelEdit);
      cards->CardsApplyClicked.Please(subscribe, this, &ChessDecksMediator::ApplyChanges);
    }
  }
  if (!subscribe) _view = {};
}

// Returns a copy, so a draft can be changed without touching the profile. An index without a
// stored squad, negative or past the end, gives a squad of DefaultPartySize empty slots, 0 being
// the mark of an empty slot.
std::vector<std::int32_t> ChessDecksMediator::SquadAt(std::int32_t index) const {
  const auto& parties = DecksProfile->Chess().Parties;
  if (index >= 0 && static_cast<std::size_t>(index) < parties.size())
    return parties[static_cast<std::size_t>(index)];
  return std::vector<std::int32_t>(model::ChessDeck::DefaultPartySize, 0);
}

void ChessDecksMediator::UpdateCurrentDeck() {
  ChessUIView* view = _view.Get();
  if (view == nullptr) return;
  const std::int32_t selected = DecksProfile->ChessIndex();
  view->SetCurrentTab(selected, false);
  std::vector<std::optional<ChessDeckPortrait>> portraits;
  // One entry is added for every slot, empty ones included, so a portrait's position equals its
  // slot, the number that OnCardClick uses to look up the hero.
  for (std::int32_t id : SquadAt(selected)) {
    // A hero the configuration does not know shows as an empty slot.
    auto hero = id > 0 ? BattlerConfig->FindByBattlerId(id) : nullptr;
    if (!hero) {
      portraits.emplace_back();
      continue;
    }
    portraits.push_back(ChessDeckPortrait{
        heroes::HeroPortrait::AvatarSprite(hero->ID), {}, BattlerClickerUIFormer->GetCardTitle(id, 0)});
  }
  view->UpdateDeckCards(portraits);
}

void ChessDecksMediator::SwitchCurrentDeck(std::int32_t tab) {
  if (tab == DecksProfile->ChessIndex() || tab < 0) return;
  // SaveCurrentDeck sends the draft, so the chosen squad has to be loaded into it first. Tapping
  // the current tab has already returned above and sends no request.
  _currentTabIndex = tab;
  _currentDeck = SquadAt(tab);
  SaveCurrentDeck();
  UpdateCurrentDeck();
}

void ChessDecksMediator::ShowEditDeck() {
  ChessUIView* view = _view.Get();
  if (view == nullptr) return;
  // Editing starts from the saved squad each time, which is also where changes left over from a
  // cancelled edit are dropped.
  _currentPartyChanged = false;
  _currentTabIndex = DecksProfile->ChessIndex();
  _currentDeck = SquadAt(_currentTabIndex);
  view->ToggleEditCards(true);
  UpdateEditCards(true);
}

// Builds the panel's data anew from the configuration, the player's heroes and the draft. Opening
// the editor passes true for resetPosition; changes made while it is open pass false.
void ChessDecksMediator::UpdateEditCards(bool resetPosition) {
  ChessUIView* view = _view.Get();
  battler::BattlerCardsPanel* panel = view != nullptr ? view->EditCardsPanel() : nullptr;
  if (panel == nullptr) return;
  model::BattlerCardsPanelData data =
      BattlerClickerUIFormer->InitBattlerCardsData(Localization->Get("CHESS_CARDS_TITLE"), _currentDeck);
  for (const auto& entry : BattlerConfig->GetAllHeroes()) {
    // Two filters apply: the entry must be a hero with a positive LootID, and its battler id must
    // lead to a hero that IsHeroPresent accepts. Owning the hero is not tested here, so owned may
    // be null below.
    if (!entry || entry->LootID < 1 || entry->Type != battle_engine::CardType::Hero) continue;
    auto hero = BattlerConfig->FindByBattlerId(entry->ID);
    if (!hero || !HeroesProfile->IsHeroPresent(hero->ID)) continue;
    const model::HeroData* owned = HeroesProfile->GetHeroData(hero->ID);
    auto chess = ChessConfig->GetHeroEntry(entry->ID);
    model::BattlerPartyCardData card;
    if (owned != nullptr) card.Frame = HeroFrameRegistry->GetFrameSpriteData(*owned);
    card.Entry = entry;
    // Heroes without an autochess entry get tier 0, which TierOrder sends to the end.
    card.Tier = chess ? chess->Tier : 0;
    card.Info = BattlerClickerUIFormer->GetInfo(entry->ID, owned, true, 1);
    card.Power = card.Info ? card.Info->Power : 0;
    if (chess && chess->Base) card.Icon = kIncludedIcon;
    card.Enabled = true;
    card.Count = 1;
    data.Cards.push_back(std::move(card));
  }
  // The squad's cards show the power of the player's own heroes, as the list does.
  for (auto& selected : data.Selected) {
    // A slot without a card or entry is skipped. A hero without owned data keeps the Info and
    // Frame already set by InitBattlerCardsData.
    if (!selected || !selected->Entry) continue;
    auto hero = BattlerConfig->FindByBattlerId(selected->Entry->ID);
    const model::HeroData* owned = hero ? HeroesProfile->GetHeroData(hero->ID) : nullptr;
    if (owned != nullptr) {
      selected->Info = BattlerClickerUIFormer->GetInfo(selected->Entry->ID, owned, true, 1);
      selected->Frame = HeroFrameRegistry->GetFrameSpriteData(*owned);
    }
    selected->Power = selected->Info ? selected->Info->Power : 0;
    // Power is settled just before it is added, so the sum uses the same numbers the cards show:
    // slots of 120 and 80 add 200.
    data.PartyValue += selected->Power;
  }
  // Tiers 3, 0, 1 come out as 1, 3, 0. The stable sort keeps heroes of equal tier in the
  // configuration's order.
  std::stable_sort(data.Cards.begin(), data.Cards.end(),
                   [](const auto& x, const auto& y) { return TierOrder(x.Tier) < TierOrder(y.Tier); });
  panel->UpdateCards(data, true, resetPosition, view->CardsTierColors());
  // The button works when there is something to save, an edited squad or another tab. With tab 0
  // current, opening tab 1 untouched offers "choose"; editing either squad offers "apply"; tab 0
  // untouched disables the button.
  const bool otherTab = _currentTabIndex != DecksProfile->ChessIndex();
  panel->SetApplyButtonInteractable(
      true, _currentPartyChanged || otherTab,
      Localization->Get(_currentPartyChanged ? "CHESS_CARDS_APPLY" : "CHESS_CARDS_CHOOSE"));
  view->SetCurrentCardsTab(_currentTabIndex, _currentPartyChanged);
}

void ChessDecksMediator::OnAddCardClick(model::BattlerHeroUIInfo info) {
  ChessUIView* view = _view.Get();
  battler::BattlerAddCardPanel* add = view != nullptr ? view->AddCardPanel() : nullptr;
  if (add == nullptr) return;
  // Remembered for OnAddCardApplyClick, which receives an amount but no hero.
  _currentCardBattlerId = info.Id;
  std::optional<model::BattlerHeroUIInfo> full = BattlerClickerUIFormer->GetInfo(info.Id, nullptr, false, 1);
  // The caller's info is moved from only when the lookup found nothing, and stands in for it then.
  model::BattlerHeroUIInfo shown = full ? std::move(*full) : std::move(info);
  shown.Descr = Localization->Get("CHESS_CARD_HINT");
  const std::string title = BattlerClickerUIFormer->GetCardTitle(&shown);
  if (!ChessConfig->GetHeroEntry(shown.Id)) {
    add->Show(shown, title, battler::BattlerSliderLimit{}, false);
    return;
  }
  // A hero in the draft starts at 0, the amount that takes it out; one outside it has both ends of
  // the range at 1, the amount that puts it in. With no free slot, a hero outside the squad gets a
  // slider that cannot be moved.
  const bool held = std::ranges::find(_currentDeck, shown.Id) != _currentDeck.end();
  const bool room = std::ranges::any_of(_currentDeck, [](std::int32_t id) { return id <= 0; });
  battler::BattlerSliderLimit limits;
  limits.count = held ? 0 : 1;
  limits.minLimit = held ? 0 : 1;
  limits.maxLimit = 1;
  limits.firstStep = 1;
  limits.interactable = held || room;
  add->Show(shown, title, limits, true);
}

void ChessDecksMediator::OnAddCardApplyClick(std::int64_t amount) {
  const std::int32_t hero = _currentCardBattlerId;
  // An amount below 1 looks for the hero's own slot, otherwise the first empty one is taken. From
  // 7, 0, 9, 0, adding 5 gives 7, 5, 9, 0, and removing 7 gives 0, 0, 9, 0.
  auto slot = amount < 1 ? std::ranges::find(_currentDeck, hero) : std::ranges::find(_currentDeck, 0);
  // A full squad takes nobody, and a hero it does not hold cannot leave it.
  const bool changes = hero > 0 && slot != _currentDeck.end();
  if (changes) *slot = amount < 1 ? 0 : hero;
  // With the id cleared, a second apply without a new card click finds hero 0 and changes nothing.
  _currentCardBattlerId = 0;
  if (changes) _currentPartyChanged = true;
  CloseAddPanel();
  UpdateEditCards(false);
}

void ChessDecksMediator::RemoveCardFromDeck(std::int32_t slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= _currentDeck.size()) return;
  std::int32_t& id = _currentDeck[static_cast<std::size_t>(slot)];
  if (id <= 0) return;
  // The slot is emptied, not erased, so the other heroes keep their places: 7, 5, 9 without slot 1
  // becomes 7, 0, 9.
  id = 0;
  _currentPartyChanged = true;
  UpdateEditCards(false);
}

// Unsaved changes to the previous tab are discarded. The profile's current index stays as it is,
// which lets UpdateEditCards see that another tab is open.
void ChessDecksMediator::SwitchEditDeck(std::int32_t tab) {
  if (tab < 0) return;
  _currentPartyChanged = false;
  _currentTabIndex = tab;
  _currentDeck = SquadAt(tab);
  UpdateEditCards(false);
}

// Hides the panels and leaves the draft alone; the next ShowEditDeck overwrites it.
void ChessDecksMediator::CancelEdit() {
  ChessUIView* view = _view.Get();
  if (view == nullptr) return;
  CloseAddPanel();
  view->ToggleEditCards(false);
}

void ChessDecksMediator::ApplyChanges() {
  // Saving comes before drawing because UpdateCurrentDeck reads the profile, not the draft.
  // CancelEdit then merely closes the panels and undoes nothing.
  SaveCurrentDeck();
  UpdateCurrentDeck();
  CancelEdit();
}

void ChessDecksMediator::OnCardClick(std::int32_t slot) {
  ChessUIView* view = _view.Get();
  battler::BattlerAddCardPanel* add = view != nullptr ? view->AddCardPanel() : nullptr;
  // The lobby row shows the saved squad, so the slot is looked up there and not in the draft.
  const std::vector<std::int32_t> squad = SquadAt(DecksProfile->ChessIndex());
  if (add == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= squad.size()) return;
  const std::int32_t id = squad[static_cast<std::size_t>(slot)];
  if (id < 1) return;
  auto hero = BattlerConfig->FindByBattlerId(id);
  const model::HeroData* owned = hero ? HeroesProfile->GetHeroData(hero->ID) : nullptr;
  std::optional<model::BattlerHeroUIInfo> info = BattlerClickerUIFormer->GetInfo(id, owned, true, 1);
  if (!info) return;
  add->Show(*info, BattlerClickerUIFormer->GetCardTitle(&*info), battler::BattlerSliderLimit{}, false);
}

bool ChessDecksMediator::EscapeKeyPressed() {
  ChessUIView* view = _view.Get();
  if (view == nullptr) return false;
  // One press closes one layer, the add panel before the cards panel; true tells the caller that
  // something was closed.
  if (battler::BattlerAddCardPanel* add = view->AddCardPanel(); add != nullptr && add->IsVisible()) {
    CloseAddPanel();
    return true;
  }
  if (battler::BattlerCardsPanel* cards = view->EditCardsPanel(); cards != nullptr && cards->IsShown()) {
    CancelEdit();
    return true;
  }
  return false;
}

void ChessDecksMediator::CloseAddPanel() {
  if (ChessUIView* view = _view.Get())
    if (battler::BattlerAddCardPanel* add = view->AddCardPanel()) add->HideAddHero();
}

void ChessDecksMediator::SaveCurrentDeck() {
  _currentPartyChanged = false;
  std::vector<std::int32_t> copy = _currentDeck;
  // The squads as they stood, to take back should the server refuse the save: the squad, the current
  // index and the mark of a server without squads, so that the next save creates them again.
  model::ChessDeck before = DecksProfile->Chess();
  // The profile changes before the server answers, so the screen can show the new squad at once.
  // The returned flag goes into the request.
  const bool create = DecksProfile->UpdateChess(_currentDeck, _currentTabIndex);
  DecksProfile->SetChessIndex(_currentTabIndex);
  auto task = NetworkingChessRequests::SaveDeck(copy, _currentTabIndex, create);
  // Without a notifier the request is still sent, but with no handler to restore the squads.
  if (NetworkingNotifier) {
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
        this, [this, before = std::move(before)](const model::NetworkingException& error) {
          // Errors that GoesOnFrom rejects leave the profile as saved. For the others the profile
          // is put back before redrawing, as the row is drawn from it.
          if (!net::GoesOnFrom(error)) return;
          DecksProfile->RestoreChess(&before);
          UpdateCurrentDeck();
        }));
    net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  }
  net::Send(task, *RequestController);
}

}  // namespace orvik::features::autochess
