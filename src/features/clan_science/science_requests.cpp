/*
 * Replies flow one way here: a science record lands in _sciences, and the sums in _trees are then
 * rebuilt from it, so RecalculateScience has to run before RecalculateTree. Request decides from a
 * tree's stamp whether to fetch at all, and whether the caller waits for it. Upgrades are paid for
 * when the server answers, while a refresh or a skip is paid for before sending and refunded on
 * failure. Both maps are emptied when the game stops or the player leaves the clan.
 */
#include "features/clan_science/science_requests.h"

#include <algorithm>

#include "config/loot/loot_config.h"
#include "config/science/sciences_config.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/science_events.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"
#include "net/session/split.h"

namespace orvik::features::clan_science {

using config::LootType;
using generic::DateTime;
using generic::Json;
using generic::TimeSpan;
using model::ScienceEvents;
using net::HttpMethod;
using net::RequestTask;

namespace {

using FetchTask = net::HashTask<bool>;

// A POST whose answer has no reader of its own: it is still read as a dictionary, since only such an
// answer reaches the response-key handlers, and the new seed or cooldown comes back under those keys.
std::shared_ptr<FetchTask> KeysOnlyTask(std::string path, Json params) {
  return std::make_shared<FetchTask>(HttpMethod::POST, std::move(path), std::move(params),
                                     std::vector<net::CustomHeader>{},
                                     [](RequestTask&, const Json&) -> std::optional<bool> { return true; });
}

// The price travels as the two parts that SerializeQuad gives, kept in that order.
Json QuadArray(generic::Quad value) {
  const auto parts = generic::SerializeQuad(value);
  return Json(Json::Array{Json(parts[0]), Json(parts[1])});
}

}  // namespace

void ScienceRequests::OnInjected() { Please(true); }

void ScienceRequests::OnDispose() { Please(false); }

// One method both subscribes and unsubscribes, so the two lists of events cannot drift apart. Add
// a new subscription here and OnDispose takes it back as well.
void ScienceRequests::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &ScienceRequests::OnGameStopped);
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(subscribe, this,
                                                                        &ScienceRequests::Clear);
}

// With no stamps left, the next Request sees the minimum date and makes its caller wait for the
// fetch.
void ScienceRequests::Clear() {
  _sciences.clear();
  _trees.clear();
}

// A science that the config does not know is never complete. One that is known but not cached
// counts as 0 points, so before the first fetch it is complete only if its MaxProgress is 0 or
// less.
bool ScienceRequests::IsComplete(std::int32_t scienceId) const {
  auto entry = SciencesConfig->GetEntry(scienceId);
  return entry && GetSciencePoints(scienceId) >= entry->MaxProgress;
}

bool ScienceRequests::IsTreeUnlocked(std::int32_t treeId) const {
  const auto& trees = SciencesConfig->ScienceTrees();
  // The first tree in the config's order needs no unlocking; with no trees configured, id 0 takes
  // that role.
  const std::int32_t first = trees.empty() ? 0 : trees.begin()->first;
  if (treeId == first) return true;
  const std::int32_t unlock = SciencesConfig->GetTreeUnlockScience(treeId);
  // An unlock science of 0 means that none is set, and such a tree stays locked.
  return unlock != 0 && IsComplete(unlock);
}

bool ScienceRequests::IsScienceUnlocked(std::int32_t scienceId) const {
  auto entry = SciencesConfig->GetEntry(scienceId);
  if (!entry) return false;
  // Ids below 1 are empty slots and count as met, and an empty list of requirements unlocks the
  // science at once.
  return std::ranges::all_of(entry->RequiredSciences,
                             [this](std::int32_t id) { return id < 1 || IsComplete(id); });
}

std::int64_t ScienceRequests::GetTreePoints(std::int32_t treeId) const {
  auto found = _trees.find(treeId);
  return found == _trees.end() ? 0 : found->second.points;
}

