/*
 * Runs the battle history panel, from subscribing to its events to carrying out what its rows ask
 * for. Showing it loads a first page, opens the panel and starts a poll loop; scrolling asks for
 * older pages, and both directions end in UpdateHistory, which builds battle rows only when the
 * history's stamp is newer than Timestamp. Hiding resets that stamp together with the list, and
 * the two must stay in step. The routines hold a tracked reference to the mediator and test it
 * after a wait before they touch its members.
 */
#include "features/battler/history/battler_history_mediator.h"

#include <set>

#include "config/battler/battler_entries.h"
#include "config/realms/realms_config.h"
#include "features/battler/commands/arena_battle_commands.h"
#include "features/battler/history/battler_history_controller.h"
#include "features/battler/history/battler_history_items.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/requests/battler_requests.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "generic/functional/null_safe.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/battler_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/battler/rating_panel.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::battler {

using generic::DateTime;

// Looked up through MainView each time, so it turns null once the view is detached; the routines
// use that to notice that the screen has gone.
BattlerHistoryPanel* BattlerHistoryMediator::Panel() const {
  return MainView ? MainView->HistoryPanel() : nullptr;
}

// Evaluated afresh on each call: the player being visited if there is one, else the signed-in one,
// else an empty id.
std::string BattlerHistoryMediator::ViewedUserId() const {
  if (MainMediator && MainMediator->ViewingUser()) return MainMediator->ViewingUser()->ID;
  return UserProfile ? UserProfile->Id() : std::string();
}

// Detaching runs through the same code with subscribe false, so it must be given the view that was
// attached. MainView is set before anything else and cleared last.
void BattlerHistoryMediator::Please(BattlerUIView* mainView, bool subscribe) {
  if (subscribe) MainView = mainView;
  if (BattlerHistoryPanel* panel = mainView ? mainView->HistoryPanel() : nullptr) {
    panel->CloseClicked.Please(subscribe, this, &BattlerHistoryMediator::OnCloseClick);
    if (ui::LoadedUIList* list = panel->List()) {
      list->LogsRequested.Please(subscribe, this, &BattlerHistoryMediator::RequestUpdate);
      // The closure copies the clock pointer and not the mediator, so the list can ask for the
      // time without depending on the mediator's lifetime.
      model::IDateTimeProvider* clock = DateTimeProvider;
      list->TimeFunction = [clock] { return clock ? clock->GetOnlineSyncTime() : DateTime::MinValue(); };
    }
  }
  if (mainView)
    if (ui::RatingPanel* rating = mainView->RatingPanel())
      rating->LogClick.Please(subscribe, this, &BattlerHistoryMediator::Show);
  Timestamp = DateTime::MinValue();
  StopRoutine();
  if (!subscribe) MainView = nullptr;
}

void BattlerHistoryMediator::Show() {
  StopRoutine();
  RoutineExecutor->StartRoutine(ShowRoutine());
}

// The request gets no callback: the rows are built here instead, after the panel is open. The
// empty reference id means there is no battle to continue from.
generic::Steps BattlerHistoryMediator::ShowRoutine() {
  generic::Ref<BattlerHistoryMediator> self(this);
  if (Spinner) Spinner->Toggle(true, this);
  co_yield BattlerHistoryController->RequestBattles(ViewedUserId(), false, std::string(), nullptr);
  if (!self) co_return;
  // Switched off before the panel is looked up, so leaving early because the view has gone does
  // not keep the spinner turning.
  if (Spinner) Spinner->Toggle(false, this);
  BattlerHistoryPanel* panel = Panel();
  if (panel == nullptr) co_return;
  panel->Show();
  UpdateHistory(BattlerHistoryController->GetHistory(ViewedUserId()));
  // Another Show may have started its poll loop while this one waited for its reply; stopping it
  // keeps a single loop running.
  StopRoutine();
  _updateLogsRoutine = RoutineExecutor->StartRoutine(PollRoutine());
}

// Waits before it asks, since the page was loaded just before. Each request is awaited before the
// next pause, so polls do not overlap and the real interval is five seconds plus the time of the
// request.
generic::Steps BattlerHistoryMediator::PollRoutine() {
  generic::Ref<BattlerHistoryMediator> self(this);
  while (true) {
    co_yield generic::Wait::Seconds(PollSeconds);
    if (!self) co_return;
    // The last entry is the point to continue from towards newer battles; an empty history sends
    // an empty id.
    const model::BattlerLogPtr last = BattlerHistoryController->GetHistory(ViewedUserId())->Last();
    co_yield PageRoutine(last ? last->Id : std::string(), true);
    if (!self) co_return;
  }
}

