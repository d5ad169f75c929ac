/*
 * Edits the cards of a single party on a private copy, SelectedParty, and writes them back to the
 * caller's party list only on Apply. Show stores the copy, a pointer to the caller's list and the
 * two callbacks; card clicks then change the copy, and UpdateCards rebuilds the whole panel from
 * it. Apply and Cancel both go through Hide, which clears this state, and then run their callback.
 */
#include "features/battler/league/battler_editor_mediator.h"

#include <utility>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/decks/battler_deck_helper.h"
#include "features/battler/infos/battler_extensions.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "localization/localization_interface.h"
#include "model/battler/battler_ui_former.h"
#include "model/loot/loot_describer.h"

namespace orvik::features::battler {

namespace {

// Tells cards that are held in numbers from those that are either in the party or not. An unknown
// card, passed as null, counts as not stacking.
bool Stacks(const config::BattlerHeroEntry* entry) {
  return entry && entry->Type == battle_engine::CardType::Unit;
}

}  // namespace

// Drops any edit in progress in both directions, without running its callbacks. Unsubscribing
// works on the stored view, so MainView is cleared last.
void BattlerEditorMediator::Please(BattlerUIView* mainView, bool subscribe) {
  if (subscribe) MainView = mainView;
  if (MainView) {
    if (auto* add = MainView->AddCardPanel()) {
      add->AddHeroCloseClicked.Please(subscribe, this, &BattlerEditorMediator::OnAddHeroClose);
      add->AddHeroApplyClicked.Please(subscribe, this, &BattlerEditorMediator::OnAddHeroApplyClick);
      if (auto* runes = add->RuneList())
        runes->ItemClicked.Please(subscribe, this, &BattlerEditorMediator::OnRuneClick);
    }
    if (auto* cards = MainView->CardsPanel()) {
      cards->CardClicked.Please(subscribe, this, &BattlerEditorMediator::OnCardClick);
      cards->OpponentCardClicked.Please(subscribe, this, &BattlerEditorMediator::OnOpponentCardClick);
      cards->CardsCancelClicked.Please(subscribe, this, &BattlerEditorMediator::OnCardsCancelClick);
      cards->CardsApplyClicked.Please(subscribe, this, &BattlerEditorMediator::OnCardsApplyClick);
      cards->SelectedCardClicked.Please(subscribe, this, &BattlerEditorMediator::OnSelectedCardClick);
    }
  }
  ClearData();
  if (!subscribe) MainView = nullptr;
}

void BattlerEditorMediator::OnAddHeroClose() {
  if (MainView)
    if (auto* add = MainView->AddCardPanel()) add->HideAddHero();
}

// SelectedPartyIndex keeps its old value; UsedCards and OnCardsApplyClick test OriginalParties
// before they rely on it.
void BattlerEditorMediator::ClearData() {
  ApplyAction = nullptr;
  HideAction = nullptr;
  SelectedParty.reset();
  OriginalParties = nullptr;
  OpponentParty.reset();
  Units.reset();
  SelectedHeroId = -1;
}

// `parties` is kept by address, so the caller's list has to outlive the edit and stay in place
// until Hide. An empty `units` means that no starting counts limit the choice.
void BattlerEditorMediator::Show(std::int32_t index, model::BattlerDeckParties& parties,
                                 model::BattlerDeckParty party,
                                 std::optional<model::BattlerDeckParty> opponentParty, Action apply,
                                 Action close, std::optional<Counts> units) {
  SelectedPartyIndex = index;
  OriginalParties = &parties;
  SelectedParty = std::move(party);
  OpponentParty = std::move(opponentParty);
  ApplyAction = std::move(apply);
  HideAction = std::move(close);
  Units = std::move(units);
  if (MainView)
    if (auto* cards = MainView->CardsPanel()) cards->ShowCards();
  UpdateCards(true);
}

// Adds up the cards held by the other parties. The edited one is skipped because its current state
// is in SelectedParty and the list still holds its old cards. While party 1 is edited, 30 of card
// 7 in party 0 and 20 in party 2 give used[7] = 50.
BattlerEditorMediator::Counts BattlerEditorMediator::UsedCards() const {
  Counts used;
  if (!OriginalParties) return used;
  for (std::size_t i = 0; i < OriginalParties->size(); ++i) {
    if (static_cast<std::int32_t>(i) == SelectedPartyIndex) continue;
    for (const auto& card : (*OriginalParties)[i].Cards)
      if (card) used[card->Id] += card->Count;
  }
  return used;
}

void BattlerEditorMediator::UpdateCards(bool resetPosition) {
  BattlerCardsPanel* panel = MainView ? MainView->CardsPanel() : nullptr;
  if (!panel || !SelectedParty) return;
  const std::int32_t size = BattlerConfig->PartyHeroesCount();
  // Disabled cards are blanked in this copy only; SelectedParty keeps them, so Apply does not lose
  // them. Blanking a slot instead of erasing it keeps the slot numbers that the turn orders and
  // clicks depend on.
  model::BattlerDeckParty shown = model::BattlerDeckParty::Copy(*SelectedParty);
  for (auto& card : shown.Cards)
    if (card && !BattlerClickerUIFormer->IsCardEnabled(&*card)) card.reset();
  const model::BattlerDeckParty* opponent = OpponentParty ? &*OpponentParty : nullptr;
  const auto orders = BattlerDeckHelper::GetPartiesOrders(*BattlerClickerUIFormer, size, &shown, opponent);
  // Turns are stored from 0 and shown from 1, which leaves 0 for a slot without a turn.
  const auto turnOf = [&orders](std::int32_t slot) {
    auto found = orders.find(slot);
    return found == orders.end() ? 0 : found->second + 1;
  };
  BattlerCardsPanel::Data data;
  data.Selected = PartySelector->SelectCards(shown.Cards, true, BattlerPartySelector::Mode::Default, false);
  Counts selectedUnits;
  for (std::size_t s = 0; s < data.Selected.size(); ++s) {
    auto& entry = data.Selected[s];
    if (!entry) continue;
    entry->Order = turnOf(static_cast<std::int32_t>(s));
    if (Stacks(entry->Entry.get())) selectedUnits[entry->Entry->ID] = entry->Count;
  }
  const Counts used = UsedCards();
  const Counts* start = Units ? &*Units : nullptr;
  auto candidates =
      PartySelector->SelectCards(PartySelector->LeagueCardFilter(&used, Units.has_value(), true),
                                 PartySelector->LeagueCardCounter(&selectedUnits, &used, start), true,
                                 BattlerPartySelector::Mode::Default);
  if (opponent) {
    auto entries =
        PartySelector->SelectCards(opponent->Cards, false, BattlerPartySelector::Mode::Default, false);
    // Opponent slots are numbered after the player's in `orders`: with a party size of 5, the
    // opponent's slot 2 is looked up as 7.
    for (std::size_t s = 0; s < entries.size(); ++s)
      if (entries[s]) entries[s]->Order = turnOf(size + static_cast<std::int32_t>(s));
    data.OpponentParty = std::move(entries);
  }
  data.Cards =
      battler_extensions::OrderByPower(std::move(candidates), &selectedUnits, PartySelector->UnitsLimit());
  data.Title = Localization->Format("BATTLER_CARDS_TITLE", {std::to_string(SelectedPartyIndex + 1)});
  data.PartyValue = BattlerDeckHelper::CalculatePower(*BattlerClickerUIFormer, &*SelectedParty, false);
  data.OpponentValue = BattlerDeckHelper::CalculatePower(*BattlerClickerUIFormer, opponent, true);
  panel->UpdateCards(data, false, resetPosition, std::nullopt);
  // Apply stays enabled whatever the party holds, even nothing. For the deck screen,
  // BattlerDeckMediator::UpdateParties does the validating afterwards.
  panel->SetApplyButtonInteractable(true, true, std::nullopt);
}

// Empties the slot without moving the others, so the remaining cards keep their places.
void BattlerEditorMediator::OnSelectedCardClick(std::int32_t index) {
  if (!SelectedParty || index < 0 || static_cast<std::size_t>(index) >= SelectedParty->Cards.size()) return;
  SelectedParty->Cards[static_cast<std::size_t>(index)].reset();
  UpdateCards(false);
}

void BattlerEditorMediator::OnCardClick(model::BattlerHeroUIInfo info) {
  BattlerAddCardPanel* add = MainView ? MainView->AddCardPanel() : nullptr;
  if (!add || !SelectedParty) return;
  const Counts used = UsedCards();
  const BattlerSliderLimit limits =
      PartySelector->CalculateCardLeaguesLimits(info, SelectedParty->Cards, &used, Units ? &*Units : nullptr);
  // Remembered here because OnAddHeroApplyClick receives only a count and has to know which card
  // it belongs to.
  SelectedHeroId = info.Id;
  add->Show(info, BattlerClickerUIFormer->GetCardTitle(&info), limits, true);
}

void BattlerEditorMediator::OnOpponentCardClick(model::BattlerHeroUIInfo info) {
  BattlerAddCardPanel* add = MainView ? MainView->AddCardPanel() : nullptr;
  if (!add) return;
  add->Show(info, BattlerClickerUIFormer->GetCardTitle(&info), BattlerSliderLimit{.firstStep = 0}, false);
}

// Zero removes the card, and so does any count for a non-stacking card already in the party, which
// makes the button a toggle for it. Otherwise the card is built and added; if it cannot be built
// the party stays as it was, but the popup still closes.
void BattlerEditorMediator::OnAddHeroApplyClick(std::int64_t count) {
  if (!SelectedParty) return;
  const std::int32_t size = BattlerConfig->PartyHeroesCount();
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->TryHeroEntry(SelectedHeroId);
  const bool inParty = BattlerPartySelector::HasCard(SelectedHeroId, SelectedParty->Cards);
  if (count == 0 || (inParty && !Stacks(entry.get()))) {
    BattlerPartySelector::RemoveCardFromParty(SelectedHeroId, SelectedParty->Cards, size);
  } else if (auto card = battler_extensions::GenerateSendData(entry.get(), count, *LootConfig, *HeroesConfig,
                                                              *HeroesProfile)) {
    PartySelector->AddCardToParty(*card, SelectedParty->Cards, size, false);
  }
  UpdateCards(false);
  OnAddHeroClose();
}

void BattlerEditorMediator::OnRuneClick(std::int32_t, std::int32_t id) {
  if (id > 0 && LootDescriber) LootDescriber->ShowLootHintPopup(id, false, false);
}

void BattlerEditorMediator::OnCardsApplyClick() {
  if (OriginalParties && SelectedParty && SelectedPartyIndex >= 0 &&
      static_cast<std::size_t>(SelectedPartyIndex) < OriginalParties->size())
    (*OriginalParties)[static_cast<std::size_t>(SelectedPartyIndex)].Cards = SelectedParty->Cards;
  // Copied before Hide, whose ClearData empties ApplyAction. The cards are written back first
  // because the callback redraws from the caller's list.
  Action apply = ApplyAction;
  Hide();
  if (apply) apply();
}

// The caller's list was never touched, so cancelling only has to drop the copy. HideAction is
// copied for the same reason as in Apply.
void BattlerEditorMediator::OnCardsCancelClick() {
  Action close = HideAction;
  Hide();
  if (close) close();
}

// Runs neither callback; the two handlers above do that once the state is cleared, so a callback
// may open the editor again.
void BattlerEditorMediator::Hide() {
  if (MainView) {
    if (auto* add = MainView->AddCardPanel()) add->HideAddHero();
    if (auto* cards = MainView->CardsPanel()) cards->HideCards();
  }
  ClearData();
}

}  // namespace orvik::features::battler