// The 0 for a missing id does not tell "no progress" from "not fetched yet"; callers get the same
// answer for both.
std::int64_t ScienceRequests::GetSciencePoints(std::int32_t scienceId) const {
  auto found = _sciences.find(scienceId);
  return found == _sciences.end() ? 0 : found->second.points;
}

DateTime ScienceRequests::CalculateTimestamp(std::int32_t treeId) const {
  // This return also keeps the maximum date below from escaping: with no trees the loop would
  // leave it as the answer, and Request would then add seconds to it.
  if (_trees.empty()) return DateTime::MinValue();
  // Tree 0 stands for all trees, and the oldest stamp speaks for them. Stamps 5 and 40 seconds old
  // give 40, and one tree that was never fetched brings the answer down to the minimum date.
  if (treeId == 0) {
    DateTime oldest = DateTime::MaxValue();
    for (const auto& [id, tree] : _trees) oldest = std::min(oldest, tree.ts);
    return oldest;
  }
  auto found = _trees.find(treeId);
  return found == _trees.end() ? DateTime::MinValue() : found->second.ts;
}

generic::Steps ScienceRequests::Request(std::int32_t treeId) {
  const DateTime ts = CalculateTimestamp(treeId);
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  // The minimum date plus a few seconds stays in the calendar; the maximum is never a stamp.
  if (now < ts + TimeSpan::FromSeconds(CashTime)) co_return;
  // The age picks one of three paths. At 5 seconds nothing is sent; at 30 the fetch runs on its
  // own while the caller goes on with the cached values; at 61 the caller's routine waits for the
  // fetch. Ages of exactly 10 and 60 seconds both take the middle path.
  if (now > ts + TimeSpan::FromSeconds(LongCashTime)) {
    co_yield RequestSciencesRoutine(treeId);
    co_return;
  }
  RoutineExecutor->StartRoutine(RequestSciencesRoutine(treeId));
}

generic::Steps ScienceRequests::RequestSciencesRoutine(std::int32_t treeId) {
  Json params = Json::MakeObject();
  if (treeId != 0) params.Set("tree_id", treeId);
  auto task = std::make_shared<FetchTask>(
      HttpMethod::GET, "clans/" + UserProfile->ClanId().value_or("") + "/sciences", std::move(params),
      std::vector<net::CustomHeader>{},
      [this, life = Life(), treeId](RequestTask&, const Json& reply) -> std::optional<bool> {
        const Json* list = model::dict::GetList(reply, "sciences");
        // A reply without the list changes neither points nor stamps, so the data keeps its old
        // age and can be asked for again.
        if (list == nullptr) return std::nullopt;
        // The answer can arrive after this object is gone, so the check has to come before any
        // member is touched.
        if (!life.IsAlive()) return true;
        for (const Json& element : list->AsArray()) RecalculateScience(element);
        if (treeId == 0) {
          // The sums are built only once all the records are in. Each configured tree gets a new
          // stamp, even one for which the reply had no records.
          for (const auto& [id, tree] : SciencesConfig->ScienceTrees()) RecalculateTree(id, true);
        } else {
          RecalculateTree(treeId, true);
        }
        return true;
      });
  net::TreatClanRefusalAsKick(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Queued);
  while (!task->IsDone) co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  // Listeners are told only of a fetch that succeeded while the session is still connected; they
  // receive 0 when all trees were asked for.
  if (task->Success() && OnlineController->Connected())
    ScienceNotifier->Notify<ScienceEvents::TreeUpdated>(treeId);
}

void ScienceRequests::RecalculateScience(const Json& record) {
  if (!record.IsObject()) return;
  const std::int32_t id = model::dict::GetInt(record, "science_id", 0);
  auto entry = SciencesConfig->GetEntry(id);
  // A record without an id reads as 0, and like any id that the config lacks it is dropped rather
  // than cached.
  if (!entry) return;
  std::int64_t points = model::dict::GetLong(record, "science_points", 0);
  // The flag outranks the number: a record with 40 points, marked complete, is stored as 100 when
  // MaxProgress is 100. IsComplete compares points alone and relies on this.
  if (model::dict::GetBool(record, "is_complete", false)) points = entry->MaxProgress;
  _sciences[id] = ScienceData{id, points};
}

