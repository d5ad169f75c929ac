/*
 * Runs the deck editor: opening it records the way it was opened, copies the selected deck into a
 * working copy and draws the tabs and cards from that. Edits touch the copy alone and raise the
 * changed flag, which locks the other tabs and turns the apply button into a save. Applying writes
 * the deck to the profile and the stock at once and then sends it, with a snapshot held by the
 * error handler to undo a refusal. Cancelling goes by the recorded mode. The virtual getters let a
 * derived class put other decks behind the same flow.
 */
#include "features/sieges/screens/siege_decks_mediator.h"

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/sieges/boss_siege_config.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/infos/battler_extensions.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "features/sieges/screens/siege_list_mediator.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "localization/localization_interface.h"
#include "model/battler/battler_ui_former.h"
#include "model/battler/decks_profile.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::sieges {

namespace {

// Tells whether a card's Count matters; a card of another type counts as one. A null entry gives
// false, so a failed config lookup can be passed straight in.
bool Stacks(const config::BattlerHeroEntry* entry) {
  return entry && entry->Type == battle_engine::CardType::Unit;
}

}  // namespace

SiegeDecksMediator::SiegeDecksMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}

SiegeDecksMediator::~SiegeDecksMediator() = default;

std::int32_t SiegeDecksMediator::DeckSize() const { return config::BossSiegeConfig::PartyLimit; }

const model::BattlerDeckParties* SiegeDecksMediator::GetParties() const {
  return DecksProfile ? &DecksProfile->SiegeDecks().Parties : nullptr;
}

std::int32_t SiegeDecksMediator::GetCurrentIndex() const {
  return DecksProfile ? DecksProfile->SiegeIndex() : 0;
}

bool SiegeDecksMediator::Update(const model::BattlerDeckParty& party, std::int32_t index) {
  DecksProfile->SetSiegeIndex(index);
  return DecksProfile->UpdateSiege(party, index);
}

// Null here makes SendSave stop without sending, and the deck already stored locally stays as
// saved.
std::shared_ptr<net::RequestTask> SiegeDecksMediator::SaveRequest(
    const model::SiegeDeckSerializationData& deck, bool justCreated) {
  if (!SiegeRequests) return nullptr;
  return SiegeRequests->UpdateSiegeDeck(justCreated, deck);
}

const model::BossSiegeParties* SiegeDecksMediator::StoredDecks() const {
  return DecksProfile ? &DecksProfile->SiegeDecks() : nullptr;
}

void SiegeDecksMediator::RestoreDecks(const model::BossSiegeParties& decks) {
  DecksProfile->RestoreSiege(&decks);
}

battler::BattlerPartySelector::CardFilter SiegeDecksMediator::GetCardsFilter() const {
  return BattlerPartySelector->SiegeCardFilter(true);
}

// Passing a null view with subscribe false detaches from the view stored earlier. The panels are
// optional, so a view may offer just some of them.
void SiegeDecksMediator::Please(ISiegeUIView* view, bool subscribe) {
  if (view) View = view;
  if (View) {
    if (auto* add = View->AddCardPanel()) {
      add->AddHeroCloseClicked.Please(subscribe, this, &SiegeDecksMediator::OnAddCardClose);
      add->AddHeroIdApplyClicked.Please(subscribe, this, &SiegeDecksMediator::OnAddCardApply);
      if (auto* runes = add->RuneList())
        runes->ItemClicked.Please(subscribe, this, &SiegeDecksMediator::OnRuneClick);
    }
    if (auto* sieges = View->SiegesWidget())
      sieges->EditPartyClicked.Please(subscribe, this, &SiegeDecksMediator::ShowFromList);
    if (auto* cards = View->CardsPanel()) {
      cards->CardsCancelClicked.Please(subscribe, this, &SiegeDecksMediator::OnCardsCancelClick);
      cards->CardsApplyClicked.Please(subscribe, this, &SiegeDecksMediator::OnCardsApplyClick);
      cards->CardClicked.Please(subscribe, this, &SiegeDecksMediator::OnCardClick);
      cards->SelectedCardClicked.Please(subscribe, this, &SiegeDecksMediator::OnSelectedCardClick);
    }
    if (auto* attack = View->AttackWidget())
      attack->EditPartyClicked.Please(subscribe, this, &SiegeDecksMediator::ShowFromAttack);
    if (auto* tabs = View->TabsWidget())
      tabs->CardsTabClicked.Please(subscribe, this, &SiegeDecksMediator::OnTabClick);
  }
  // Forgotten only now, since the handlers above are detached through the stored View.
  if (!view) View = nullptr;
  if (subscribe) return;
  _partyChanged = false;
  _editParty.reset();
  _isShown = false;
  _siegeId.clear();
  _callback = nullptr;
  _mode = ModeClosed;
}

