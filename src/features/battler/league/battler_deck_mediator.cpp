/*
 * Runs the league deck screen on a working copy, Deck, so edits stay apart from the stored deck
 * until they are saved. ShowParties makes the copy, shows the panel and starts a redraw every
 * second; the reorder, copy and edit handlers change Deck, mark a side as changed and end in
 * UpdateParties, which rebuilds the rows and decides whether saving is possible. Saving,
 * registering and raising the shield are routines that wait for the server and then test Panel()
 * again, because Please may have dropped the view meanwhile. Please has to supply the view before
 * anything can be shown.
 */
#include "features/battler/league/battler_deck_mediator.h"

#include <utility>

#include "config/battler/battler_config.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_deck_helper.h"
#include "features/battler/league/battler_editor_mediator.h"
#include "features/battler/league/battler_parties_panel.h"
#include "features/battler/league/battler_party_rows.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/battler/requests/battler_requests.h"
#include "generic/debug/debug.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/battler/battler_ui_former.h"
#include "model/battler/decks_profile.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "ui/battler/rating_panel.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::battler {

using generic::RoutineExtensions;

namespace {

// Given to ValidateParty as the unit limit for defence parties; attack parties are checked against
// PartySelector->UnitsLimit() instead.
constexpr std::int64_t NoLimit = INT64_MAX;

// Tests nothing and stops nothing: it logs a warning under the class's tag and returns, so the
// caller has to leave on its own.
void Check(const char* message) {
  generic::debug::LogWarning(std::string("[BattlerDeckMediator] ") + message);
}

}  // namespace

// Null before Please has supplied a view and again after unsubscribing, which is why the routines
// use it to find out whether the screen still exists after a wait.
BattlerPartiesPanel* BattlerDeckMediator::Panel() const {
  return MainView ? MainView->PartiesPanel() : nullptr;
}

// When unsubscribing, `mainView` is ignored and the handlers come off the view kept in MainView,
// so that pointer is cleared last. In both directions the working copy, the change flags and the
// unit counts are dropped and the redraw stops, so unsaved edits do not survive the call.
void BattlerDeckMediator::Please(BattlerUIView* mainView, bool subscribe) {
  if (subscribe) MainView = mainView;
  if (MainView) {
    if (auto* rating = MainView->RatingPanel()) {
      rating->DecksClick.Please(subscribe, this, &BattlerDeckMediator::OnPartiesClick);
      rating->RegisterClick.Please(subscribe, this, &BattlerDeckMediator::OnRegisterClick);
    }
    if (auto* panel = Panel()) {
      panel->ClosePartiesClicked.Please(subscribe, this, &BattlerDeckMediator::Hide);
      panel->SavePartiesClicked.Please(subscribe, this, &BattlerDeckMediator::OnSavePartiesClick);
      panel->PartyDefenseTabClicked.Please(subscribe, this, &BattlerDeckMediator::OnPartyDefenseTabClick);
      panel->PartyAttackTabClicked.Please(subscribe, this, &BattlerDeckMediator::OnPartyAttackTabClick);
      panel->PartyCopyDefenseOrAttackClicked.Please(subscribe, this,
                                                    &BattlerDeckMediator::OnPartyCopyButtonClick);
      panel->EditPartyClicked.Please(subscribe, this, &BattlerDeckMediator::OnEditPartyClick);
      if (auto* defense = panel->Defense())
        defense->Clicked.Please(subscribe, this, &BattlerDeckMediator::OnPartySetDefenseClick);
    }
  }
  Deck.reset();
  DefenseDeckChanged = false;
  AttackDeckChanged = false;
  Units.clear();
  StopRoutine();
  if (!subscribe) MainView = nullptr;
}

