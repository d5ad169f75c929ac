/*
 * Drives the daily tasks screen from the quest records. Refresh redraws the whole screen and is
 * bound to QuestsChanged, so a handler that changes a task or the everyday record notifies instead
 * of drawing. A claim changes the local record before the server answers; single loot is given at
 * once too, while a pack waits for the answer that lists its loot. The undo for a refusal is
 * therefore attached before the request is sent. The chosen task, the chest icon and the pack list
 * carry state from one tap to the later steps.
 */
#include "features/quests/daily_tasks_ui_mediator.h"

#include <algorithm>
#include <limits>

#include "config/enumerations/enum_rules.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "config/quests/quests_config.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/numbers/big_number.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/quest_events.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/networking/networking_exception.h"
#include "model/quests/quests_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::quests {

using config::QuestType;
using model::QuestEvents;
using model::QuestState;
using model::ViewType;
using ui::popup_texts::Localized;

namespace {

// The config id of the day's own record: its Progress is the full point score, and claiming a
// point step completes this id rather than one of the step's own.
constexpr std::int32_t kDailyRecord = 1;

// Fills the first "{0}" and the first "{1}" with grouped numbers; a slot the pattern lacks is
// passed over. With 3 and 10, "{0} / {1}" becomes "3 / 10".
std::string Format(const std::string& pattern, std::int64_t a, std::int64_t b) {
  std::string text = pattern;
  auto put = [&](const std::string& slot, std::int64_t value) {
    if (auto at = text.find(slot); at != std::string::npos)
      text.replace(at, slot.size(), generic::BigNumber::Grouped(static_cast<double>(value)));
  };
  put("{0}", a);
  put("{1}", b);
  return text;
}

// The single loot of a row's reward; none for a pack or no reward.
std::optional<config::LootFormat> SingleLoot(const std::optional<config::LootFormat>& reward) {
  if (!reward || reward->IsPack) return std::nullopt;
  return reward;
}

}  // namespace

void DailyTasksUIMediator::OnInjected() {
  // The helper is a plain member that the container does not create itself, so it is handed over
  // here to be built up.
  if (FactoryContainer) FactoryContainer->BuildUp(_helper);
}

void DailyTasksUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  // The popups are closed before the first Refresh, which redraws the info popup if it finds it
  // shown.
  if (auto* info = View->Info()) info->Toggle(false);
  if (auto* got = View->GotReward()) got->Toggle(false);
  if (auto* rewards = View->Rewards()) rewards->Toggle(false);
  Refresh();
}

void DailyTasksUIMediator::Remove() {
  _currentQuest = 0;
  _packChest.clear();
  _packList.reset();
  // Unsubscribing reaches the popups through the view, so it has to come before RemoveView.
  Please(false);
  RemoveView();
}

// Serves both directions, so that what Initialize subscribes is what Remove unsubscribes; a new
// handler belongs here and nowhere else.
void DailyTasksUIMediator::Please(bool subscribe) {
  // This comes before the view check, so the quest event is let go even when the view is already
  // gone.
  QuestsNotifier->Please<model::QuestEvents::QuestsChanged>(subscribe, this, &DailyTasksUIMediator::Refresh);
  DailyTasksUIView* view = View.Get();
  if (!view) return;
  view->BackButtonClicked.Please(subscribe, this, &DailyTasksUIMediator::OnBackButtonClicked);
  view->TaskItemClicked.Please(subscribe, this, &DailyTasksUIMediator::OnTaskItemClicked);
  view->RewardButtonClicked.Please(subscribe, this, &DailyTasksUIMediator::OnRewardButtonClicked);
  if (auto* info = view->Info()) {
    info->BackButtonClicked.Please(subscribe, this, &DailyTasksUIMediator::OnInfoBackClicked);
    info->RewardButtonClicked.Please(subscribe, this, &DailyTasksUIMediator::OnInfoRewardClicked);
    info->HelpButtonClicked.Please(subscribe, this, &DailyTasksUIMediator::OnInfoHelpClicked);
  }
  if (auto* got = view->GotReward())
    got->OnBackClicked.Please(subscribe, this, &DailyTasksUIMediator::Refresh);
  if (auto* rewards = view->Rewards())
    rewards->PackInfoButtonClicked.Please(subscribe, this, &DailyTasksUIMediator::OnPackInfoClicked);
  if (auto* completed = view->Completed()) {
    completed->ExitClicked.Please(subscribe, this, &DailyTasksUIMediator::OnBackButtonClicked);
    completed->SkipWaitingButtonClicked.Please(subscribe, this, &DailyTasksUIMediator::OnSkipWaitingClicked);
  }
  if (subscribe) {
    // The timer captures the time provider and not the mediator, and it is replaced with an empty
    // one on unsubscribing.
    model::IDateTimeProvider* time = DateTimeProvider;
    view->SetTimer([time] { return time->OnlineSyncTime(); });
  } else {
    view->SetTimer({});
  }
}