void SiegeDecksMediator::ShowFromList() {
  _mode = ModeFromList;
  if (BaseMediator)
    if (auto* list = BaseMediator->ListMediator()) list->Hide();
  ShowCurrent();
}

void SiegeDecksMediator::ShowFromAttack() {
  _mode = ModeFromAttack;
  if (BaseMediator)
    if (auto* attack = BaseMediator->AttackMediator()) {
      // Copied before the attack screen is hidden, so that cancelling can reopen it on the same
      // siege.
      _siegeId = attack->SiegeId();
      attack->Hide();
    }
  ShowCurrent();
}

// The callback runs on cancel, not on apply. When there is no view or the decks are already open,
// the call is ignored and the callback is not kept.
void SiegeDecksMediator::Show(std::function<void()> callback) {
  if (!View || _isShown) return;
  _callback = std::move(callback);
  _mode = ModeWithCallback;
  ShowCurrent();
}

// The order matters: the flag is cleared before StoreWorkingCopy, which may raise it again, and
// the tab is set before it because OriginalParty reads the tab. Tabs and cards are drawn last,
// from the finished copy and flag.
void SiegeDecksMediator::ShowCurrent() {
  if (!View || _isShown) return;
  _partyChanged = false;
  _isShown = true;
  if (auto* cards = View->CardsPanel()) cards->ShowCards();
  _currentCardsTab = GetCurrentIndex();
  StoreWorkingCopy();
  UpdateTabs();
  UpdateCards(true);
}

// The stored deck of the shown tab, as a copy; it is an empty party when there are no decks or the
// tab is out of range. Once Update has run it gives the newly saved deck, so anything needing the
// old one must read it first.
model::BattlerDeckParty SiegeDecksMediator::OriginalParty() const {
  const model::BattlerDeckParties* parties = GetParties();
  if (!parties || _currentCardsTab < 0 || _currentCardsTab >= static_cast<std::int32_t>(parties->size()))
    return {};
  return (*parties)[static_cast<std::size_t>(_currentCardsTab)];
}

void SiegeDecksMediator::StoreWorkingCopy() {
  model::BattlerDeckParty party = BattlerPartySelector->FixParty(OriginalParty());
  if (party.Clamp(BattlerPartySelector->UnitsLimit())) _partyChanged = true;
  for (auto& card : party.Cards)
    if (card && !BattlerClickerUIFormer->IsCardEnabled(&*card)) {
      // A card that can no longer play (its hero gone or busy, its entry removed) must be replaced
      // and the deck saved again.
      card.reset();
      _partyChanged = true;
    }
  // Gives the copy one slot per card of a full deck. With a DeckSize of 8 and 5 stored cards,
  // slots 5 to 7 are empty, and UpdateCards keeps the apply button disabled until they are filled.
  party.Cards.resize(static_cast<std::size_t>(std::max(DeckSize(), 0)));
  _editParty = std::move(party);
}

void SiegeDecksMediator::UpdateTabs() {
  if (auto* tabs = View ? View->TabsWidget() : nullptr)
    tabs->UpdateCardsTabs(_currentCardsTab, _partyChanged);
}

// Sums the cards by entry ID, leaving out heroes and units with no count. Two slots of the same
// unit with 10 and 5 give 15, while a gun adds 1 whatever its Count.
SiegeDecksMediator::Counts SiegeDecksMediator::LootCounts(
    const std::vector<std::optional<model::BattlerPartyCardData>>& cards) const {
  Counts counts;
  for (const auto& card : cards) {
    if (!card || !card->Entry || card->Entry->Type == battle_engine::CardType::Hero) continue;
    const bool stacks = Stacks(card->Entry.get());
    if (stacks && card->Count < 1) continue;
    counts[card->Entry->ID] += stacks ? card->Count : 1;
  }
  return counts;
}

