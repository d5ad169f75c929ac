/*
 * Builds the quest tiles of one group from the live quest records and their config rows, and turns
 * taps into reward claims or hints. Refresh fills the tiles and the final reward panel; claims and
 * refusals change the records and then notify QuestsChanged, which Please has bound back to
 * Refresh. A claim takes effect locally at once and is also sent to the server, with an error
 * handler that undoes it on refusal. The view has to be initialised before the subscriptions are
 * made, and these have to stand before the first Refresh.
 */
#include "features/quests/quests_ui_mediator.h"

#include <algorithm>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "config/quests/quests_config.h"
#include "framework/container/factory_container.h"
#include "model/bank/bank_helper.h"
#include "model/events/clicker_events.h"
#include "model/events/quest_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/player_profiles.h"
#include "model/quests/quests_controller.h"
#include "model/stats/analytics.h"
#include "model/ui/view_type.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::quests {

using config::QuestGroup;
using model::QuestEvents;
using model::QuestState;
using model::ViewType;
using ui::popup_texts::Localized;

namespace {

// The newbie group as a plain integer, since _mode and the config groups are compared as integers.
constexpr std::int32_t kNewbie = static_cast<std::int32_t>(QuestGroup::Newbie);
// Config id of the final reward's own quest: its config row gives the target count, and its entry
// among the quests is the one completed when the final reward is taken.
constexpr std::int32_t kNewbieRecord = 2;
// The development, backend-services and web trackers; the product tracker alone.
constexpr std::int32_t kDiagnosticTrackers = 14;
constexpr std::int32_t kProductTracker = 64;

}  // namespace

// The helper is a plain member with dependencies of its own, so the container has to fill it
// separately; until then its hints have nothing to work with.
void QuestsUIMediator::OnInjected() {
  if (FactoryContainer) FactoryContainer->BuildUp(_helper);
}

// Subscribing comes before Refresh because in newbie mode Refresh may only store a new last-seen
// time, notify and return; the tiles are then filled by the call that the subscription brings.
// Both popups are closed here since Refresh never touches them and would leave one open from an
// earlier showing.
void QuestsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  if (auto* got = View->GotReward()) got->Toggle(false);
  if (auto* loot = View->LootPopup()) loot->Hide();
  Refresh();
}

// Unsubscribes while the view is still bound, because Please reaches the view's events through
// View and skips them once it is gone.
void QuestsUIMediator::Remove() {
  Please(false);
  RemoveView();
}

// One routine both adds and removes the handlers, so the two lists cannot drift apart: a handler
// added here is removed by the same line. The notifiers are handled even without a view; the
// view's own events need one.
void QuestsUIMediator::Please(bool subscribe) {
  QuestsNotifier->Please<QuestEvents::QuestsChanged>(subscribe, this, &QuestsUIMediator::Refresh);
  if (ClickerNotifier)
    ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                   &QuestsUIMediator::OnNewLevel);
  QuestsUIView* view = View.Get();
  if (!view) return;
  view->QuestClicked.Please(subscribe, this, &QuestsUIMediator::OnQuestClicked);
  view->OnSpecialHintClicked.Please(subscribe, this, &QuestsUIMediator::OnSpecialHintClicked);
  view->OnSpecialConsumeClicked.Please(subscribe, this, &QuestsUIMediator::OnSpecialConsumeClicked);
  view->BackButtonClicked.Please(subscribe, this, &QuestsUIMediator::OnBackButtonClicked);
  // Closing either popup redraws the list.
  if (auto* loot = view->LootPopup()) {
    loot->OnCloseClicked.Please(subscribe, this, &QuestsUIMediator::Refresh);
    loot->OnHintClicked.Please(subscribe, this, &QuestsUIMediator::OnLootHint);
  }
  if (auto* got = view->GotReward()) got->OnBackClicked.Please(subscribe, this, &QuestsUIMediator::Refresh);
}

