/*
 * Takes an attack on a rating or training opponent from the click to the finished battle. The
 * click stores the opponent, and LockRoutine asks the server for that player's parties. Once they
 * arrive, Show copies the stored deck into Deck and fills the panel with both sides. Reordering
 * and editing change that copy, while a one-second routine keeps the attack count and timer
 * current. OnAttackClick passes the copy to PreSaveParties and, if the parties validate, starts
 * AttackRoutine, which saves changed parties before it requests the battle. Hide clears the shared
 * state, so an opponent must be locked again before the next Show.
 */
#include "features/battler/league/battler_attack_mediator.h"

#include <algorithm>
#include <utility>

#include "config/battler/battler_config.h"
#include "config/pvp/pvp_config.h"
#include "config/realms/realms_config.h"
#include "features/battler/commands/arena_battle_commands.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_deck_helper.h"
#include "features/battler/league/battler_attack_panel.h"
#include "features/battler/league/battler_party_rows.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/battler/requests/battler_requests.h"
#include "framework/core/facade.h"
#include "generic/debug/debug.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/battler/battle_logs.h"
#include "model/battler/battler_ui_former.h"
#include "model/battler/decks_profile.h"
#include "model/events/battler_events.h"
#include "model/formulas/league_attacks.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::battler {

using generic::RoutineExtensions;

namespace {

// Returns false so that a guard can log its reason and leave in one statement; handlers without a
// result cast it to void.
bool Check(const char* message) {
  generic::debug::LogWarning(std::string("[BattlerAttackMediator] ") + message);
  return false;
}

}  // namespace

// Null before Please attaches the main view and after it detaches it. The routines use this after
// a wait to tell whether the screen is still attached.
BattlerAttackPanel* BattlerAttackMediator::View() const {
  return MainView ? MainView->AttackPanel() : nullptr;
}

bool BattlerAttackMediator::IsShown() const {
  auto* view = View();
  return view && view->IsShown();
}

// False also when no user is being viewed at all, so a rating attack can only start from the local
// player's own page.
bool BattlerAttackMediator::OwnView() const {
  if (!MainMediator || !UserProfile) return false;
  const auto& viewing = MainMediator->ViewingUser();
  return viewing && viewing->ID == UserProfile->Id();
}

// Order matters in both directions. MainView is set before View() is used, so there is a panel to
// subscribe to, and on detaching it is cleared last, so the handlers come off the same panel they
// were put on.
void BattlerAttackMediator::Please(BattlerUIView* mainView, bool subscribe) {
  if (subscribe) MainView = mainView;
  if (auto* view = View()) {
    view->EditPartyClicked.Please(subscribe, this, &BattlerAttackMediator::OnEditPartyClick);
    view->AttackClicked.Please(subscribe, this, &BattlerAttackMediator::OnAttackClick);
    view->BackClicked.Please(subscribe, this, &BattlerAttackMediator::Hide);
  }
  ClearData();
  StopRoutine();
  if (!subscribe) MainView = nullptr;
}

// Without OpponentParties, Show refuses to open until another lock succeeds. _before and
// _battleShown are left alone, because an attack already under way may still read them.
void BattlerAttackMediator::ClearData() {
  AttackPartyChanged = false;
  Deck.reset();
  RatingOpponent.reset();
  TrainingOpponent.reset();
  OpponentParties.reset();
  Units.clear();
}

