/*
 * Keeps the quest records in step with two sources: server lists, merged by Update, and game
 * events, counted by IncreaseProgress. Counting moves the matching quests first, then the quests
 * and the newbie record that depend on how many others are done, and gathers progress of the local
 * kinds in _localChanges. The first such change starts a delayed routine that sends the batch, and
 * a sync with the Quests flag can send it sooner. _everyday and _newbiq are raw pointers into
 * _quests, so they must be renewed or cleared whenever records are removed.
 */
#include "features/quests/quests_controller.h"

#include <algorithm>
#include <limits>

#include "config/constants/global_config.h"
#include "config/enumerations/enum_rules.h"
#include "config/enumerations/enumerations.h"
#include "config/quests/quests_config.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/global_events.h"
#include "model/events/quest_events.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::quests {

using config::QuestGroup;
using config::QuestType;
using model::QuestData;
using model::QuestEvents;
using model::QuestState;

namespace {

// A server record as a record of our own, keeping its kind.
std::shared_ptr<QuestData> Own(const QuestData& incoming) {
  // The copy has to go through the derived type: copied as a plain QuestData the record would be
  // sliced, and the casts in Update rely on its kind being kept.
  if (const auto* daily = dynamic_cast<const model::EverydayQuestData*>(&incoming))
    return std::make_shared<model::EverydayQuestData>(*daily);
  if (const auto* newbie = dynamic_cast<const model::NewbiqQuestData*>(&incoming))
    return std::make_shared<model::NewbiqQuestData>(*newbie);
  return std::make_shared<QuestData>(incoming);
}

// Kinds whose IntParam1 names one target, such as a hero or a cave. Their progress counts only
// when the event's arg equals it; for other kinds arg is ignored.
bool HasQualifier(QuestType type) {
  return type == QuestType::UseClickerSkill || type == QuestType::UpgradeHero ||
         type == QuestType::TakeHero || type == QuestType::ActivateHero || type == QuestType::CompleteCave;
}

// Unlooted counts as done too: the goal is reached and only the reward is still to be claimed.
bool Done(QuestState state) { return state == QuestState::Finalized || state == QuestState::Unlooted; }

}  // namespace

void QuestsController::OnInjected() {
  Please(true);
  if (!RequestController) return;
  RequestController->RegisterCallback("quests", [this](const net::RequestCallbackData& data) {
    const generic::Json& list = data.json["quests"];
    if (!list.IsArray()) return;
    std::map<std::string, std::shared_ptr<const QuestData>> incoming;
    // Should two records share an id, emplace keeps the first.
    for (auto& [id, quest] : QuestData::ParseList(list)) incoming.emplace(id, quest);
    Update(incoming, "");
  });
  RequestController->RegisterSync(net::RequestSync::Quests,
                                  [this](net::RequestSync sync) { UpdateQuests(sync); });
}

void QuestsController::OnDispose() { Please(false); }

void QuestsController::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &QuestsController::OnGameStopped);
  if (QuestsNotifier) {
    QuestsNotifier->Please<QuestEvents::UpdateData>(subscribe, this, &QuestsController::OnUpdateData);
    QuestsNotifier->Please<QuestEvents::IncreaseProgress>(subscribe, this,
                                                          &QuestsController::IncreaseProgress);
  }
}

void QuestsController::OnGameStopped(model::StopArgs) {
  // The routine is stopped before the records go, so a waiting flush does not wake up into the
  // next game. The two raw pointers are cleared because their targets die with _quests.
  generic::RoutineExtensions::Stop(*RoutineExecutor, _flushRoutine);
  _localChanges.Clear();
  _quests.clear();
  _everyday = nullptr;
  _newbiq = nullptr;
}