void QuestsUIMediator::Refresh() {
  QuestsUIView* view = View.Get();
  if (!view) return;
  // Borrows the quest pointers from the controller and shares the config rows, so the list is good
  // only within this call.
  std::vector<std::pair<model::QuestData*, std::shared_ptr<const config::QuestConfigEntry>>> kept;
  for (const auto& [id, quest] : QuestsController->Quests()) {
    if (quest->State() == QuestState::Finalized) continue;
    auto row = QuestsConfig->Get(quest->ConfigId());
    // A quest whose config row no longer exists is left out, as is one of another group.
    if (row && static_cast<std::int32_t>(row->Group) == _mode) kept.emplace_back(quest.get(), row);
  }
  const bool newbie = _mode == kNewbie;
  if (newbie) {
    // Orders by state, the higher enum value first, then by config id: ids 12, 7 and 9 in one
    // state come out as 7, 9, 12.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      if (a.first->State() != b.first->State()) return a.first->State() > b.first->State();
      return a.first->ConfigId() < b.first->ConfigId();
    });
    // The cut follows the sort, so the foremost rows stay, and the checks below look at the shown
    // quests alone: of five kept, the last two count for nothing here.
    if (kept.size() > NewbieShown) kept.resize(NewbieShown);
    const bool anyUnlooted = std::any_of(
        kept.begin(), kept.end(), [](const auto& k) { return k.first->State() == QuestState::Unlooted; });
    if (!kept.empty() && !anyUnlooted) {
      // The last-seen time is five seconds past the newest shown quest: quests created at second
      // 100 and second 120 give 125. It depends on the quests and not on the clock, so the next
      // pass computes the same value, finds it stored and goes on to draw. A value taken from the
      // current time would notify again and again.
      generic::DateTime latest = generic::DateTime::MinValue();
      for (const auto& [quest, row] : kept) latest = std::max(latest, quest->CreatedAt());
      const generic::DateTime seen = latest + generic::TimeSpan::FromSeconds(5);
      if (seen != PlayerProfile->LastSeenNewbieQuest) {
        PlayerProfile->LastSeenNewbieQuest = seen;
        QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
        return;  // the notification refreshes the screen again
      }
    } else {
      // With no quest shown, or with a reward waiting among them, the stored time goes back to the
      // minimum, without a notification.
      PlayerProfile->LastSeenNewbieQuest = generic::DateTime::MinValue();
    }
  } else {
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.second->Id < b.second->Id; });
  }

  std::vector<QuestUIData> tiles;
  for (const auto& [quest, row] : kept) {
    QuestUIData data;
    data.id = row->Id;
    data.icon = row->IconId;
    std::string text = Localized(row->DescriptionId);
    // Only the first {0} is replaced; the parameter is itself a text id and is localized before it
    // goes in.
    if (!row->ParamD1.empty())
      if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, Localized(row->ParamD1));
    data.text = text;
    data.progress = quest->Progress();
    data.max = row->Progress;
    // A pack reward leaves loot empty and the tile then shows no reward. Leveled gold also gets
    // its real amount; without BankHelper gold stays zero and the tile falls back to the plain
    // count.
    if (row->Loot && !row->Loot->IsPack) {
      data.loot = (*LootConfig)[row->Loot->ID];
      data.lootCount = row->Loot->Count;
      if (data.loot && data.loot->Type() == config::LootType::LeveledGold && BankHelper)
        data.gold = BankHelper->GetGoldValueForReward(data.lootCount);
    }
    data.hasHint = _helper.IsHintVisible(*row);
    data.state = quest->State();
    tiles.push_back(std::move(data));
  }
  view->Setup(newbie ? Localized("NEWBIE_TASKS_TITLE") : "???", tiles);
  model::INewbiqQuestData* record = QuestsController->Newbiq();
  auto recordRow = QuestsConfig->Get(kNewbieRecord);
  // Without a config row the target falls back to 100000, which keeps the panel from reading as
  // completed at a low count.
  view->SetupSpecial(newbie && record && record->State() != QuestState::Finalized,
                     record ? record->Progress() : 0, recordRow ? recordRow->Progress : 100000);
  if (tiles.empty()) ReportUnseen();
}

