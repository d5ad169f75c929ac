/*
 * Queues requests for realm entities, sends them one after another from a single routine and files
 * the replies in the profile. A request enters through Request, RequestForce or Action, waits in
 * _requests, and RequestRoutine hands it to KindFetch or EntityFetch. A good reply goes through
 * the controller's Restore, which updates the profile first and notifies the mission listeners
 * after, so a handler that calls Search finds the new data. Battle history bypasses the queue:
 * RequestLogs fetches it and keeps it in _logs. A game stop or disposal empties the profile and
 * the queue and stops the routine.
 */
#include "features/realms/realm_entities_controller.h"

#include <algorithm>

#include "features/realms/requests/realm_requests.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/global_events.h"
#include "model/events/missions_events.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::realms {

using config::RealmEntityType;
using model::MissionId;
using model::RealmEntityDataList;

namespace {

// The single kinds a flags value is split into. Restore and Self walk this array, so a kind absent
// here is passed over by both even if ListOf knows it.
constexpr RealmEntityType kKinds[] = {RealmEntityType::ClanMine, RealmEntityType::DarkCastle,
                                      RealmEntityType::Lair};

bool Has(RealmEntityType flags, RealmEntityType kind) {
  return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(kind)) != 0;
}

// An id a request may be made for: a realm entity's, with a server id.
bool Requestable(const MissionId& id) { return !id.IsDefault() && id.IsRealmMission() && !id.IsBroken(); }

}  // namespace

RealmEntityDataList* RealmEntitiesProfile::ListOf(RealmEntityType kind) {
  // std::as_const picks the const overload; without it this would call itself. Casting the const
  // away again is allowed because the object itself is not const here.
  return const_cast<RealmEntityDataList*>(std::as_const(*this).ListOf(kind));
}

const RealmEntityDataList* RealmEntitiesProfile::ListOf(RealmEntityType kind) const {
  switch (kind) {
    case RealmEntityType::ClanMine:
      return &_mines;
    case RealmEntityType::DarkCastle:
      return &_castles;
    case RealmEntityType::Lair:
      return &_lairs;
    default:
      // A combination of flags ends here too, since the cases match single kinds. Callers that
      // take the kind from an id check for null; the loops over kKinds need not.
      return nullptr;
  }
}

// Handles each kind in the flags separately: entities missing from the data move to _irrelevant,
// then the list is refilled with the entries of that kind. Empty data therefore empties those
// lists. A clan mine that is also the player's own appears twice in the returned ids.
std::vector<MissionId> RealmEntitiesProfile::Restore(RealmEntityType type, const RealmEntityDataList& data) {
  std::vector<MissionId> written;
  for (RealmEntityType kind : kKinds) {
    if (!Has(type, kind)) continue;
    RealmEntityDataList& list = *ListOf(kind);
    // Has to run before Clear, which would leave nothing to compare with the data.
    _irrelevant.Insert(list.Except(data));
    list.Clear();
    for (const auto& [id, entity] : data)
      if (id.EntityType == kind) {
        list.Set(id, entity);
        written.push_back(id);
      }
  }
  if (Has(type, RealmEntityType::ClanMine)) {
    // The ids are copied out before the list is cleared and then filter the data. A general list
    // can refresh or drop an own mine, but it does not bring in further ones; RestoreSelfClanMines
    // does that.
    std::vector<MissionId> own;
    for (const auto& [id, entity] : _selfClanMines) own.push_back(id);
    _selfClanMines.Clear();
    for (const auto& [id, entity] : data)
      if (std::ranges::any_of(own, [&](const MissionId& mine) { return mine.Like(id); })) {
        _selfClanMines.Set(id, entity);
        written.push_back(id);
      }
  }
  // A lair that arrives without its private part keeps the one stored earlier.
  for (const auto& [id, entity] : data)
    if (entity->LairPrivate) _lairPrivates.insert_or_assign(id, *entity->LairPrivate);
  return written;
}

// Keeps _selfClanMines and _mines in step. With A and B stored and B and C in the data, A leaves
// _mines for _irrelevant, while B and C end up in both lists. Mines of other clans stay as they
// are.
std::vector<MissionId> RealmEntitiesProfile::RestoreSelfClanMines(const RealmEntityDataList& data) {
  for (const auto& gone : _selfClanMines.Except(data)) {
    _mines.Remove(gone->Id);
    _irrelevant.Set(gone->Id, gone);
  }
  _selfClanMines.Clear();
  std::vector<MissionId> written;
  for (const auto& [id, entity] : data) {
    _selfClanMines.Set(id, entity);
    _mines.Set(id, entity);
    written.push_back(id);
  }
  return written;
}