// The time passed in is ignored: the first entry's id marks where the older page begins.
void BattlerHistoryMediator::RequestUpdate(DateTime) {
  const model::BattlerLogPtr first = BattlerHistoryController->GetHistory(ViewedUserId())->First();
  RoutineExecutor->StartRoutine(PageRoutine(first ? first->Id : std::string(), false));
}

// The id is taken by value because the routine goes on after its caller's string is gone.
generic::Steps BattlerHistoryMediator::PageRoutine(std::string referenceId, bool forward) {
  generic::Ref<BattlerHistoryMediator> self(this);
  co_yield BattlerHistoryController->RequestBattles(
      ViewedUserId(), forward, std::move(referenceId),
      [self](const std::shared_ptr<model::IBattlerLogHistory>& history) {
        if (auto* mediator = self.Get()) mediator->UpdateHistory(history);
      });
}

void BattlerHistoryMediator::UpdateHistory(const std::shared_ptr<model::IBattlerLogHistory>& history) {
  BattlerHistoryPanel* panel = Panel();
  ui::LoadedUIList* list = panel ? panel->List() : nullptr;
  if (list == nullptr || !history) return;
  // Nothing new arrived, so no battle rows are made. A list that holds records gets only a fresh
  // spinner; one without gets the empty row ahead of it.
  if (history->Timestamp() <= Timestamp) {
    std::vector<ui::LoadedUIList::Row> rows;
    if (!list->HoldsRecords()) rows.push_back(std::make_shared<ui::EmptyLoadedData>());
    rows.push_back(list->CreateSpinnerData());
    list->Add(rows);
    return;
  }
  // The signed-in player's realm decides this for all rows, whatever realm the rivals are in.
  const bool showLocation = RealmsConfig->GetConfig(UserProfile->RealmId()).ShowLocation;
  const std::vector<model::BattlerLogPtr> battles = history->Entries();
  // A set, so a rival met ten times costs one avatar lookup.
  std::set<std::string> ids;
  for (const model::BattlerLogPtr& battle : battles)
    if (battle) ids.insert(battle->RivalUser().Avatar);
  // The empty id brings in the avatar that CreateData falls back on.
  ids.insert(std::string());
  const auto avatars =
      ProfileHelper->AvatarInfos(std::vector<std::string>(ids.begin(), ids.end()), true, false);
  std::vector<ui::LoadedUIList::Row> rows;
  rows.reserve(battles.size() + 1);
  // The whole history is turned into rows again, not only the battles that are new. Null entries
  // are skipped, which is why the check below looks at the rows and not at the battles.
  for (const model::BattlerLogPtr& battle : battles)
    if (battle) rows.push_back(CreateData(battle, avatars, showLocation));
  if (rows.empty() && !list->HoldsRecords()) rows.push_back(std::make_shared<ui::EmptyLoadedData>());
  rows.push_back(list->CreateSpinnerData());
  list->Add(rows);
  // Moved forward only after the rows are handed over; from here on the same stamp takes the short
  // path above.
  Timestamp = history->Timestamp();
}

// The battle must not be null. A rival whose avatar is not in the map gets the one stored under
// the empty id, and if that is absent too the row has no avatar.
std::shared_ptr<BattlerBattleLogData> BattlerHistoryMediator::CreateData(
    const model::BattlerLogPtr& battle,
    const std::map<std::string, std::shared_ptr<const model::IAvatar>>& avatars, bool showLocation) {
  auto row = std::make_shared<BattlerBattleLogData>();
  row->BattleData = battle;
  auto found = avatars.find(battle->RivalUser().Avatar);
  if (found == avatars.end()) found = avatars.find(std::string());
  if (found != avatars.end()) row->RivalUserAvatar = found->second;
  // The signed-in player and not the viewed one, so that the row can tell whether the history is
  // the player's own.
  row->SelfUserId = UserProfile->Id();
  row->ShowLocation = showLocation;
  // The list may keep the row longer than the mediator lives, so the callbacks hold a tracked
  // reference and do nothing once it is empty.
  generic::Ref<BattlerHistoryMediator> self(this);
  row->Replay = [self](const model::BattlerLogPtr& b) {
    if (auto* m = self.Get()) m->OnReplayClick(b);
  };
  row->Reward = [self](const model::BattlerLogPtr& b) {
    if (auto* m = self.Get()) m->OnClaimRewardClick(b);
  };
  row->Revenge = [self](const model::BattlerLogPtr& b) {
    if (auto* m = self.Get()) m->OnRevengeClick(b);
  };
  return row;
}

void BattlerHistoryMediator::OnReplayClick(const model::BattlerLogPtr& battle) {
  if (!battle) return;
  RoutineExecutor->StartRoutine(ReplayRoutine(battle->Id));
}