// Compares each quest's own config id, not the key it is stored under. The pointer stays owned by
// the quests controller, and null means no such quest.
model::QuestData* DailyTasksUIMediator::FindQuest(std::int32_t configId) const {
  for (const auto& [id, quest] : QuestsController->Quests())
    if (quest->ConfigId() == configId) return quest.get();
  return nullptr;
}

DailyTaskUIItemData DailyTasksUIMediator::TileOf(const model::QuestData& quest,
                                                 const config::QuestConfigEntry& row) const {
  DailyTaskUIItemData data;
  data.id = row.Id;
  data.state = quest.State();
  data.icon = row.IconId;
  data.caption = Localized(row.DescriptionId);
  data.group = row.Group;
  data.type = row.Type;
  // A pack leaves the loot unset, which also decides the text below: a finalized task with a pack
  // or no reward reads as completed, not as rewarded.
  if (auto loot = SingleLoot(row.Loot)) {
    data.loot = (*LootConfig)[loot->ID];
    data.lootCount = loot->Count;
  }
  if (quest.State() == QuestState::Unlooted) {
    data.text = Localized("DAILY_TASKS_COMPLETED");
  } else if (quest.State() == QuestState::Finalized) {
    data.text = Localized(data.loot ? "DAILY_TASKS_REWARDED" : "DAILY_TASKS_COMPLETED");
  } else {
    data.text = Format("{0} / {1}", quest.Progress(), row.Progress);
  }
  return data;
}

// `rewarded` is the score of the last step taken, so the steps up to it count as issued whatever
// the points are. With 20 rewarded and 50 points, step 20 is Issued, step 40 is Reached and step
// 60 is InProgress.
DailyTaskRewardState DailyTasksUIMediator::StepState(std::int32_t score, std::int32_t rewarded,
                                                     std::int32_t points) const {
  if (rewarded >= score) return DailyTaskRewardState::Issued;
  return points < score ? DailyTaskRewardState::InProgress : DailyTaskRewardState::Reached;
}