// Adds or overwrites one entity and leaves the rest of its list alone. Null, or a kind without a
// list, changes nothing.
void RealmEntitiesProfile::Restore(const Entity& entity) {
  if (!entity) return;
  RealmEntityDataList* list = ListOf(entity->Id.EntityType);
  if (list == nullptr) return;
  list->Set(entity->Id, entity);
  // The entity is current again, so its copy among the dropped ones goes.
  _irrelevant.Remove(entity->Id);
  // Search reads this copy of an own mine first, so it has to be renewed along with the one in
  // _mines.
  if (_selfClanMines.Contains(entity->Id)) _selfClanMines.Set(entity->Id, entity);
  if (entity->LairPrivate) _lairPrivates.insert_or_assign(entity->Id, *entity->LairPrivate);
}

RealmEntitiesProfile::Entity RealmEntitiesProfile::Search(const MissionId& id) const {
  if (id.IsDefault()) return nullptr;
  const RealmEntityDataList* list = ListOf(id.EntityType);
  if (list == nullptr) return nullptr;
  // Own mines are tried first, then the list of the kind, and dropped entities last. An id that
  // left its list can still be found that way, but a current entry wins.
  if (id.IsClanMine())
    if (const Entity* own = _selfClanMines.TryGetValue(id)) return *own;
  if (const Entity* found = list->TryGetValue(id)) return *found;
  if (const Entity* old = _irrelevant.TryGetValue(id)) return *old;
  return nullptr;
}

std::vector<RealmEntitiesProfile::Entity> RealmEntitiesProfile::Self(
    RealmEntityType filter, const std::optional<std::string>& clanId) const {
  std::vector<Entity> entities;
  for (RealmEntityType kind : kKinds) {
    if (!Has(filter, kind)) continue;
    for (const auto& [id, entity] : *ListOf(kind)) {
      // Only mines are narrowed to the clan, by a side that carries its id; castles and lairs pass
      // whole. The mines are read from _mines, not from _selfClanMines.
      if (kind == RealmEntityType::ClanMine &&
          !std::ranges::any_of(entity->Sides,
                               [&](const model::RealmSide& side) { return side.ID() == clanId; }))
        continue;
      entities.push_back(entity);
    }
  }
  return entities;
}

// The pointer leads into the map: a later Restore overwrites the value in place, and Clear ends
// its life.
const model::LairPrivateData* RealmEntitiesProfile::Private(const MissionId& id) const {
  auto found = _lairPrivates.find(id);
  return found == _lairPrivates.end() ? nullptr : &found->second;
}

void RealmEntitiesProfile::Clear() {
  _mines.Clear();
  _castles.Clear();
  _lairs.Clear();
  _selfClanMines.Clear();
  _irrelevant.Clear();
  _lairPrivates.clear();
}

void RealmEntitiesController::OnInjected() { Please(true); }

void RealmEntitiesController::OnDispose() {
  Please(false);
  _profile.Clear();
  Stop();
}

void RealmEntitiesController::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &RealmEntitiesController::OnGameStopped);
}

void RealmEntitiesController::OnGameStopped(model::StopArgs) {
  _profile.Clear();
  Stop();
}

void RealmEntitiesController::Stop() {
  _selfClanMinesRequested = false;
  _requests.clear();
  // The entries go; each log keeps the time of its newest siege, so the unseen marker outlives a restart.
  for (auto& [id, log] : _logs) log->Free();
  if (_requestRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_requestRoutine);
  // The handle must go as well, because Enqueue starts a routine only when none is held.
  _requestRoutine.reset();
}

std::vector<RealmEntitiesController::Entity> RealmEntitiesController::SelfEntities(
    RealmEntityType filter) const {
  return _profile.Self(filter, UserProfile ? UserProfile->ClanId() : std::nullopt);
}

void RealmEntitiesController::Enqueue(QueueElement element) {
  _requests.push_back(std::make_shared<QueueElement>(std::move(element)));
  // A running routine picks the new element up by itself, so a second one, whose requests would
  // overlap the first's, is not started.
  if (!_requestRoutine && RoutineExecutor) _requestRoutine = RoutineExecutor->StartRoutine(RequestRoutine());
}