void BattlerDeckMediator::ShowParties(bool changed, Action onClose) {
  OnClose = std::move(onClose);
  Deck = PartySelector->FixDeck(BattlerDeckHelper::CopyDeck(DecksProfile->Battler(), *BattlerConfig, &Units));
  DefenseDeckChanged = changed;
  AttackDeckChanged = changed;
  // Has to follow the two assignments above, which would otherwise overwrite the flag. A true
  // result counts as an edit, so even an opening with `changed` false can leave the attack side
  // waiting to be saved.
  if (model::Clamp(Deck->AttackParties, PartySelector->UnitsLimit())) AttackDeckChanged = true;
  if (auto* panel = Panel()) {
    panel->Show();
    // IsAttackParty is not reset on opening, so the tab used last comes back; the first opening
    // starts on attack.
    panel->SetPartyTab(IsAttackParty);
    UpdateParties(true);
    panel->ScrollPartiesToTop();
  }
  RestartRefresh();
}

void BattlerDeckMediator::RestartRefresh() {
  RoutineExtensions::Restart(*RoutineExecutor, Refresh(), _refresh);
}

// Keeps the shield countdown moving by redrawing once a second. It waits first because its
// starters draw the rows themselves. The loop has no exit of its own: StopRoutine ends it through
// _refresh.
generic::Steps BattlerDeckMediator::Refresh() {
  while (true) {
    co_yield generic::Wait::ScaledSeconds(1.0F);
    UpdateParties(false);
  }
}

void BattlerDeckMediator::StopRoutine() {
  if (RoutineExecutor) RoutineExtensions::Stop(*RoutineExecutor, _refresh);
}

// Dereferences Deck without a test, so callers check it first. The reference points into Deck and
// dies when Deck is reset or replaced.
model::BattlerDeckParties& BattlerDeckMediator::ShownSide() {
  return IsAttackParty ? Deck->AttackParties : Deck->DefenseParties;
}

void BattlerDeckMediator::MarkShownChanged() {
  if (IsAttackParty)
    AttackDeckChanged = true;
  else
    DefenseDeckChanged = true;
}

std::vector<BattlerPartyUIItemData> BattlerDeckMediator::GetPartyDatas(const model::BattlerDeckParties& t) {
  auto rows = BattlerDeckHelper::GetBasePartyDatas(*BattlerClickerUIFormer, *PartySelector,
                                                   BattlerConfig->PartiesCount(),
                                                   BattlerConfig->PartyHeroesCount(), t, nullptr);
  BindPartyRows(rows, *Localization, this);
  return rows;
}

void BattlerDeckMediator::UpdateParties(bool resetScrollPosition) {
  BattlerPartiesPanel* panel = Panel();
  if (!panel || !Deck) return;
  const auto rows = GetPartyDatas(ShownSide());
  const std::int32_t parties = BattlerConfig->PartiesCount();
  const std::int32_t size = BattlerConfig->PartyHeroesCount();
  const bool defValid = BattlerDeckHelper::ValidateParty(*BattlerClickerUIFormer, parties, size,
                                                         Deck->DefenseParties, NoLimit, false);
  const bool atkValid = BattlerDeckHelper::ValidateParty(
      *BattlerClickerUIFormer, parties, size, Deck->AttackParties, PartySelector->UnitsLimit(), false);
  // A side blocks saving only when it is both changed and invalid. With an untouched, invalid
  // defence and a changed, valid attack this gives (false || true) && (true || false), so saving
  // is allowed and SaveRoutine sends the attack alone.
  const bool applyEnabled = (defValid || !DefenseDeckChanged) && (atkValid || !AttackDeckChanged);
  // The two validity flags can be false only for the side that is not on screen: with the attack
  // tab open and both sides invalid they are false and true.
  panel->UpdateParties(rows, applyEnabled, defValid || !IsAttackParty, atkValid || IsAttackParty,
                       resetScrollPosition, false);
  if (auto* defense = panel->Defense()) {
    const bool shown = MainMediator && MainMediator->RatingMediator.OwnScore();
    defense->Toggle(shown);
    if (shown) {
      // The remaining times are recomputed from the synchronised clock on every redraw instead of
      // being counted down. A moment already past gives a negative value: a shield that ended 30
      // seconds ago yields -30.
      const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
      defense->Setup(static_cast<float>((Deck->ShieldUntil - now).TotalSeconds()),
                     static_cast<float>((Deck->NextShieldAt - now).TotalSeconds()));
    }
  }
  panel->TogglePartyCopyButtons(!IsAttackParty, IsAttackParty);
}