generic::Steps BattlerHistoryMediator::ReplayRoutine(std::string battleId) {
  generic::Ref<BattlerHistoryMediator> self(this);
  auto task = MainMediator->BattlerReqs->RequestBattle(ViewedUserId(), battleId);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self || !task->Success() || !task->Result || !*task->Result) co_return;
  if (Panel() == nullptr) co_return;
  // Cleared, and the event subscribed to, before the command runs, so a battle shown during the
  // call itself is not missed.
  _battleShown = false;
  BattlerNotifier->Please<model::BattlerEvents::BattleShown>(true, this,
                                                             &BattlerHistoryMediator::OnBattleShown);
  // Held by the routine, so the command stays alive through the wait that follows.
  auto command = std::make_shared<SwitchToBattlerCommand>(*task->Result, true);
  CommandRunner->ExecuteCommand(*command);
  while (self && !_battleShown && Panel() != nullptr) co_yield generic::NextFrame();
  if (!self) co_return;
  // Reached whether the battle was shown or the view went away, so the subscription ends in both
  // cases.
  BattlerNotifier->Please<model::BattlerEvents::BattleShown>(false, this,
                                                             &BattlerHistoryMediator::OnBattleShown);
}

void BattlerHistoryMediator::OnClaimRewardClick(const model::BattlerLogPtr& battle) {
  if (!battle) return;
  if (!battle->RewardChest) {
    generic::argument_check::Error("BattlerHistoryMediator", "Null reward chest!");
    return;
  }
  RoutineExecutor->StartRoutine(RewardRoutine(battle));
}

// Holds its own share of the battle, which therefore outlasts the wait even if the history drops
// it.
generic::Steps BattlerHistoryMediator::RewardRoutine(model::BattlerLogPtr battle) {
  generic::Ref<BattlerHistoryMediator> self(this);
  auto task = MainMediator->BattlerReqs->ConsumeReward(battle->Id);
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The chest is tested again because a second claim on the same battle may have removed it during
  // the wait.
  if (!self || !task->Success() || !task->Result || Panel() == nullptr || !battle->RewardChest) co_return;
  auto collection = std::make_shared<model::IssuedLootCollection>(LootController->Issue(
      *task->Result, model::LootIssueSource::Battler, battle->RewardChest->PackFormats()));
  // Cleared only after its formats were read for the issue. The rows point to this same battle, so
  // filling them again hides the reward button.
  battle->RewardChest = nullptr;
  if (loot::ShowLootIssuedPopupCommand::CanBeShown(collection.get(), nullptr)) {
    auto popup = std::make_shared<loot::ShowLootIssuedPopupCommand>();
    CommandRunner->ExecuteCommand<loot::IssuedLoot, loot::IssuedLootOptions>(*popup, collection, nullptr);
  }
  // With an unchanged stamp this only renews the spinner and leaves the battle rows alone, hence
  // the direct refresh afterwards.
  UpdateHistory(BattlerHistoryController->GetHistory(ViewedUserId()));
  // The rows in view show the claimed chest's button gone.
  if (BattlerHistoryPanel* panel = Panel())
    if (ui::LoadedUIList* list = panel->List())
      if (auto* scroller = list->Scroller()) scroller->RefreshActiveCells();
}

void BattlerHistoryMediator::OnRevengeClick(const model::BattlerLogPtr& battle) {
  if (!battle) return;
  Hide();
  if (!MainMediator || !MainMediator->OwnView()) return;
  // The target is the side the viewed player was not on: if they attacked, the defender, else the
  // attacker.
  const bool viewedAttacked = battle->Attacker.ID == ViewedUserId();
  const model::PlayerBattleData& target = viewedAttacked ? battle->Defender : battle->Attacker;
  MainMediator->AttackMediator.OnRatingAttackClick(target.ID);
}

// On another player's history, closing the panel also closes the screen it was opened from.
void BattlerHistoryMediator::OnCloseClick() {
  Hide();
  if (MainMediator && !MainMediator->OwnView()) MainMediator->OnCloseClick();
}

void BattlerHistoryMediator::StopRoutine() {
  if (RoutineExecutor && _updateLogsRoutine) RoutineExecutor->StopRoutine(_updateLogsRoutine);
  _updateLogsRoutine = nullptr;
}

// The stamp goes back because the panel clears its list. Otherwise the next opening would find
// nothing newer than Timestamp and leave the battles out of the emptied list.
void BattlerHistoryMediator::Hide() {
  Timestamp = DateTime::MinValue();
  StopRoutine();
  if (BattlerHistoryPanel* panel = Panel()) panel->Hide();
}

}  // namespace orvik::features::battler