void DailyTasksUIMediator::Refresh() {
  DailyTasksUIView* view = View.Get();
  model::IEverydayQuestData* everyday = QuestsController->Everyday();
  auto dailyRow = QuestsConfig->Get(kDailyRecord);
  // Without the view, the everyday record or its config row nothing is drawn, and the screen stays
  // as it was.
  if (!view || !everyday || !dailyRow) return;

  std::vector<std::pair<model::QuestData*, std::shared_ptr<const config::QuestConfigEntry>>> tasks;
  for (const auto& [id, quest] : QuestsController->Quests()) {
    auto row = QuestsConfig->Get(quest->ConfigId());
    if (row && config::QuestRules::IsDaily(row->Group)) tasks.emplace_back(quest.get(), row);
  }
  // The everyday record's progress moves only to the score of a claimed step, not with the points
  // earned, so this asks whether the rewards were taken up to the full score.
  const bool allTaken = everyday->Progress() >= dailyRow->Progress;
  // An empty task list counts as finalized, so then the point steps alone decide.
  const bool allFinalized = std::all_of(tasks.begin(), tasks.end(), [](const auto& task) {
    return task.first->State() == QuestState::Finalized;
  });
  // Both conditions are needed: a task still open or unlooted, or a step still to take, keeps the
  // normal screen up. The completed panel replaces the points area, so the tiles and the bar are
  // not updated on this path.
  if (allTaken && allFinalized) {
    if (auto* got = view->GotReward()) got->Toggle(false);
    view->SetPointsAreaShown(false);
    if (auto* completed = view->Completed())
      completed->Show(everyday->ExpiresAt(), everyday->SkipPrice(), view->Timer());
    return;
  }
  if (auto* completed = view->Completed()) completed->Hide();
  view->SetPointsAreaShown(true);

  std::vector<DailyTaskUIItemData> tiles;
  for (const auto& [quest, row] : tasks) tiles.push_back(TileOf(*quest, *row));
  // The order rests on group, type and id rather than on the quest container, so tiles keep their
  // places from one refresh to the next.
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const DailyTaskUIItemData& a, const DailyTaskUIItemData& b) {
                     return std::tie(a.group, a.type, a.id) < std::tie(b.group, b.type, b.id);
                   });
  view->UpdateTasks(tiles);
  // Null makes RefreshInfo look the chosen task up again, since the records may have changed since
  // it was tapped.
  if (auto* info = view->Info(); info && info->Shown()) RefreshInfo(nullptr);
  view->StartTimeLeft(everyday->ExpiresAt());

  const std::int32_t points = QuestsController->EverydayScores();
  const float width = view->BarWidth();
  const float scale = DailyTasksUIView::BarScale(dailyRow->Progress);
  std::vector<DailyTaskProgressUIItemData> markers;
  std::string chest;
  bool canIssue = false;
  for (const auto& step : QuestsConfig->Scores()) {
    DailyTaskRewardState state = StepState(step.Score, everyday->Progress(), points);
    // The position is an offset from the middle of the bar. With a width of 600 and a scale of
    // 100, a step at 25 lands at 600 * 25 / 100 - 300 = -150.
    markers.push_back({step.Score, state, width * static_cast<float>(step.Score) / scale - width / 2});
    // The chest shows the first step not yet issued, whether or not the points reach it.
    if (state != DailyTaskRewardState::Issued && chest.empty()) chest = step.IconId;
    canIssue = canIssue || state == DailyTaskRewardState::Reached;
  }
  // With every step issued the screen can still be here because a task is not finalized; the last
  // step's chest is shown then.
  if (chest.empty() && !QuestsConfig->Scores().empty()) chest = QuestsConfig->Scores().back().IconId;
  view->UpdateScores(markers);
  view->UpdateProgress(points, dailyRow->Progress, canIssue, chest);
}

// Fills the info popup for the given quest, or for the chosen one on null. If the quest or its
// config row is gone, the popup closes rather than show old data.
void DailyTasksUIMediator::RefreshInfo(model::QuestData* quest) {
  DailyTasksUIView* view = View.Get();
  DailyTasksInfoPopup* info = view ? view->Info() : nullptr;
  if (!info) return;
  if (!quest) quest = FindQuest(_currentQuest);
  auto row = quest ? QuestsConfig->Get(quest->ConfigId()) : nullptr;
  if (!quest || !row) {
    info->Toggle(false);
    return;
  }
  DailyTaskUIItemData data = TileOf(*quest, *row);
  const std::int32_t earned = QuestsConfig->CalculateScores(row->Id, quest->Progress());
  info->UpdateData(data, Format("{0} / {1}", quest->Progress(), row->Progress), Localized(row->DescriptionId),
                   Format("{0} / {1}", earned, config::QuestRules::GetScores(row->Group)),
                   _helper.IsHintVisible(*row));
  info->Toggle(true);
}