void BattlerDeckMediator::OnPartyDefenseTabClick() {
  IsAttackParty = false;
  UpdateParties(false);
}

void BattlerDeckMediator::OnPartyAttackTabClick() {
  IsAttackParty = true;
  UpdateParties(false);
}

// Swaps the party with the one below it. The last row has nothing below and is refused: with 3
// parties, index 1 swaps rows 1 and 2, while index 2 fails because 2 + 1 >= 3. A refused move
// leaves the change flag alone.
void BattlerDeckMediator::ShufflePartyToBottom(std::int32_t index) {
  if (!Deck) return;
  auto& side = ShownSide();
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= side.size()) return;
  std::swap(side[static_cast<std::size_t>(index)], side[static_cast<std::size_t>(index) + 1]);
  MarkShownChanged();
  UpdateParties(false);
}

// The mirror case: index 0 has no row above it and is refused, index 1 swaps rows 0 and 1.
void BattlerDeckMediator::ShufflePartyToTop(std::int32_t index) {
  if (!Deck) return;
  auto& side = ShownSide();
  if (index < 1 || static_cast<std::size_t>(index) >= side.size()) return;
  std::swap(side[static_cast<std::size_t>(index) - 1], side[static_cast<std::size_t>(index)]);
  MarkShownChanged();
  UpdateParties(false);
}

void BattlerDeckMediator::OnPartyCopyButtonClick(bool isDefenseToAttack) {
  if (!MainMediator) return;
  generic::Ref<BattlerDeckMediator> self(this);
  MainMediator->ShowActionPopup(
      Localization->Get("BATTLER_PARTIES_COPY_POPUP_HEADER"),
      Localization->Get(isDefenseToAttack ? "BATTLER_PARTIES_COPY_POPUP_DEFTOATK"
                                          : "BATTLER_PARTIES_COPY_POPUP_ATKTODEF"),
      [self, isDefenseToAttack] {
        // The popup can be answered much later, so the mediator is reached through a Ref and Deck
        // is tested again. Only the overwritten side is marked as changed, and the redraw at the
        // end validates it under its own unit limit.
        auto* mediator = self.Get();
        if (!mediator || !mediator->Deck) return;
        model::BattlerDeck& deck = *mediator->Deck;
        if (isDefenseToAttack) {
          mediator->AttackDeckChanged = true;
          deck.AttackParties =
              BattlerDeckHelper::CopyParties(*mediator->BattlerConfig, deck.DefenseParties, false);
        } else {
          mediator->DefenseDeckChanged = true;
          deck.DefenseParties =
              BattlerDeckHelper::CopyParties(*mediator->BattlerConfig, deck.AttackParties, false);
        }
        mediator->UpdateParties(false);
      },
      nullptr, true);
}