void QuestsController::Update(const std::map<std::string, std::shared_ptr<const QuestData>>& data,
                              const std::string&) {
  // The data is taken as the full list, not as a delta: records whose id is missing are dropped,
  // and an empty map removes them all.
  bool changed = std::erase_if(_quests, [&](const auto& entry) { return !data.contains(entry.first); }) > 0;
  for (const auto& [id, incoming] : data) {
    if (!incoming) continue;
    auto kept = _quests.find(id);
    if (kept != _quests.end()) {
      // Restore stands left of the || so that it runs even when changed is already true. The
      // existing object is updated in place, which keeps pointers to it valid.
      changed = kept->second->Restore(*incoming, QuestsConfig->Map(incoming->ConfigId())) || changed;
    } else {
      _quests.emplace(id, Own(*incoming));
      changed = true;
    }
  }
  // Looked up anew, since the erase above may have destroyed the records these pointed to. Among
  // several records with the same config id, the first in map order that casts successfully is
  // taken.
  _everyday = nullptr;
  _newbiq = nullptr;
  for (const auto& [id, quest] : _quests) {
    if (quest->ConfigId() == QuestData::EverydayConfigId && !_everyday) {
      _everyday = dynamic_cast<model::IEverydayQuestData*>(quest.get());
    } else if (quest->ConfigId() == QuestData::NewbiqConfigId && !_newbiq) {
      _newbiq = dynamic_cast<model::INewbiqQuestData*>(quest.get());
    }
  }
  if (changed) QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
}

void QuestsController::IncreaseProgress(QuestType type, std::int32_t delta, std::int32_t arg) {
  // Zero and negative steps are ignored, so an event cannot take progress back.
  if (delta < 1) return;
  std::vector<QuestData*> affected;
  for (const auto& [id, quest] : _quests)
    if (QuestsConfig->Map(quest->ConfigId()) == type) affected.push_back(quest.get());
  if (affected.empty()) return;
  bool changed = ChangeProgress(affected, delta, false, arg);
  // The order matters: the quests that count finished dailies must see those finished just above,
  // and the newbie count comes last to include whatever both steps completed. Each call stands
  // left of the || so that it is not skipped.
  changed = RefreshCompleteDailies() || changed;
  changed = RefreshNewbie() || changed;
  if (changed) QuestsNotifier->Notify<QuestEvents::QuestsChanged>();
  // Only the first change starts the routine. Later ones join the waiting batch instead of
  // restarting the delay, so steady tapping cannot put the sending off forever.
  if (!_localChanges.empty() && !_flushRoutine)
    _flushRoutine = RoutineExecutor->StartRoutine(UpdateRoutine());
}

bool QuestsController::ChangeProgress(const std::vector<QuestData*>& records, std::int32_t value, bool set,
                                      std::int32_t arg) {
  bool changed = false;
  for (QuestData* quest : records) {
    auto row = QuestsConfig->Get(quest->ConfigId());
    // Leaving out finished records also guarantees old < row->Progress below, which the clamp
    // needs for valid bounds.
    if (!row || quest->Progress() >= row->Progress) continue;
    if (HasQualifier(row->Type) && arg != row->IntParam1) continue;
    const std::int64_t old = quest->Progress();
    // With progress 3 and goal 5, adding 4 gives 5, setting 9 gives 5 and setting 2 leaves 3, so
    // `set` never lowers progress. The 64-bit sum keeps old + value from overflowing.
    std::int64_t next = set ? std::clamp<std::int64_t>(value, old, row->Progress)
                            : std::min<std::int64_t>(old + value, row->Progress);
    next = std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    if (next == old) continue;
    quest->CurrentProgress = static_cast<std::int32_t>(next);
    changed = true;
    // Stores the new total, not the step, so several changes within one delay leave a single
    // up-to-date value for the quest.
    if (config::QuestRules::IsLocal(row->Type)) _localChanges.Set(quest->ConfigId(), quest->CurrentProgress);
    // A quest with loot waits as Unlooted for its claim; one without has nothing to claim and is
    // Finalized at once.
    if (quest->CurrentProgress == row->Progress)
      quest->CurrentState = row->Loot ? QuestState::Unlooted : QuestState::Finalized;
  }
  return changed;
}

bool QuestsController::RefreshCompleteDailies() {
  std::vector<QuestData*> completers;
  std::int32_t done = 0;
  for (const auto& [id, quest] : _quests) {
    auto row = QuestsConfig->Get(quest->ConfigId());
    if (!row) continue;
    if (row->Type == QuestType::CompleteDailies) completers.push_back(quest.get());
    if (Done(quest->State()) && config::QuestRules::IsDaily(row->Group)) ++done;
  }
  if (done <= 0 || completers.empty()) return false;
  std::vector<QuestData*> behind;
  for (QuestData* quest : completers)
    if (done > quest->Progress()) behind.push_back(quest);
  // The count is absolute, hence set and not added: with 4 dailies done, a quest at 2 moves to 4,
  // and a repeat with the same count changes nothing.
  return ChangeProgress(behind, done, true, 0);
}