// Rebuilds a tree's sum from the cached sciences. The old entry is erased first, so a tree that
// has left the config disappears from the cache. Without withTs the old stamp is carried over: an
// upgrade reads only one science, and the others are no fresher than before. A tree first created
// that way holds the minimum date and is still fetched.
void ScienceRequests::RecalculateTree(std::int32_t treeId, bool withTs) {
  DateTime ts = DateTime::MinValue();
  if (auto found = _trees.find(treeId); found != _trees.end()) {
    ts = found->second.ts;
    _trees.erase(found);
  }
  auto tree = SciencesConfig->GetTree(treeId);
  if (!tree) return;
  std::int64_t points = 0;
  for (std::int32_t science : tree->Sciences()) points += GetSciencePoints(science);
  if (withTs) ts = DateTimeProvider->OnlineSyncTime();
  _trees[treeId] = ScienceTreeData{treeId, points, ts};
}

void ScienceRequests::UpgradeScience(std::int32_t scienceId, LootType type, generic::Quad price,
                                     std::uint8_t tier, std::int64_t points) {
  // This only checks the balance; nothing is taken until the server agrees. An advertisement has
  // no price to check.
  if (type != LootType::Advertisement && !model::loot_helper::Enough(*LootHelper, type, price, -1)) return;
  auto entry = SciencesConfig->GetEntry(scienceId);
  auto tree = entry ? SciencesConfig->FindTree(scienceId) : nullptr;
  if (!entry || !tree) return;
  const std::int32_t treeId = tree->ID;
  Json params = Json::MakeObject();
  const std::int32_t currency = (*LootConfig)[type];
  params.Set("currency", currency);
  // Gold keeps its whole Quad, while any other price is narrowed to 64 bits and has to fit them.
  if (type == LootType::Gold) {
    params.Set("price", QuadArray(price));
  } else {
    params.Set("price", static_cast<std::int64_t>(price));
  }
  params.Set("ads", net::Split::IsAdsSupported() ? 1 : 0);
  params.Set("tier", static_cast<std::int32_t>(tier));
  auto task = std::make_shared<FetchTask>(
      HttpMethod::POST,
      net::RequestPath("clans/{}/sciences/{}/upgrade",
                       {UserProfile->ClanId().value_or(""), std::to_string(scienceId)}),
      std::move(params), std::vector<net::CustomHeader>{},
      [this, life = Life(), scienceId, treeId, type, price, points](
          RequestTask&, const Json& reply) -> std::optional<bool> {
        const Json* science = model::dict::GetObject(reply, "science");
        if (science == nullptr) return std::nullopt;
        if (!life.IsAlive()) return true;
        // The cache takes the server's figure; the points passed by the caller go only into the
        // event.
        RecalculateScience(*science);
        RecalculateTree(treeId, false);
        // The price is taken after the caches are updated and before the event, so listeners find
        // both the new progress and the reduced balance.
        if (type != LootType::Advertisement) LootHelper->Spend(type, price, -1);
        ScienceNotifier->Notify<ScienceEvents::ScienceUpgraded>(scienceId, points);
        return true;
      });
  if (type == LootType::Bottle) task->Sync = net::RequestSync::Mails;
  if (type == LootType::Gold) task->Sync = net::RequestSync::Mobs;
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure(
      this, [this, scienceId, treeId](const model::NetworkingException& error) {
        OnUpgradeFailed(scienceId, treeId, error);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

void ScienceRequests::OnUpgradeFailed(std::int32_t scienceId, std::int32_t treeId,
                                      const model::NetworkingException& error) {
  if (error.StatusCode == 403 || error.StatusCode == 404) {
    // No longer a member: the clan's profile takes him out of the clan.
    net::TellClanRefusal(*NetworkingNotifier, error);
    return;
  }
  if (error.StatusCode != 409) {
    // The price is spent only on the server's answer, so a refusal keeps nothing and play goes on.
    if (net::GoesOnFrom(error)) {
      net::TellRefusal(*NetworkingNotifier, error);
      return;
    }
    if (!net::StoppedWithTheOthers(error)) RequestController->Abort(error, true);
    return;
  }
  // The server has the science complete already: so it is here too, and nothing is spent.
  auto entry = SciencesConfig->GetEntry(scienceId);
  // A record shaped like the server's lets RecalculateScience do the work. If the config has no
  // such science, the record is ignored there.
  Json record = Json::MakeObject();
  record.Set("science_id", scienceId);
  record.Set("is_complete", true);
  record.Set("science_points", entry ? entry->MaxProgress : 0);
  RecalculateScience(record);
  RecalculateTree(treeId, false);
  // The event still goes out so that listeners see the completed science, with 0 because this
  // attempt added no points.
  ScienceNotifier->Notify<ScienceEvents::ScienceUpgraded>(scienceId, 0);
}

void ScienceRequests::RefreshSeed() {
  const std::int32_t cost = SciencesConfig->RefreshCost();
  // Spend both tests and takes the bottles; when it fails, no request is sent.
  if (!LootHelper->Spend(LootType::Bottle, generic::Quad(cost), -1)) return;
  auto task = KeysOnlyTask("clans/" + UserProfile->ClanId().value_or("") + "/sciences/refresh", {});
  task->Sync = net::RequestSync::Mails;
  SendPaidInBottles(task, cost);
}

void ScienceRequests::ResetCooldown(std::int32_t price) {
  if (!LootHelper->Spend(LootType::Bottle, generic::Quad(price), -1)) return;
  Json params = Json::MakeObject();
  // The price comes from the caller and is sent along, unlike the refresh, whose cost is read from
  // the config and not sent.
  params.Set("price", price);
  auto task =
      KeysOnlyTask("clans/" + UserProfile->ClanId().value_or("") + "/sciences/skip", std::move(params));
  task->Sync = net::RequestSync::Mails;
  SendPaidInBottles(task, price);
}

// The refresh and the skip show their bottles spent from the tap, before the server answers. The
// server spends nothing when it refuses them, so neither may the game: the bottles come back. The
// clan's refusal (403, 404) is the news of a kick, which the clan's profile confirms; any other
// refusal is told and play goes on, and a lost connection stops the requests.
void ScienceRequests::SendPaidInBottles(const std::shared_ptr<net::RequestTask>& task, std::int32_t bottles) {
  task->AddErrorHandler(
      RequestTask::ErrorHandler::Closure(this, [this, bottles](const model::NetworkingException& error) {
        // The refund comes before the branches below because each of them may leave the handler. A
        // refresh of 5 bottles refused with 403 first issues 5 bottles and then tells of the
        // clan's refusal. Without a loot config the id is -1 and nothing is issued.
        const std::int32_t bottleId = LootConfig ? (*LootConfig)[LootType::Bottle] : -1;
        if (LootController && bottleId >= 0 && bottles > 0)
          LootController->Issue(config::LootData::Single(bottleId, generic::Quad(bottles)),
                                model::LootIssueSource::Default);
        if (error.StatusCode == 403 || error.StatusCode == 404) {
          net::TellClanRefusal(*NetworkingNotifier, error);
          return;
        }
        if (net::GoesOnFrom(error)) {
          net::TellRefusal(*NetworkingNotifier, error);
          return;
        }
        if (!net::StoppedWithTheOthers(error)) RequestController->Abort(error, true);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

}  // namespace orvik::features::clan_science