// Hands one party to the editor and hides this panel. The editor works on `copy` but keeps a
// pointer to `side` to write the result back, so Deck must not be replaced while it is open. Units
// goes along for attack parties only; for defence the editor gets no starting counts.
void BattlerDeckMediator::OnEditPartyClick(std::int32_t index) {
  if (!Deck) return Check("Deck is null");
  auto& side = ShownSide();
  if (index < 0 || static_cast<std::size_t>(index) >= side.size() || !MainMediator) return;
  model::BattlerDeckParty copy = model::BattlerDeckParty::Copy(side[static_cast<std::size_t>(index)]);
  BattlerPartiesPanel* panel = Panel();
  if (panel) panel->Hide();
  StopRoutine();
  generic::Ref<BattlerDeckMediator> self(this);
  MainMediator->EditorMediator.Show(
      index, side, std::move(copy), std::nullopt,
      [self] {
        if (auto* mediator = self.Get()) mediator->OnCardsAplyClick();
      },
      [self] {
        if (auto* mediator = self.Get())
          if (auto* shown = mediator->Panel()) shown->Show();
      },
      IsAttackParty ? std::optional<std::map<std::int32_t, std::int64_t>>(Units) : std::nullopt);
}

// Runs after the editor has written the cards into Deck. The side is marked as changed even if the
// cards are the same as before, and the redraw that OnEditPartyClick stopped is started again.
void BattlerDeckMediator::OnCardsAplyClick() {
  MarkShownChanged();
  if (auto* panel = Panel()) panel->Show();
  RestartRefresh();
  UpdateParties(false);
}

void BattlerDeckMediator::ShowHeroInfo(const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t) {
  if (!info || !MainView) return;
  if (auto* add = MainView->AddCardPanel())
    add->Show(*info, BattlerClickerUIFormer->GetCardTitle(&*info), {}, false);
}

// With nothing changed, or no Deck to save, the screen simply closes. Otherwise it stays open
// while SaveRoutine runs, and that routine hides it after a success.
void BattlerDeckMediator::OnSavePartiesClick() {
  if ((!DefenseDeckChanged && !AttackDeckChanged) || !SaveParties()) Hide();
}

// True means that the save has started, not that the server accepted it.
bool BattlerDeckMediator::SaveParties() {
  if (!Deck) {
    Check("Deck is not setuped");
    return false;
  }
  RoutineExecutor->StartRoutine(SaveRoutine());
  return true;
}

generic::Steps BattlerDeckMediator::SaveRoutine() {
  if (Spinner) Spinner->Toggle(true, this, 1, false, 0, false, false);
  // Taken before PreSaveParties sees the edited deck, since this snapshot is what a failed request
  // is rolled back with.
  const model::BattlerDeck before =
      BattlerDeckHelper::CopyDeck(DecksProfile->Battler(), *BattlerConfig, nullptr);
  MainMediator->PreSaveParties(*Deck);
  const std::int32_t parties = BattlerConfig->PartiesCount();
  const std::int32_t size = BattlerConfig->PartyHeroesCount();
  std::optional<DeckPairs> defence, attack;
  // A side that was not edited stays nullopt, so the request carries just the changed ones.
  if (DefenseDeckChanged)
    defence = BattlerDeckHelper::SerializePartyToSave(Deck->DefenseParties, *BattlerConfig);
  if (AttackDeckChanged)
    attack = BattlerDeckHelper::SerializePartyToSave(Deck->AttackParties, *BattlerConfig);
  auto task = MainMediator->BattlerReqs->SaveDeck(defence, attack, parties, size);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success()) {
    // The server kept the deck it had: the units go back to the wallet and the stored deck is the
    // one before, while the screen keeps the edited copy.
    if (MainMediator) MainMediator->PreSaveParties(before);
    if (Spinner) Spinner->Toggle(false, this);
    co_return;
  }
  if (!Panel()) {
    if (Spinner) Spinner->Toggle(false, this);
    co_return;
  }
  const auto& info = MainMediator->UserProfile->CurrentPlayer().BattlerLeagueInfo;
  // A player with neither a league nor an own score is registered as part of the first save. The
  // argument is false because this routine already shows the spinner and turns it off itself.
  if ((!info || info->LeagueId == 0) && !MainMediator->RatingMediator.OwnScore())
    co_yield RegisterRoutine(false);
  MainMediator->RatingMediator.ForceUpdateRating = true;
  if (Spinner) Spinner->Toggle(false, this);
  Hide();
}