bool QuestsController::RefreshNewbie() {
  if (!_newbiq) return false;
  auto row = QuestsConfig->Get(_newbiq->ConfigId());
  if (!row || _newbiq->Progress() >= row->Progress) return false;
  std::int32_t count = 0;
  for (const auto& quest : model::QuestsControllerExtensions::NewbieQuests(_quests, *QuestsConfig))
    if (Done(quest->State())) ++count;
  if (count <= 0) return false;
  // Capped at the goal, so 12 finished quests against a goal of 10 count as 10 and the equality
  // test below still holds.
  count = std::min(count, row->Progress);
  bool changed = false;
  if (count > _newbiq->Progress()) {
    _newbiq->UpdateLocal(count);
    changed = true;
  }
  if (count == row->Progress) {
    // _newbiq was itself cast from a QuestData in _quests, so casting back reaches the same
    // record. Its reward is looked up through NewbieReward, not through the row's Loot.
    auto* record = dynamic_cast<QuestData*>(_newbiq);
    record->CurrentState = QuestsConfig->NewbieReward() ? QuestState::Unlooted : QuestState::Finalized;
  }
  return changed;
}

generic::Steps QuestsController::UpdateRoutine() {
  co_yield generic::Wait::Seconds(FlushDelaySeconds);
  // The handle is dropped before sending so that progress counted from here on can start a new
  // delay.
  _flushRoutine.reset();
  UpdateQuests(net::RequestSync::Quests);
}

void QuestsController::UpdateQuests(net::RequestSync sync) {
  if (!net::SharesBit(sync, net::RequestSync::Quests) || _localChanges.empty()) return;
  std::vector<std::int32_t> stale;
  // A server list may have removed quests during the delay; their changes are dropped. The ids are
  // gathered first because erasing inside the loop would disturb the iteration.
  for (const auto& [configId, progress] : _localChanges) {
    const bool listed = std::any_of(_quests.begin(), _quests.end(),
                                    [&](const auto& entry) { return entry.second->ConfigId() == configId; });
    if (!listed) stale.push_back(configId);
  }
  for (std::int32_t configId : stale) _localChanges.Erase(configId);
  if (_localChanges.empty()) return;
  // The batch is moved out before the request starts, so progress counted meanwhile lands in an
  // emptied map and goes with the next batch.
  auto changes = std::move(_localChanges);
  _localChanges.Clear();
  // A refused report is told and not sent again: the server keeps its own count, and a claim that
  // the game's count alone would reach is refused and taken back in its turn.
  auto task = net::quest_requests::UpdateQuests(changes);
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
}

std::int32_t QuestsController::EverydayScores() const {
  if (!_everyday) return 0;
  std::int32_t total = 0;
  // Unfinished quests count as well: any progress above 0 is passed to CalculateScores, whatever
  // the quest's group or state.
  for (const auto& [id, quest] : _quests)
    if (quest->Progress() > 0) total += QuestsConfig->CalculateScores(quest->ConfigId(), quest->Progress());
  return total;
}

bool QuestsController::CanSeeNewbieTasks() const {
  if (_quests.empty() || !GlobalConfig->NewbieTasksEnabled() || !_newbiq) return false;
  const auto newbie = model::QuestsControllerExtensions::NewbieQuests(_quests, *QuestsConfig);
  if (newbie.empty()) return false;
  std::size_t finalized = 0;
  for (const auto& quest : newbie)
    if (quest->State() == QuestState::Finalized) ++finalized;
  std::size_t rows = 0;
  for (const auto& row : QuestsConfig->GetAll())
    if (row->Group == QuestGroup::Newbie) ++rows;
  // Finalized records are measured against the config rows, not the records present: with 10 rows
  // and 8 finalized records the tasks stay visible. After the last one they remain until the
  // newbie record itself is Finalized, for instance while its reward is unclaimed.
  return finalized < rows || _newbiq->State() != QuestState::Finalized;
}

}  // namespace orvik::features::quests