// Reports newbie quests that exist in the config but have no record, while the final count is
// still short of its target. A finalized quest still has a record and so is not reported.
void QuestsUIMediator::ReportUnseen() {
  model::INewbiqQuestData* record = QuestsController->Newbiq();
  auto recordRow = QuestsConfig->Get(kNewbieRecord);
  if (!record || record->State() != QuestState::Active || !recordRow ||
      record->Progress() >= recordRow->Progress)
    return;
  std::vector<std::int32_t> unseen;
  for (const auto& row : QuestsConfig->GetAll()) {
    if (row->Group != QuestGroup::Newbie) continue;
    const bool listed = std::any_of(QuestsController->Quests().begin(), QuestsController->Quests().end(),
                                    [&](const auto& entry) { return entry.second->ConfigId() == row->Id; });
    if (!listed) unseen.push_back(row->Id);
  }
  // Sorting makes the comparison with the last report independent of config order, so repeated
  // refreshes with the same gap send one event.
  std::sort(unseen.begin(), unseen.end());
  if (unseen.empty() || unseen == _lastUnseen) return;
  _lastUnseen = unseen;
  std::string ids;
  for (std::int32_t id : unseen) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  generic::Json props = generic::Json::MakeObject();
  props.Set("ids", ids);
  model::analytics::TrackEvent("unseen_newbiequests_detected", props, kDiagnosticTrackers);
}

void QuestsUIMediator::TakeReward(model::QuestData* quest, const std::vector<config::LootFormat>& loot,
                                  bool popup) {
  if (!quest || loot.empty()) return;
  // One pack in the list turns the whole claim down before anything has changed.
  if (std::any_of(loot.begin(), loot.end(), [](const auto& l) { return l.IsPack; })) return;
  // The state has to be read before Complete changes it, since a refusal puts this value back.
  const model::QuestState before = quest->State();
  quest->Complete();
  std::vector<config::LootData> issued;
  for (const auto& format : loot) issued.emplace_back(format.ID, generic::Quad(format.Count));
  auto claim = net::quest_requests::Complete(quest->ConfigId());
  // The handler is attached before the request is sent, so no failure can come ahead of it.
  TakeBackWhenRefused(*claim, quest->ConfigId(), before, issued);
  net::Send(claim, *RequestController);
  LootController->Issue(issued, model::LootIssueSource::Quests);
  // This popup shows the first loot only, which suits a tile's single reward; the final reward
  // passes false because its own popup lists everything.
  if (popup)
    if (QuestsUIView* view = View.Get())
      if (auto* got = view->GotReward())
        got->Show(issued.front().Count(), (*LootConfig)[issued.front().Id()].get(),
                  Localized("DAILY_TASKS_GOT_REWARD"), false);
  QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
  model::analytics::TrackEvent("nb_" + std::to_string(quest->ConfigId()) + "_newbiequest_collected",
                               generic::Json::MakeObject(), kProductTracker);
}

// A claim the server turns down is told and taken back whole: the reward given at the tap goes and the
// quest stands as it stood, to claim again. A task stopped with the others is left to its stop, and any
// other failure stops the requests as a request without a handler of its own does.
void QuestsUIMediator::TakeBackWhenRefused(net::RequestTask& claim, std::int32_t configId,
                                           model::QuestState before, std::vector<config::LootData> given) {
  // The closure holds copies of the id, state and loot, because it runs after TakeReward has
  // returned and its locals are gone.
  claim.AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [this, configId, before, given](const model::NetworkingException& error) {
        if (!NetworkingNotifier || !net::GoesOnFrom(error)) {
          if (!net::StoppedWithTheOthers(error)) RequestController->Abort(error, true);
          return;
        }
        // Takes back each loot by id, in the amounts that were issued.
        if (LootHelper)
          for (const auto& loot : given) LootHelper->Spend(config::LootType::None, loot.Count(), loot.Id());
        for (const auto& [key, record] : QuestsController->Quests())
          if (record->ConfigId() == configId && record->State() == model::QuestState::Finalized) {
            // Only a record still finalized is put back; one that has changed state since the tap
            // keeps its newer state.
            record->CurrentState = before;
            record->LocalChanged = false;
          }
        // The final count's record may be a separate object from the entries above, so it is put
        // back too. The cast is needed because the state is written through QuestData; if it is
        // the same object, it has already left the finalized state and is skipped.
        if (model::INewbiqQuestData* record = QuestsController->Newbiq();
            record && record->ConfigId() == configId)
          if (auto* data = dynamic_cast<model::QuestData*>(record);
              data && data->State() == model::QuestState::Finalized) {
            data->CurrentState = before;
            data->LocalChanged = false;
          }
        // Redraws the list with the restored state before the refusal is told.
        QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
        net::TellRefusal(*NetworkingNotifier, error);
      }));
}