// Every check runs before any field changes, so a false return leaves the previous opponent in
// place. Both players must have a score in the same league of the current period, and that period
// must be the selected one.
bool BattlerAttackMediator::OnRatingAttackClick(const std::string& playerId) {
  if (!OwnView()) return Check("Can't attack if another player info is shown");
  BattlerRatingMediator& rating = MainMediator->RatingMediator;
  if (!rating.OwnScore()) return Check("No own score received");
  if (rating.SelectedPeriod != rating.CurrentPeriod) return Check("Wrong week or period for attack");
  auto period = rating.RatingData.find(rating.CurrentPeriod);
  if (period == rating.RatingData.end()) return Check("No rating for current period");
  const std::string& own = UserProfile->Id();
  const model::BattlerRatingLeagueData* league = nullptr;
  // Finds the league that holds the player's own score; only its scores are searched for the
  // opponent. If the player is in the second league and the target in the third, the search below
  // finds nothing and the attack is refused.
  for (const auto& [id, data] : period->second.Leagues)
    if (std::ranges::any_of(data.Scores, [&own](const auto& score) { return score.Id == own; })) {
      league = &data;
      break;
    }
  if (!league) return Check("No own scores in current rating");
  auto opponent =
      std::ranges::find_if(league->Scores, [&playerId](const auto& score) { return score.Id == playerId; });
  if (opponent == league->Scores.end()) return Check("No opponent score found, normal situation on revenge!");
  // Stored as a copy, so later changes to RatingData don't affect the chosen opponent. The other
  // kind of opponent is reset, because whether TrainingOpponent is set decides between rating and
  // training throughout the class.
  RatingOpponent = *opponent;
  TrainingOpponent.reset();
  RoutineExecutor->StartRoutine(LockRoutine(playerId));
  return true;
}

// Needs no rating data, as the caller supplies the player. TrainingOpponent has to be set before
// the routine starts, since LockRoutine reads it to tell the server which kind of lock is wanted.
bool BattlerAttackMediator::OnTrainingAtkClick(const model::Player& player) {
  TrainingOpponent = player;
  RatingOpponent.reset();
  RoutineExecutor->StartRoutine(LockRoutine(player.ID));
  return true;
}

// Takes the id by value because the coroutine outlives the caller's string: a reference could
// dangle after the first yield.
generic::Steps BattlerAttackMediator::LockRoutine(std::string playerId) {
  auto task = MainMediator->BattlerReqs->LockDeck(playerId, TrainingOpponent.has_value());
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success() || !View()) co_return;
  // There are three outcomes: a failed request ends silently above, a successful one with parties
  // opens the screen, and a successful one without parties shows the shield popup.
  if (task->Result && !task->Result->empty()) {
    OpponentParties = *task->Result;
    Show(true);
  } else {
    ShowShieldPopup();
  }
}

// Starts from the stored deck each time, so changes made only in Deck are dropped and the changed
// flag starts again at false. The opponent is drawn before the parties, and both need the data set
// by the lock.
bool BattlerAttackMediator::Show(bool resetScroll) {
  if (!OpponentParties) return Check("Opponent deck is null, can not show this screen");
  Deck = PartySelector->FixDeck(BattlerDeckHelper::CopyDeck(DecksProfile->Battler(), *BattlerConfig, &Units));
  AttackPartyChanged = false;
  if (auto* view = View()) view->Show(TrainingOpponent.has_value());
  UpdateOpponent();
  UpdateAttackParties(resetScroll);
  return true;
}

// Also draws the attack count and starts the refresh routine, so the timer runs from the moment an
// opponent is on screen.
bool BattlerAttackMediator::UpdateOpponent() {
  if (!RatingOpponent && !TrainingOpponent) return Check("Opponent is null");
  BattlerAttackPanel* view = View();
  if (!view) return false;
  const bool showLocation = RealmsConfig->GetConfig(UserProfile->RealmId()).ShowLocation;
  std::string name, avatar, flag;
  std::optional<model::ClanBaseData> clan;
  if (RatingOpponent) {
    name = RatingOpponent->Name.value_or(std::string());
    clan = RatingOpponent->ClanData;
    avatar = RatingOpponent->AvatarUrl.value_or(std::string());
    flag = RatingOpponent->Country.value_or(std::string());
  } else {
    name = TrainingOpponent->Name;
    clan = TrainingOpponent->Clan;
    avatar = TrainingOpponent->Avatar;
    flag = TrainingOpponent->Location;
  }
  // Other players' names and tags show as they were written.
  std::string title = ui::UIHelper::Literal(name);
  if (clan) title = ui::UIHelper::AppendFormattedClanPrefix(title, ui::UIHelper::Literal(clan->Prefix));
  // Without the config the icon stays empty, and the panel then falls back to its common avatar.
  const std::string icon = PVPConfig ? PVPConfig->GetIcon(avatar, false) : std::string();
  view->SetTargetData(title, icon, flag.empty() ? "WOR" : flag, showLocation);
  if (clan)
    view->SetClanData(ui::UIHelper::Literal(clan->Name), clan->Logo);
  else
    view->SetClanData({}, std::nullopt);
  UpdateAttacks();
  RestartRefresh();
  return true;
}