void SiegeDecksMediator::UpdateCards(bool resetPosition) {
  battler::BattlerCardsPanel* panel = View ? View->CardsPanel() : nullptr;
  if (!panel || !_editParty) return;
  std::vector<std::int32_t> orders;
  // Keeps just the slots, in the order given; a card's Order below is its slot's place in this
  // list, counted from 1. If the slots come as 4, 0, 2, the card in slot 0 gets 2 and the one in
  // slot 1 gets 0, meaning no place.
  for (const auto& [slot, weight] : BattlerClickerUIFormer->GetPartyOrders(_editParty->Cards, 0))
    orders.push_back(slot);
  battler::BattlerCardsPanel::Data data;
  data.Selected = BattlerPartySelector->SelectCards(_editParty->Cards, true, EliteMode(), false);
  std::int64_t value = 0;
  int filled = 0;
  for (std::size_t i = 0; i < data.Selected.size(); ++i) {
    auto& entry = data.Selected[i];
    if (!entry) continue;
    ++filled;
    auto found = std::ranges::find(orders, static_cast<std::int32_t>(i));
    entry->Order = found == orders.end() ? 0 : static_cast<std::int32_t>(found - orders.begin()) + 1;
    value += entry->Power;
  }
  const Counts selectedUnits = LootCounts(data.Selected);
  model::BattlerDeckParty original = OriginalParty();
  Party originalCards;
  for (const auto& card : original.Cards)
    if (card) originalCards.push_back(card);
  // The counter takes both sets of counts because they stand differently to the stock: the stored
  // deck's units left it when that deck was saved, while the edited ones have not moved yet.
  const Counts startCounts = LootCounts(BattlerPartySelector->SelectCards(
      originalCards, true, battler::BattlerPartySelector::Mode::Default, false));
  auto available = BattlerPartySelector->SelectCards(
      GetCardsFilter(), BattlerPartySelector->LeagueCardCounter(&selectedUnits, nullptr, &startCounts), true,
      EliteMode());
  panel->AllowCrowns = EliteMode() != battler::BattlerPartySelector::Mode::Default;
  data.Cards = battler::battler_extensions::OrderByPower(std::move(available), &selectedUnits,
                                                         BattlerPartySelector->UnitsLimit());
  data.Title = Localization ? Localization->Get("BOSS_SIEGE_CARDS_TITLE") : std::string();
  data.PartyValue = value;
  panel->UpdateCards(data, false, resetPosition, std::nullopt);
  // With deck 0 selected for attacks, an unchanged tab 0 hides the button, an unchanged tab 2
  // offers to choose that deck, and an edit on either offers to save. A deck with empty slots can
  // be neither chosen nor saved.
  const bool visible = _partyChanged || _currentCardsTab != GetCurrentIndex();
  const std::string caption =
      _partyChanged ? "BOSS_SIEGE_CARDS_BUTTON_SAVE" : "BOSS_SIEGE_CARDS_BUTTON_CHOOSE";
  panel->SetApplyButtonInteractable(filled >= DeckSize(), visible,
                                    Localization ? Localization->Get(caption) : caption);
}

void SiegeDecksMediator::OnTabClick(std::int32_t tab) {
  // Switching replaces the working copy, so it is refused while that holds unsaved edits. A deck
  // opened with a card that can't play counts as changed at once, which locks the other tabs until
  // it is saved or the decks are reopened.
  if (!_isShown || tab == _currentCardsTab || _partyChanged) return;
  _currentCardsTab = tab;
  StoreWorkingCopy();
  UpdateTabs();
  UpdateCards(false);
}

void SiegeDecksMediator::OnCardClick(model::BattlerHeroUIInfo info) {
  battler::BattlerAddCardPanel* add = View ? View->AddCardPanel() : nullptr;
  if (!add || !_editParty) return;
  const battler::BattlerSliderLimit limits = BattlerPartySelector->CalculateCardSiegeLimits(
      info, _editParty->Cards, OriginalParty().Cards, DeckSize());
  add->Show(info, BattlerClickerUIFormer->GetCardTitle(&info), limits, true);
}