// A tap on a tile claims the reward of an unlooted quest or follows the hint of an active one;
// other states do nothing.
void QuestsUIMediator::OnQuestClicked(std::int32_t id) {
  model::QuestData* quest = nullptr;
  for (const auto& [key, record] : QuestsController->Quests())
    if (record->ConfigId() == id) quest = record.get();
  auto row = quest ? QuestsConfig->Get(id) : nullptr;
  if (!quest || !row) return;
  if (quest->State() == QuestState::Unlooted) {
    if (row->Loot) TakeReward(quest, {*row->Loot}, true);
  } else if (quest->State() == QuestState::Active) {
    // The row is held by a shared pointer, so it outlives the hiding of this screen and can still
    // be passed to the helper.
    ScreenManager->HideView(ViewType::Quests, false);
    _helper.ProcessHint(*row);
  }
}

// Turns the final reward into popup items, leaving out packs and loot the describer has no item
// for; the result is empty when no reward is configured.
std::vector<std::shared_ptr<model::LootUIItemData>> QuestsUIMediator::FinalRewardItems() const {
  std::vector<std::shared_ptr<model::LootUIItemData>> items;
  if (!QuestsConfig->NewbieReward()) return items;
  for (const auto& format : *QuestsConfig->NewbieReward())
    if (!format.IsPack)
      if (auto item = LootDescriber->GetLootUIItemData(format.ID, generic::Quad(format.Count), true))
        items.push_back(std::move(item));
  return items;
}

// Previews the final reward with the back button and gives nothing.
void QuestsUIMediator::OnSpecialHintClicked() {
  QuestsUIView* view = View.Get();
  if (!view || !view->LootPopup() || !QuestsConfig->NewbieReward()) return;
  view->LootPopup()->Show(Localized("NEWBIE_TASKS_SQ_TITLE"), FinalRewardItems(), false);
}

void QuestsUIMediator::OnSpecialConsumeClicked() {
  model::INewbiqQuestData* record = QuestsController->Newbiq();
  QuestsUIView* view = View.Get();
  // The reward is given only while the record is unlooted, so a second tap after a claim stops
  // here.
  if (_mode != kNewbie || !record || record->State() != QuestState::Unlooted || !view) return;
  // The list comes from the config and not from the claim, so it can be shown before the reward is
  // issued.
  if (auto* popup = view->LootPopup())
    popup->Show(Localized("NEWBIE_TASKS_SQ_TITLE_COMPL"), FinalRewardItems(), true);
  model::QuestData* quest = nullptr;
  for (const auto& [key, entry] : QuestsController->Quests())
    if (entry->ConfigId() == kNewbieRecord) quest = entry.get();
  if (QuestsConfig->NewbieReward()) TakeReward(quest, *QuestsConfig->NewbieReward(), false);
}

void QuestsUIMediator::OnLootHint(std::int32_t lootId, config::LootType) {
  // Loot without a positive id has no hint to open.
  if (lootId > 0) LootDescriber->ShowLootHintPopup(lootId, true, false);
}

void QuestsUIMediator::OnBackButtonClicked() {
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
}

}  // namespace orvik::features::quests