// Recomputes everything from the stored deck and the synchronised clock and changes no data, so it
// can be called at any time; without a panel it does nothing.
void BattlerAttackMediator::UpdateAttacks() {
  BattlerAttackPanel* view = View();
  if (!view) return;
  const model::BattlerDeck& stored = DecksProfile->Battler();
  const bool hasOpponent = RatingOpponent || TrainingOpponent;
  const bool training = TrainingOpponent.has_value();
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  const auto attacks = model::league_attacks::At(stored.AttacksLeft, stored.RefillAt, now);
  // A refill moment already behind the clock allows an attack even if the count is 0. With
  // RefillAt 10 seconds ago the difference is -10, so passed is true; with RefillAt 10 seconds
  // ahead, at least one attack must be left.
  const bool passed = static_cast<float>((stored.RefillAt - now).TotalSeconds()) < 0;
  const bool canAttack = hasOpponent && (passed || attacks.count >= 1);
  // Training is allowed whatever the count. Negative seconds become 0, for which the panel leaves
  // its timer text as it is.
  view->SetState(canAttack || training, static_cast<float>(std::max(attacks.seconds, 0.0)), attacks.count,
                 training);
}

void BattlerAttackMediator::RestartRefresh() {
  RoutineExtensions::Restart(*RoutineExecutor, Refresh(), _refresh);
}

// Waits before its first update, so callers that need correct numbers at once call UpdateAttacks
// themselves before restarting it. The loop has no exit of its own and runs until StopRoutine.
generic::Steps BattlerAttackMediator::Refresh() {
  while (true) {
    co_yield generic::Wait::ScaledSeconds(1.0F);
    UpdateAttacks();
  }
}

void BattlerAttackMediator::StopRoutine() {
  if (RoutineExecutor) RoutineExtensions::Stop(*RoutineExecutor, _refresh);
}

bool BattlerAttackMediator::UpdateAttackParties(bool resetScrollPosition) {
  if (!Deck) return Check("Deck data is null");
  if (!OpponentParties) return Check("Opponent deck is null");
  if (auto* view = View())
    view->UpdateParties(GetPartyDatas(*OpponentParties, Deck->AttackParties), resetScrollPosition);
  return true;
}

// The opponent's parties go in as the main side and the player's as the optional one; swapping
// them would turn the rows round.
std::vector<BattlerPartyUIItemData> BattlerAttackMediator::GetPartyDatas(
    const model::BattlerDeckParties& t, const model::BattlerDeckParties& own) {
  auto rows = BattlerDeckHelper::GetBasePartyDatas(*BattlerClickerUIFormer, *PartySelector,
                                                   BattlerConfig->PartiesCount(),
                                                   BattlerConfig->PartyHeroesCount(), t, &own);
  BindPartyRows(rows, *Localization, this);
  return rows;
}

// Moves only the player's party, so the two parties involved meet each other's former opponents.
// The flag makes AttackRoutine save the new order first.
void BattlerAttackMediator::ShufflePartyToBottom(std::int32_t index) {
  if (!Deck) return;
  auto& side = Deck->AttackParties;
  // The last party has nothing below it. With three parties, index 2 gives 3 >= 3 and is ignored,
  // while index 1 swaps places with index 2.
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= side.size()) return;
  std::swap(side[static_cast<std::size_t>(index)], side[static_cast<std::size_t>(index) + 1]);
  UpdateAttackParties(false);
  UpdateAttacks();
  AttackPartyChanged = true;
}