void DailyTasksUIMediator::OnTaskItemClicked(std::int32_t id) {
  model::QuestData* quest = FindQuest(id);
  if (!quest) return;
  // The claim and the help button act on this id later, so it is set only once the quest is known
  // to exist; an unknown id leaves the earlier choice standing.
  _currentQuest = id;
  RefreshInfo(quest);
}

void DailyTasksUIMediator::OnInfoBackClicked() {
  if (DailyTasksUIView* view = View.Get())
    if (auto* info = view->Info()) info->Toggle(false);
}

void DailyTasksUIMediator::ShowGotReward(const config::LootData& loot) {
  if (DailyTasksUIView* view = View.Get())
    if (auto* got = view->GotReward())
      got->Show(loot.Count(), (*LootConfig)[loot.Id()].get(), Localized("DAILY_TASKS_GOT_REWARD"), false);
}

void DailyTasksUIMediator::OnInfoRewardClicked() {
  model::QuestData* quest = FindQuest(_currentQuest);
  auto row = quest ? QuestsConfig->Get(_currentQuest) : nullptr;
  // Only an unlooted task can be claimed. This and the loot check below return before anything has
  // changed, so no request goes out for a task with a pack or no reward.
  if (!quest || !row || quest->State() != QuestState::Unlooted) return;
  auto loot = SingleLoot(row->Loot);
  if (!loot) return;
  quest->Complete();
  config::LootData issued(loot->ID, generic::Quad(loot->Count));
  auto claim = net::quest_requests::Complete(_currentQuest);
  // The undo gets the very loot that is issued below, and it is attached before the send so that a
  // failure finds it in place.
  TakeBackWhenRefused(*claim, issued, _currentQuest, 0);
  net::Send(claim, *RequestController);
  // The reward is given without waiting for the answer; a refusal spends it again.
  LootController->Issue(std::span(&issued, 1), model::LootIssueSource::DailyTask);
  ShowGotReward(issued);
  if (DailyTasksUIView* view = View.Get())
    if (auto* info = view->Info()) info->Toggle(false);
  // Brings the tile, the points and the bar up to date through Refresh.
  QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
}

void DailyTasksUIMediator::OnInfoHelpClicked() {
  // The id is 0 while no task has been chosen.
  if (_currentQuest < 1) return;
  auto row = QuestsConfig->Get(_currentQuest);
  if (!row) return;
  ScreenManager->HideView(ViewType::DailyTasksView, false);
  _helper.ProcessHint(*row);
}