void RealmEntitiesController::Request(RealmEntityType type) {
  // Stamped when the request is queued, not when it is sent or answered.
  if (Has(type, RealmEntityType::Lair) && DateTimeProvider)
    _lairsLastRequest = DateTimeProvider->OnlineSyncTime();
  Enqueue({MissionId::Default(), type, false, false, 0});
}

// Self set to true does two jobs: Urgent lets the element cut the pause short, and KindFetch asks
// for the own clan's mines instead of the general list.
void RealmEntitiesController::RequestForce(RealmEntityType type) {
  if (Has(type, RealmEntityType::Lair) && DateTimeProvider)
    _lairsLastRequest = DateTimeProvider->OnlineSyncTime();
  Enqueue({MissionId::Default(), type, false, true, 0});
}

void RealmEntitiesController::Request(const MissionId& entityId) {
  if (!Requestable(entityId)) return;
  Enqueue({entityId, RealmEntityType::Undefined, false, false, 0});
}

// Takes lairs only. A non-zero action is not expired by fresh data, since Restore expires only
// elements with Callback 0. Action 0 amounts to an urgent refresh of the lair.
void RealmEntitiesController::Action(const MissionId& lairId, std::int32_t action) {
  if (!Requestable(lairId) || !lairId.IsLair()) return;
  Enqueue({lairId, RealmEntityType::Undefined, false, true, action});
}

// A waiting forced refresh or lair request ends the pause between two requests.
bool RealmEntitiesController::Urgent() const {
  // The place in the queue does not matter. With an ordinary request ahead of a forced one the
  // pause ends at once, yet the ordinary one is still sent first.
  return std::ranges::any_of(_requests, [](const std::shared_ptr<QueueElement>& element) {
    return !element->Expired && element->Self &&
           (element->Type != RealmEntityType::Undefined || element->Id.IsLair());
  });
}

generic::Steps RealmEntitiesController::RequestRoutine() {
  while (!_requests.empty()) {
    co_yield generic::NextFrame();
    // The queue may have been emptied during the yielded frame, and front() needs an element.
    if (_requests.empty()) break;
    std::shared_ptr<QueueElement> element = _requests.front();
    _requests.pop_front();
    // An expired element costs a frame but no pause.
    if (element->Expired) continue;
    if (element->Type != RealmEntityType::Undefined) {
      co_yield KindFetch(element->Type, element->Self);
    } else {
      std::shared_ptr<net::HashTask<std::shared_ptr<const model::RealmEntityData>>> task;
      switch (element->Callback) {
        case 0:
          task = RealmRequests->RequestEntity(element->Id);
          break;
        case 1:
          task = RealmRequests->SummonLairBoss(element->Id);
          break;
        case 4:
          task = RealmRequests->DestroyLair(element->Id);
          break;
        case 7:
          task = RealmRequests->BuildPortal(element->Id);
          break;
        case 10:
        case 75:
          task = RealmRequests->UpgradeLair(element->Id, element->Callback);
          break;
        // An action without a case sends nothing, though the pause below still follows.
        default:
          break;
      }
      // The lair actions carry their own error handlers, which report the refusals.
      if (task) co_yield EntityFetch(element->Id, task, element->Callback == 0);
    }
    // The pause runs after the last element too, with the routine still held. An ordinary request
    // queued 2 s into it waits the remaining 3 s instead of starting a new routine at once.
    co_yield generic::Wait::Timeout(static_cast<float>(RequestTimeout), [this] { return Urgent(); });
  }
  _requestRoutine.reset();
}

// Fetches the kinds one after another without the queue's pause between them, so one element can
// lead to three requests.
generic::Steps RealmEntitiesController::KindFetch(RealmEntityType type, bool self) {
  co_yield generic::NextFrame();
  if (Has(type, RealmEntityType::ClanMine)) {
    if (self) {
      const std::optional<std::string> clanId = UserProfile->ClanId();
      // Without a clan there is nothing to ask for. Storing an empty list clears the own mines and
      // still marks them as requested.
      if (!clanId || clanId->find_first_not_of(" \t") == std::string::npos)
        Restore(RealmEntityType::ClanMine, true, RealmEntityDataList());
      else
        co_yield ListFetch(RealmEntityType::ClanMine, true, RealmRequests->RequestSelfClanMines(*clanId));
    } else {
      co_yield ListFetch(RealmEntityType::ClanMine, false, RealmRequests->RequestClanMines());
    }
  }
  if (Has(type, RealmEntityType::DarkCastle))
    co_yield ListFetch(RealmEntityType::DarkCastle, self, RealmRequests->RequestDarkCastles());
  if (Has(type, RealmEntityType::Lair))
    co_yield ListFetch(RealmEntityType::Lair, self, RealmRequests->RequestLairs());
}