// Applies the add panel's answer to the working copy. A count of 0 removes the card, and so does
// applying a card already in the deck that is neither a gun nor a unit. A unit held with 20 and
// applied with 35 goes to AddCardToParty instead, with freshly generated data.
void SiegeDecksMediator::OnAddCardApply(std::int32_t id, std::int64_t count) {
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(id);
  if (!entry || !_editParty) return;
  const bool inDeck = battler::BattlerPartySelector::HasCard(id, _editParty->Cards);
  const bool gun = entry->Type == battle_engine::CardType::Gun;
  if (count == 0 || (inDeck && !gun && !Stacks(entry.get()))) {
    battler::BattlerPartySelector::RemoveCardFromParty(id, _editParty->Cards, DeckSize());
  } else if (auto card = battler::battler_extensions::GenerateSendData(entry.get(), count, *LootConfig,
                                                                       *HeroesConfig, *HeroesProfile)) {
    BattlerPartySelector->AddCardToParty(*card, _editParty->Cards, DeckSize(), gun);
  }
  _partyChanged = true;
  UpdateTabs();
  UpdateCards(false);
  OnAddCardClose();
}

void SiegeDecksMediator::OnSelectedCardClick(std::int32_t index) {
  if (!_editParty || index < 0 || index >= static_cast<std::int32_t>(_editParty->Cards.size())) return;
  // Emptied rather than erased, so the other cards keep their slots and the deck keeps its length.
  _editParty->Cards[static_cast<std::size_t>(index)].reset();
  _partyChanged = true;
  UpdateTabs();
  UpdateCards(false);
}

void SiegeDecksMediator::OnAddCardClose() {
  if (View)
    if (auto* add = View->AddCardPanel()) add->HideAddHero();
}

void SiegeDecksMediator::OnRuneClick(std::int32_t, std::int32_t id) {
  if (id > 0 && LootDescriber) LootDescriber->ShowLootHintPopup(id, false, false);
}

void SiegeDecksMediator::OnCardsCancelClick() {
  SiegeListMediator* list = BaseMediator ? BaseMediator->ListMediator() : nullptr;
  SiegeAttackMediator* attack = BaseMediator ? BaseMediator->AttackMediator() : nullptr;
  switch (_mode) {
    case ModeWithCallback:
      // Called through a copy, as the callback may call Hide, which clears _callback while it
      // would still be running. This mode hides nothing itself; closing the decks is up to the
      // callback.
      if (auto callback = _callback) callback();
      break;
    case ModeFromAttack:
      if (attack) {
        // Copied because Hide clears _siegeId, and the attack screen needs it afterwards.
        const std::string siege = _siegeId;
        Hide();
        attack->Show(siege);
      }
      break;
    case ModeFromList:
      Hide();
      if (list) list->Show();
      break;
    default:
      break;
  }
}

// Saves the shown tab and selects it, also when nothing was edited and the player just chooses
// another deck. The profile, stock and panels change before the server answers, so what is needed
// to undo them is gathered before Update.
void SiegeDecksMediator::OnCardsApplyClick() {
  if (!_editParty) return;
  model::SiegeDeckSerializationData deck;
  deck.DeckIndex = _currentCardsTab;
  for (const auto& card : _editParty->Cards) {
    // A card that can't play is left out of the request, just as MoveUnitCards leaves it out of
    // the stock moves.
    if (!card || !BattlerClickerUIFormer->IsCardEnabled(&*card)) continue;
    auto entry = BattlerConfig->GetHeroEntry(card->Id);
    if (!entry) continue;
    deck.Cards.emplace_back(entry->LootID, Stacks(entry.get()) ? card->Count : 1);
  }
  // What the save changes before the answer, kept to take back should the server refuse it.
  const model::BossSiegeParties* stored = StoredDecks();
  // A full copy, since the pointer leads to the live decks that Update is about to change.
  model::BossSiegeParties before = stored ? *stored : model::BossSiegeParties();
  Party original = OriginalParty().Cards, saved = _editParty->Cards;
  // The old deck's units go back before the new ones are taken. With 25 of a unit in stock, 30 in
  // the old deck and 50 in the new, the stock goes to 55 and then 5; taking first would ask for 50
  // out of 25.
  MoveUnitCards(original, true);
  MoveUnitCards(saved, false);
  const bool justCreated = Update(BattlerPartySelector->FixParty(*_editParty), _currentCardsTab);
  SendSave(deck, justCreated, std::move(before), std::move(original), std::move(saved));
  _partyChanged = false;
  UpdateTabs();
  UpdateCards(false);
  UpdateDeckIndex();
}