void BattlerAttackMediator::ShufflePartyToTop(std::int32_t index) {
  if (!Deck) return;
  auto& side = Deck->AttackParties;
  // The first party can't move up, so index 0 is ignored as well as anything past the end.
  if (index < 1 || static_cast<std::size_t>(index) >= side.size()) return;
  std::swap(side[static_cast<std::size_t>(index) - 1], side[static_cast<std::size_t>(index)]);
  UpdateAttackParties(false);
  UpdateAttacks();
  AttackPartyChanged = true;
}

void BattlerAttackMediator::ShowHeroInfo(const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t) {
  if (!info || !MainView) return;
  if (auto* add = MainView->AddCardPanel())
    add->Show(*info, BattlerClickerUIFormer->GetCardTitle(&*info), {}, false);
}

// The index must exist on both sides, because the editor receives the player's party together with
// the one it will face.
void BattlerAttackMediator::OnEditPartyClick(std::int32_t index) {
  if (!Deck) return static_cast<void>(Check("Deck is null"));
  if (!OpponentParties || index < 0 || static_cast<std::size_t>(index) >= OpponentParties->size())
    return static_cast<void>(Check("Opponent parties are null or not enough"));
  auto& side = Deck->AttackParties;
  if (static_cast<std::size_t>(index) >= side.size()) return;
  model::BattlerDeckParty attack = model::BattlerDeckParty::Copy(side[static_cast<std::size_t>(index)]);
  model::BattlerDeckParty opponent =
      model::BattlerDeckParty::Copy((*OpponentParties)[static_cast<std::size_t>(index)]);
  if (auto* view = View()) view->Hide();
  // The refresh stops while the editor is open; both callbacks below start it again.
  StopRoutine();
  // The callbacks may run after this mediator is gone, so they hold a Ref and test it instead of
  // capturing the bare pointer.
  generic::Ref<BattlerAttackMediator> self(this);
  MainMediator->EditorMediator.Show(
      index, side, std::move(attack), std::move(opponent),
      [self] {
        if (auto* mediator = self.Get()) mediator->OnChangedParties();
      },
      [self] {
        if (auto* mediator = self.Get()) mediator->OnBackParties();
      },
      Units);
}

void BattlerAttackMediator::OnChangedParties() {
  AttackPartyChanged = true;
  if (auto* view = View()) view->Show(TrainingOpponent.has_value());
  UpdateAttacks();
  RestartRefresh();
  UpdateAttackParties(false);
}

// Unlike OnChangedParties, neither redraws the parties nor sets the changed flag, so going back
// alone causes no save.
void BattlerAttackMediator::OnBackParties() {
  if (auto* view = View()) view->Show(TrainingOpponent.has_value());
  UpdateAttacks();
  RestartRefresh();
}

void BattlerAttackMediator::OnAttackClick() {
  if (!RatingOpponent && !TrainingOpponent)
    return static_cast<void>(Check("Opponent is null, can not attack"));
  if (!Deck) return static_cast<void>(Check("Deck is null, can not attack"));
  // Must be copied before PreSaveParties runs, or there would be no earlier deck to return to when
  // the save fails.
  const model::BattlerDeck before =
      BattlerDeckHelper::CopyDeck(DecksProfile->Battler(), *BattlerConfig, nullptr);
  MainMediator->PreSaveParties(*Deck);
  // Only parties that pass go to the server. Otherwise the deck screen opens, and its callback
  // brings this screen back.
  if (BattlerDeckHelper::ValidateParty(*BattlerClickerUIFormer, BattlerConfig->PartiesCount(),
                                       BattlerConfig->PartyHeroesCount(), Deck->AttackParties,
                                       PartySelector->UnitsLimit(), true)) {
    _before = before;
    RoutineExecutor->StartRoutine(AttackRoutine());
    return;
  }
  generic::Ref<BattlerAttackMediator> self(this);
  MainMediator->DeckMediator.ShowParties(true, [self] {
    if (auto* mediator = self.Get()) mediator->OnChangeAttackParties();
  });
  AttackPartyChanged = false;
}