// One button with two uses: it claims the next reached step that has loot, and otherwise opens the
// list of all steps.
void DailyTasksUIMediator::OnRewardButtonClicked() {
  model::IEverydayQuestData* everyday = QuestsController->Everyday();
  if (!everyday) return;
  const std::int32_t points = QuestsController->EverydayScores();
  const config::QuestScoreEntry* next = nullptr;
  for (const auto& step : QuestsConfig->Scores()) {
    // Takes one step per tap, in config order. With 20 rewarded, 70 points and steps at 20, 40 and
    // 60, the first tap claims 40 and the next one 60.
    if (step.Score > everyday->Progress() && step.Score <= points) {
      next = &step;
      break;
    }
  }
  if (next && next->Loot) {
    // Read before UpdateLocal overwrites it, as a refusal has to put this value back.
    const std::int32_t rewarded = everyday->Progress();
    everyday->UpdateLocal(next->Score);
    auto task = net::quest_requests::Complete(kDailyRecord);
    if (next->Loot->IsPack) {
      // The answer's handler receives only the loot, so the chest icon and the pack list wait for
      // it in members.
      _packChest = next->IconId;
      // The config count is 64-bit and the pack format takes 32 bits: -5 becomes 0, and 3000000000
      // becomes 2147483647.
      const auto count = static_cast<std::int32_t>(
          std::clamp<std::int64_t>(next->Loot->Count, 0, std::numeric_limits<std::int32_t>::max()));
      const std::pair<std::int32_t, std::int32_t> pack{next->Loot->ID, count};
      _packList = config::PackFormats::FixedPacks(std::span(&pack, 1));
      // The answer may come after the mediator has gone; the reference then yields null and the
      // handler does nothing.
      generic::Ref<DailyTasksUIMediator> self(this);
      task->Process = [self](const std::vector<config::LootData>& loot) {
        if (auto* mediator = self.Get()) mediator->OnPackReward(loot);
        return true;
      };
      // Nothing has been given yet for a pack, so a refusal has only the step to put back and no
      // loot to spend.
      TakeBackWhenRefused(*task, std::nullopt, 0, rewarded);
      net::Send(task, *RequestController, net::RequestSpinner::Show);
    } else {
      config::LootData issued(next->Loot->ID, generic::Quad(next->Loot->Count));
      TakeBackWhenRefused(*task, issued, 0, rewarded);
      net::Send(task, *RequestController);
      LootController->Issue(std::span(&issued, 1), model::LootIssueSource::DailyTask);
      ShowGotReward(issued);
    }
    QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
    return;
  }
  DailyTasksUIView* view = View.Get();
  DailyTasksRewardsPopup* rewards = view ? view->Rewards() : nullptr;
  if (!rewards) return;
  std::vector<DailyTasksRewardUIItemData> items;
  for (const auto& step : QuestsConfig->Scores()) {
    DailyTasksRewardUIItemData item;
    item.score = step.Score;
    item.state = StepState(step.Score, everyday->Progress(), points);
    item.icon = step.IconId;
    if (step.Loot) {
      item.isPack = step.Loot->IsPack;
      item.count = step.Loot->Count;
      // A pack's id is not a loot id, so only single loot is looked up; the item carries the pack
      // flag and count instead.
      if (!item.isPack) item.loot = (*LootConfig)[step.Loot->ID];
    }
    items.push_back(std::move(item));
  }
  rewards->UpdateItems(items);
  rewards->Toggle(true);
}

// A claim of the day's rewards that the server refuses with 409 came after the day had ended: the server
// sends what the ended day still owed by letter, so the refusal is no failure that stops the game, and
// what the game gave itself for the claim is taken back, as the letter brings it. Any other refusal is
// told and the game goes on with the claim taken back whole: the reward given at the tap, and the task
// or the point step, which is to claim again. A task stopped with the others is left to its stop, and
// any other failure stops the requests as a request without a handler of its own does.
void DailyTasksUIMediator::TakeBackWhenRefused(net::RequestTask& claim, std::optional<config::LootData> given,
                                               std::int32_t task, std::int32_t rewarded) {
  claim.AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [this, given, task, rewarded](const model::NetworkingException& error) {
        // Sorts the error three ways: 409, a refusal the game goes on from, and a failure. Without
        // a notifier a refusal could not be told to the player, so it is handled as a failure.
        const bool refused = error.StatusCode != 409 && NetworkingNotifier && net::GoesOnFrom(error);
        if (error.StatusCode != 409 && !refused) {
          if (!net::StoppedWithTheOthers(error)) RequestController->Abort(error, true);
          return;
        }
        // Runs for both 409 and the other refusals. A pack claim passes no loot, so nothing is
        // spent for it.
        if (given && LootHelper) LootHelper->Spend(config::LootType::None, given->Count(), given->Id());
        // After a 409 the local record stays claimed, because the day it belonged to has ended.
        if (!refused) return;
        if (task > 0) {
          // The quest is looked up again instead of being kept from the tap, and it is reopened
          // only if it is still finalized, so a record that has moved on since is left alone.
          if (model::QuestData* quest = FindQuest(task);
              quest && quest->State() == model::QuestState::Finalized) {
            quest->CurrentState = model::QuestState::Unlooted;
            quest->LocalChanged = false;
          }
        } else if (model::IEverydayQuestData* everyday = QuestsController->Everyday()) {
          // If the claim moved the record from 20 to 40, this sets it back to 20, and step 40
          // reads as Reached again while the points still cover it.
          everyday->UpdateLocal(rewarded);
        }
        // The screen is redrawn with the claim open again before the player is told of the
        // refusal.
        if (QuestsNotifier) QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
        net::TellRefusal(*NetworkingNotifier, error);
      }));
}