// Takes the snapshot and both card lists by value and moves them into the error handler, so they
// last until the answer, whatever is edited meanwhile. Without a notifier no handler is added and
// a failed save is not undone here.
void SiegeDecksMediator::SendSave(const model::SiegeDeckSerializationData& deck, bool justCreated,
                                  model::BossSiegeParties before, Party original, Party saved) {
  std::shared_ptr<net::RequestTask> task = SaveRequest(deck, justCreated);
  if (!task) return;
  if (NetworkingNotifier) {
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
        this, [this, before = std::move(before), original = std::move(original),
               saved = std::move(saved)](const model::NetworkingException& error) {
          // Other errors leave the local save in place; just those the client goes on from are
          // undone.
          if (net::GoesOnFrom(error)) TakeBackSave(before, original, saved);
        }));
    net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  }
  net::Send(task, *RequestController, net::RequestSpinner::None);
}

void SiegeDecksMediator::TakeBackSave(const model::BossSiegeParties& before, const Party& original,
                                      const Party& saved) {
  // The server keeps the deck it had: the stored decks, the selected one and the mark of a server
  // without squads stand as before, and the saved units go back to the stock, the old deck's out of it,
  // so that the next save sends the deck again.
  RestoreDecks(before);
  // Mirrors the moves made on applying. In the example there, a stock of 5 takes back 50 and gives
  // up 30, ending at the 25 it had.
  MoveUnitCards(saved, true);
  MoveUnitCards(original, false);
  // With the decks closed, restoring the data is enough, as the next opening builds a new working
  // copy. With them open, the copy keeps the player's edits and is marked unsaved again.
  if (!_isShown || !_editParty) return;
  _partyChanged = true;
  UpdateTabs();
  UpdateCards(false);
  UpdateDeckIndex();
}

// Puts the cards' units into the stock when `add` is true and takes them out when false. Guns,
// towers and trees move one each and units by their Count; heroes are not moved. Both directions
// apply the same checks, which is what lets TakeBackSave cancel out a save.
void SiegeDecksMediator::MoveUnitCards(const Party& cards, bool add) {
  if (!LootHelper) return;
  for (const auto& card : cards) {
    if (!card || !BattlerClickerUIFormer->IsCardEnabled(&*card)) continue;
    auto entry = BattlerConfig->GetHeroEntry(card->Id);
    if (!entry) continue;
    switch (entry->Type) {
      case battle_engine::CardType::Gun:
      case battle_engine::CardType::Tower:
      case battle_engine::CardType::Tree:
        LootHelper->MoveUnits(entry->LootID, add, generic::Quad(1));
        break;
      case battle_engine::CardType::Unit:
        if (card->Count > 0) LootHelper->MoveUnits(entry->LootID, add, generic::Quad(card->Count));
        break;
      default:
        break;
    }
  }
}

void SiegeDecksMediator::UpdateDeckIndex() {
  if (!View) return;
  const std::int32_t current = GetCurrentIndex();
  const model::BattlerDeckParties* parties = GetParties();
  // Stays -1, meaning no marker, when there are no decks, the index is out of range or the
  // selected deck has no card slots at all.
  std::int32_t index = -1;
  bool hasUnits = false;
  if (parties && current >= 0 && current < static_cast<std::int32_t>(parties->size()) &&
      !(*parties)[static_cast<std::size_t>(current)].Cards.empty()) {
    index = current;
    for (const auto& card : (*parties)[static_cast<std::size_t>(current)].Cards) {
      if (!card || card->Count <= 0) continue;
      auto entry = BattlerConfig->GetHeroEntry(card->Id);
      // Any unit with a positive count is enough; a deck of guns and heroes alone leaves the mark
      // off.
      if (Stacks(entry.get())) hasUnits = true;
    }
  }
  if (auto* sieges = View->SiegesWidget()) sieges->SetAttackPartyIndex(index, hasUnits);
  if (auto* attack = View->AttackWidget()) attack->SetAttackPartyIndex(index, hasUnits);
  if (auto* marker = View->DeckButtonWidget()) marker->SetSelectedDeck(index, hasUnits);
}

// Forgets how the decks were opened, so a caller that still needs the siege id or the callback
// must copy it first. The working copy stays until ShowCurrent replaces it, which is how unsaved
// edits are dropped.
void SiegeDecksMediator::Hide() {
  if (!View) return;
  if (auto* cards = View->CardsPanel()) cards->HideCards();
  if (auto* add = View->AddCardPanel()) add->HideAddHero();
  _isShown = false;
  _mode = ModeClosed;
  _siegeId.clear();
  _callback = nullptr;
}

}  // namespace orvik::features::sieges