// Registers at once when both stored sides are valid. If not, the deck screen opens with both
// sides marked as changed, so saving stays blocked until both are valid, and the save then
// registers the player.
void BattlerDeckMediator::OnRegisterClick() {
  const model::BattlerDeck& stored = DecksProfile->Battler();
  const std::int32_t parties = BattlerConfig->PartiesCount();
  const std::int32_t size = BattlerConfig->PartyHeroesCount();
  if (BattlerDeckHelper::ValidateParty(*BattlerClickerUIFormer, parties, size, stored.DefenseParties, NoLimit,
                                       false) &&
      BattlerDeckHelper::ValidateParty(*BattlerClickerUIFormer, parties, size, stored.AttackParties,
                                       PartySelector->UnitsLimit(), false))
    RoutineExecutor->StartRoutine(RegisterRoutine(true));
  else
    ShowParties(true, nullptr);
}

// Success only raises ForceUpdateRating; a failure changes nothing here. Both outcomes wait two
// more frames before the spinner goes or SaveRoutine carries on.
generic::Steps BattlerDeckMediator::RegisterRoutine(bool spinner) {
  if (spinner && Spinner) Spinner->Toggle(true, this, 1, false, 0, false, false);
  auto task = MainMediator->BattlerReqs->CreateScores();
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (task->Success() && Panel()) MainMediator->RatingMediator.ForceUpdateRating = true;
  co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  if (spinner && Spinner) Spinner->Toggle(false, this);
}

void BattlerDeckMediator::OnPartySetDefenseClick() {
  if (!MainMediator) return;
  generic::Ref<BattlerDeckMediator> self(this);
  MainMediator->ShowActionPopup(
      Localization->Get("BATTLER_PARTIES_SHIELD_POPUP_HEADER"),
      Localization->Format("BATTLER_PARTIES_SHIELD_POPUP", {"4"}),
      [self] {
        if (auto* mediator = self.Get()) mediator->SetupShield();
      },
      nullptr, true);
}

void BattlerDeckMediator::SetupShield() { RoutineExecutor->StartRoutine(ShieldRoutine()); }

generic::Steps BattlerDeckMediator::ShieldRoutine() {
  if (Spinner) Spinner->Toggle(true, this, 0, false, 0, false, false);
  auto task = MainMediator->BattlerReqs->SetShieldRequest();
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  // An answer without a result is treated like a failure: no shield time is touched.
  if (!task->Success() || !task->Result) {
    if (Spinner) Spinner->Toggle(false, this);
    co_return;
  }
  const auto [until, next] = *task->Result;
  if (Deck) {
    Deck->ShieldUntil = until;
    Deck->NextShieldAt = next;
  }
  // Only the two times go into a copy of the stored deck. Restoring from Deck instead would push
  // unsaved party edits into the profile.
  model::BattlerDeck stored = DecksProfile->Battler();
  stored.ShieldUntil = until;
  stored.NextShieldAt = next;
  DecksProfile->RestoreBattler(&stored);
  if (!Panel()) {
    if (Spinner) Spinner->Toggle(false, this);
    co_return;
  }
  // Comes before the redraw because UpdateParties shows the shield block only when OwnScore() is
  // set.
  co_yield MainMediator->RatingMediator.RequestOwnScore();
  if (Spinner) Spinner->Toggle(false, this);
  if (Panel()) {
    UpdateParties(false);
    MainMediator->RatingMediator.UpdateRatingList(false);
  }
}

void BattlerDeckMediator::Hide() {
  StopRoutine();
  if (auto* panel = Panel()) {
    panel->Hide();
    // Moved out before the call, so a callback that calls Hide again cannot run itself twice.
    // Without a panel the callback is dropped unrun.
    Action close = std::move(OnClose);
    OnClose = nullptr;
    if (close) close();
  }
  OnClose = nullptr;
}

}  // namespace orvik::features::battler