generic::Steps RealmEntitiesController::ListFetch(
    RealmEntityType kind, bool self,
    std::shared_ptr<net::HashTask<std::shared_ptr<const RealmEntityDataList>>> task) {
  task->AddErrorHandler(net::RequestTask::ErrorHandler(this, &RealmEntitiesController::Ignore));
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // On a failure or an empty result the stored list stays as it was and no event goes out.
  if (task->Success() && task->Result && *task->Result) Restore(kind, self, **task->Result);
}

generic::Steps RealmEntitiesController::EntityFetch(
    MissionId id, std::shared_ptr<net::HashTask<std::shared_ptr<const model::RealmEntityData>>> task,
    bool quiet) {
  if (quiet) task->AddErrorHandler(net::RequestTask::ErrorHandler(this, &RealmEntitiesController::Ignore));
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // A reply that carries another id is dropped rather than stored.
  if (task->Success() && task->Result && *task->Result && (*task->Result)->Id == id) Restore(*task->Result);
}

// Only single-entity refreshes expire: a request by kind has the default id, which Requestable
// turns down, and an action has a non-zero Callback.
void RealmEntitiesController::Restore(RealmEntityType type, bool self, const RealmEntityDataList& data) {
  // Fresh data makes a waiting request for one of its entities unnecessary.
  for (auto& element : _requests)
    if (element->Callback == 0 && Requestable(element->Id) && data.Contains(element->Id))
      element->Expired = true;
  if (type == RealmEntityType::ClanMine && self) {
    _profile.RestoreSelfClanMines(data);
    _selfClanMinesRequested = true;
  } else {
    _profile.Restore(type, data);
  }
  std::vector<MissionId> ids;
  // Taken from the data rather than from the profile's answer, which can name a clan mine twice.
  for (const auto& [id, entity] : data) ids.push_back(id);
  if (MissionNotifiers) MissionNotifiers->Notify<model::MissionsEvents::MissionsChanged>(ids);
}

void RealmEntitiesController::Restore(const Entity& data) {
  if (!data) return;
  _profile.Restore(data);
  if (MissionNotifiers)
    MissionNotifiers->Notify<model::MissionsEvents::MissionsChanged>(std::vector{data->Id});
}

bool RealmEntitiesController::HasUnwatchedLogs(const MissionId& entityId) const {
  Entity entity = Search(entityId);
  if (!entity || !entity->LastFinishedBattle) return false;
  auto log = _logs.find(entityId);
  // Without a log the first session's time stands in, so battles finished before it do not count
  // as unseen. A battle at exactly the seen time counts as seen.
  const generic::DateTime seen = log != _logs.end() ? log->second->LastBattleTime()
                                 : DateTimeProvider ? DateTimeProvider->FirstSessionTime()
                                                    : generic::DateTime::MinValue();
  return seen < *entity->LastFinishedBattle;
}

generic::Steps RealmEntitiesController::RequestLogs(
    MissionId missionId, bool newLogs, std::function<void(const model::EntityBattleLog*)> result) {
  std::string reference;
  auto stored = _logs.find(missionId);
  // Without newLogs the request refers to the stored log's First record; with it, or with nothing
  // stored, no record is referred to.
  if (!newLogs && stored != _logs.end())
    if (const model::EntityBattleHistoryData* first = stored->second->First()) reference = first->Id;
  auto task = RealmRequests->GetEntityBattleHistory(missionId, LogsRequestCount, reference);
  // The player asked for the history: a refusal is told and the logs keep what they had.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success() || !task->Result || !*task->Result) {
    if (result) result(nullptr);
    co_return;
  }
  // Looked up again because another request for the same entity may have added a log while this
  // one waited.
  stored = _logs.find(missionId);
  if (stored == _logs.end()) {
    stored = _logs.emplace(missionId, *task->Result).first;
  } else {
    std::vector<model::EntityBattleHistoryData> page;
    for (const auto& [time, record] : **task->Result) page.push_back(record);
    stored->second->Merge(page);
  }
  // The log stays owned by _logs; the callback gets a plain pointer, and Stop later frees the
  // entries behind it.
  if (result) result(stored->second.get());
}

}  // namespace orvik::features::realms