// Reloads the deck through Show, picking up what is stored by then, and keeps the scroll position.
void BattlerAttackMediator::OnChangeAttackParties() {
  if (View()) Show(false);
}

generic::Steps BattlerAttackMediator::AttackRoutine() {
  if (Spinner) Spinner->Toggle(true, this, 0, false, 0, false, false);
  // Unchanged parties skip the save and go straight to the attack. Changed ones must be stored
  // first, as the server fights with what it holds.
  if (AttackPartyChanged) {
    auto save = MainMediator->BattlerReqs->SaveDeck(
        std::nullopt, BattlerDeckHelper::SerializePartyToSave(Deck->AttackParties, *BattlerConfig),
        BattlerConfig->PartiesCount(), BattlerConfig->PartyHeroesCount());
    net::Send(save, *RequestController, net::RequestSpinner::None);
    while (!save->IsDone) co_yield generic::NextFrame();
    if (!save->Success()) {
      // The server fights with the parties it holds: the wallet and the stored deck go back to them,
      // and the edited parties stay changed for the next attempt.
      if (MainMediator && _before) MainMediator->PreSaveParties(*_before);
      if (Spinner) Spinner->Toggle(false, this);
      co_return;
    }
    // Cleared only after a successful save, so a failed one is sent again on the next attempt.
    AttackPartyChanged = false;
  }
  std::string opponentId;
  bool training = false;
  // The screen may have been hidden during the save, which clears both opponents; the last branch
  // then ends without sending an attack.
  if (RatingOpponent && RatingOpponent->Id) {
    opponentId = *RatingOpponent->Id;
  } else if (TrainingOpponent) {
    opponentId = TrainingOpponent->ID;
    training = true;
  } else {
    if (Spinner) Spinner->Toggle(false, this);
    co_return;
  }
  auto attack = MainMediator->BattlerReqs->Attack(opponentId, training);
  net::Send(attack, *RequestController, net::RequestSpinner::None);
  while (!attack->IsDone) co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  if (Spinner) Spinner->Toggle(false, this);
  if (!View() || !OnlineController->Connected()) co_return;
  if (attack->Success() && attack->Result && *attack->Result) {
    // The flag is reset and the handler attached before the command runs, so a BattleShown raised
    // during the command isn't missed.
    _battleShown = false;
    BattlerNotifier->Please<model::BattlerEvents::BattleShown>(true, this,
                                                               &BattlerAttackMediator::OnBattleShown);
    auto command = std::make_shared<SwitchToBattlerCommand>(*attack->Result, training);
    CommandRunner->ExecuteCommand(*command);
    while (!_battleShown && View()) co_yield generic::NextFrame();
    // Reached both when the battle is shown and when the view goes away, so the handler is removed
    // either way.
    BattlerNotifier->Please<model::BattlerEvents::BattleShown>(false, this,
                                                               &BattlerAttackMediator::OnBattleShown);
    if (!View()) co_return;
    Hide();
    MainMediator->RatingMediator.ForceUpdateRating = true;
    co_return;
  }
  // A refusal other than the opponent's out of reach has been told already.
  if (attack->Success() || attack->Status == 403 || attack->Status == 409) ShowShieldPopup();
  Hide();
  MainMediator->RatingMediator.ForceUpdateRating = true;
}

void BattlerAttackMediator::ShowShieldPopup() {
  if (!MainMediator) return;
  MainMediator->ShowActionPopup(Localization->Get("BATTLER_RATING_POPUP_SHIELD_ACTIVE_HEADER"),
                                Localization->Get("BATTLER_RATING_POPUP_SHIELD_ACTIVE"), nullptr, nullptr,
                                false);
}

void BattlerAttackMediator::Hide() {
  // Read before ClearData, which resets TrainingOpponent; read afterwards it would be false and
  // closing a training attack would no longer call OnCloseClick.
  const bool training = TrainingOpponent.has_value();
  ClearData();
  StopRoutine();
  if (auto* view = View()) view->Hide();
  if (training && MainMediator) MainMediator->OnCloseClick();
}

}  // namespace orvik::features::battler