bool DailyTasksUIMediator::OnPackReward(const std::vector<config::LootData>& loot) {
  // Without loot, or once Remove has cleared the pack list, there is nothing to issue or show.
  if (loot.empty() || !_packList) return true;
  model::IssuedLootCollection issued =
      LootController->Issue(loot, model::LootIssueSource::DailyTask, _packList);
  auto options = std::make_shared<loot::LootIssuedPopupCustomData>();
  options->TopIcon = _packChest;
  auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand(*command,
                                loot::IssuedLoot(std::make_shared<model::IssuedLootCollection>(issued)),
                                loot::IssuedLootOptions(options));
  return true;
}

void DailyTasksUIMediator::OnPackInfoClicked(std::int32_t index) {
  const auto& steps = QuestsConfig->Scores();
  // The index is a position in the list of point steps, the same order in which the rewards popup
  // was filled. It is checked for a negative value before the cast, which would turn it into a
  // huge one.
  if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) return;
  const auto& step = steps[static_cast<std::size_t>(index)];
  if (!step.Loot || !step.Loot->IsPack) return;
  const auto count = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(step.Loot->Count, 0, std::numeric_limits<std::int32_t>::max()));
  const std::pair<std::int32_t, std::int32_t> pack{step.Loot->ID, count};
  config::PackFormats formats = config::PackFormats::FixedPacks(std::span(&pack, 1));
  auto preview = std::make_shared<model::PackInfoItemsData>(
      BankMediatorHelper->GetPackPreview(&formats, "questR_" + std::to_string(index), false));
  UINotifier->Notify<model::UIEvents::ShowPackInfoPopup>(
      std::shared_ptr<const model::PackInfoItemsData>(preview), model::PackPopupDescrType::Pack, false);
}

// A cycle whose end has come renews free, even when the popup asks at the very moment of its end.
void DailyTasksUIMediator::OnSkipWaitingClicked() {
  model::IEverydayQuestData* everyday = QuestsController->Everyday();
  if (!everyday) return;
  if (everyday->ExpiresAt() <= DateTimeProvider->OnlineSyncTime()) {
    // A price of 0 selects the free renewal and leaves nothing to give back.
    SendSkip(0);
    return;
  }
  // The price is read once and captured, so the amount spent, the amount sent and the amount given
  // back on a refusal are the same.
  const std::int32_t price = everyday->SkipPrice();
  generic::Ref<DailyTasksUIMediator> self(this);
  MagicBottlesHelper->SpendBottlesOrShowPopup(price, [self, price] {
    if (auto* mediator = self.Get()) mediator->SendSkip(price);
  });
}

// The bottles were spent at the press; a refused skip gives them back, as the server spent none, and
// the cycle stands as it was.
void DailyTasksUIMediator::SendSkip(std::int32_t price) {
  auto task = price > 0 ? net::quest_requests::SkipDailies(price) : net::quest_requests::RegenerateDailies();
  if (NetworkingNotifier) {
    task->AddErrorHandler(
        net::RequestTask::ErrorHandler::Closure(this, [this, price](const model::NetworkingException& error) {
          // Bottles go back only when some were spent and the error is a refusal the game goes on
          // from; with a price of 5, five are issued again. Other errors give nothing back here.
          if (price > 0 && net::GoesOnFrom(error) && LootController && LootConfig) {
            const std::int32_t bottle = (*LootConfig)[config::LootType::Bottle];
            if (bottle > 0)
              LootController->Issue(config::LootData::Single(bottle, generic::Quad(price)),
                                    model::LootIssueSource::Default);
          }
        }));
    // The handler above only returns the bottles; going on after the refusal is left to this call.
    net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  }
  net::Send(task, *RequestController, net::RequestSpinner::Show);
}

void DailyTasksUIMediator::OnBackButtonClicked() {
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
}

}  // namespace orvik::features::quests
