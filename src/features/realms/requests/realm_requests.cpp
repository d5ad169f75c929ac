/*
 * Builds the HTTP tasks of the shared realm, pairing a route and its parameters with a parser that
 * turns the JSON reply into model objects. The path is fixed when the task is built, while the
 * parser runs when the reply comes, so what a parser needs is copied into its lambda. Some parsers
 * also pass on side data before they return, such as a realm record or the lairs' timeline. The
 * lair actions share one builder: success is announced from its parser and failure from a common
 * reporter, which recovers the lair's id from the request path. The injected services must be set
 * before a method is called and outlive its task.
 */
#include "features/realms/requests/realm_requests.h"

#include <algorithm>

#include "config/loot/loot_json.h"
#include "model/events/missions_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"

namespace orvik::features::realms {

using generic::Json;
using model::MissionId;
using net::HashTask;
using net::HttpMethod;
using net::RequestTask;

namespace {

// The lair's id as the path names it, read back from a lair action's path.
MissionId LairOfPath(const std::string& path) {
  // The prefix is searched for rather than expected at the start, so text before it does no harm.
  // For "/royal_hunt/lairs/ab12/upgrade" the rest is "ab12/upgrade" and the cut at the next slash
  // gives "ab12"; with no further slash the whole rest is the id. A path without the prefix gives
  // the default id. LairTask's route must keep this shape, or failures are reported for the wrong
  // lair.
  constexpr std::string_view prefix = "/royal_hunt/lairs/";
  const std::size_t start = path.find(prefix);
  if (start == std::string::npos) return MissionId::Default();
  std::string_view rest = std::string_view(path).substr(start + prefix.size());
  return MissionId::ForRealm(rest.substr(0, rest.find('/')), config::RealmEntityType::Lair, false);
}

// A reply without a "realm" object leaves the stored realm alone. The second argument asks
// RestoreRealm to notify, unlike the session's own restore, which passes false.
void RestoreRealmOf(model::IRealmsController* realms, const Json& reply) {
  if (const Json* realm = reply.Find("realm"); realm && realm->IsObject())
    realms->RestoreRealm(model::RealmInfo::Parse(*realm), true);
}

// The lairs' timeline of the hunt period, which lair replies carry beside the lairs.
void RestoreLairTimelineOf(model::IRealmEntitiesController* entities, const Json& reply) {
  // A reply without "shield" keeps the timeline already known instead of clearing it.
  const Json* shield = reply.Find("shield");
  if (entities && shield) entities->RestoreLairTimeline(model::CastleShieldData::Parse(*shield));
}

}  // namespace

// Read from the profile on each call. A task built before the player changes realm therefore keeps
// the old realm in its path.
std::int32_t NetworkingRealmRequests::CurrentRealmId() const { return UserProfile->RealmId(); }

// Common builder of the entity lists: the routes differ in path and in the key that holds the
// list, and the rest is handled alike. The lambda holds the services' pointers and its own copy of
// the key, not this object or the caller's strings.
std::shared_ptr<HashTask<EntityList>> NetworkingRealmRequests::GetRealmEntities(std::string url,
                                                                                std::string key,
                                                                                Json params) {
  model::IRealmsController* realms = RealmsController;
  model::IRealmEntitiesController* entities = RealmEntitiesController;
  model::IDateTimeProvider* clock = DateTimeProvider;
  return std::make_shared<HashTask<EntityList>>(
      HttpMethod::GET, std::move(url), std::move(params), std::vector<net::CustomHeader>{},
      [realms, entities, clock, key](RequestTask&, const Json& reply) -> std::optional<EntityList> {
        // The realm record is restored before the list is parsed and handed over, so whoever
        // receives the list already finds the realm of the same reply in place.
        RestoreRealmOf(realms, reply);
        // The online time is taken when the reply is parsed, not when the request was built, so a
        // delay in sending or answering does not age it. An empty list holds no lair, so the
        // timeline then stays as it was even if the reply carries "shield".
        auto list = std::make_shared<const model::RealmEntityDataList>(
            model::RealmEntityDataList::Parse(reply[key], clock->OnlineSyncTime()));
        // Only a list that holds lairs speaks for the lairs' timeline.
        if (std::ranges::any_of(*list, [](const auto& entry) { return entry.first.IsLair(); }))
          RestoreLairTimelineOf(entities, reply);
        // The list is shared as const: its receivers hold the same object and can't change it for
        // one another.
        return list;
      });
}

std::shared_ptr<HashTask<EntityList>> NetworkingRealmRequests::RequestRealmEntities() {
  return GetRealmEntities(net::RequestPath("/realms/{}/entities", {std::to_string(CurrentRealmId())}),
                          "entities", Json());
}

// The clan mines have a route of their own but come under the same "entities" key as the realm's
// full list.
std::shared_ptr<HashTask<EntityList>> NetworkingRealmRequests::RequestClanMines() {
  return GetRealmEntities(net::RequestPath("/realms/{}/clan_mines", {std::to_string(CurrentRealmId())}),
                          "entities", Json());
}

std::shared_ptr<HashTask<EntityList>> NetworkingRealmRequests::RequestSelfClanMines(
    const std::string& clanId) {
  // This list comes under "mines", not "entities"; with the wrong key the parser would look for a
  // list that is not there. The refusal handling takes both services by reference, so it is added
  // only when both are present.
  auto task = GetRealmEntities(net::RequestPath("clans/{}/mines", {clanId}), "mines", Json());
  // The clan's own mines refuse a member his clan has sent away, or answer that the clan is gone.
  if (RequestController && NetworkingNotifier)
    net::TreatClanRefusalAsKick(*task, *RequestController, *NetworkingNotifier);
  return task;
}

std::shared_ptr<HashTask<EntityList>> NetworkingRealmRequests::RequestDarkCastles() {
  return GetRealmEntities(net::RequestPath("/realms/{}/dark_castles", {std::to_string(CurrentRealmId())}),
                          "entities", Json());
}

// The path names no realm, unlike the realm's other lists, so the result does not depend on
// CurrentRealmId.
std::shared_ptr<HashTask<EntityList>> NetworkingRealmRequests::RequestLairs() {
  return GetRealmEntities("/royal_hunt/lairs", "lairs", Json());
}

std::shared_ptr<HashTask<EntityPtr>> NetworkingRealmRequests::RequestEntity(const MissionId& entityId) {
  // One flag picks both the route and, in the parser, the reply's key ("lair" or "entity"), so the
  // two can't drift apart. The realm id goes into the path only for entities that are not lairs.
  const bool lair = entityId.EntityType == config::RealmEntityType::Lair;
  std::string path =
      lair ? net::RequestPath("/royal_hunt/lairs/{}", {entityId.Guid()})
           : net::RequestPath("/realms/{}/entities/{}", {std::to_string(CurrentRealmId()), entityId.Guid()});
  model::IRealmsController* realms = RealmsController;
  model::IRealmEntitiesController* entities = RealmEntitiesController;
  model::IDateTimeProvider* clock = DateTimeProvider;
  // Worked out here because entityId is a reference that may be gone by the time the reply is
  // parsed.
  const bool lairTimeline = entityId.IsLair();
  return std::make_shared<HashTask<EntityPtr>>(
      HttpMethod::GET, std::move(path), Json(), std::vector<net::CustomHeader>{},
      [realms, entities, clock, lair, lairTimeline](RequestTask&,
                                                    const Json& reply) -> std::optional<EntityPtr> {
        RestoreRealmOf(realms, reply);
        if (lairTimeline) RestoreLairTimelineOf(entities, reply);
        auto entity = model::RealmEntityData::Parse(reply[lair ? "lair" : "entity"], clock->OnlineSyncTime());
        // An entity that can't be parsed gives no result at all. SendParty differs: there it is a
        // result holding a null pointer.
        if (!entity) return std::nullopt;
        return std::make_shared<const model::RealmEntityData>(std::move(*entity));
      });
}

std::shared_ptr<HashTask<RealmBattleResult>> NetworkingRealmRequests::RequestRealmBattle(
    const std::string& battleId, bool snapshot, std::int64_t fromStep, bool actions, std::int64_t toStep) {
  // Parameters at their defaults are left out. With snapshot false, fromStep 0, actions false and
  // toStep 0 the request carries "step" 0 and "actions" "false"; a fromStep of -1 would drop
  // "step" as well. Zero is a real first step but means no upper bound, hence the different
  // comparisons.
  Json params = Json::MakeObject();
  if (snapshot) params.Set("snapshot", "true");
  if (fromStep >= 0) params.Set("step", fromStep);
  if (toStep > 0) params.Set("stepf", toStep);
  if (!actions) params.Set("actions", "false");
  return std::make_shared<HashTask<RealmBattleResult>>(
      HttpMethod::GET, net::RequestPath("/clan_wars/battles/{}/logs", {battleId}), std::move(params),
      std::vector<net::CustomHeader>{},
      [battleId](RequestTask&, const Json& reply) -> std::optional<RealmBattleResult> {
        // The state comes first because its GuidId is needed to parse the steps; without a state
        // there is no result.
        std::optional<model::BattleState> state = model::BattleState::Parse(battleId, reply["battle"]);
        if (!state) return std::nullopt;
        // The state is copied, not moved, since its GuidId is still read below.
        RealmBattleResult result{*state, {}};
        // The reply's top level is itself read as a step, and the "alogs" elements follow in their
        // order. Those that don't parse are skipped: a good own step and three elements with one
        // broken give three steps. If the own step fails, the first entry comes from "alogs", so
        // callers can't take the first entry for the reply's own.
        if (auto own = model::BattleStep::Parse(state->GuidId, reply))
          result.Steps.push_back(std::move(*own));
        if (const Json* more = reply.Find("alogs"); more && more->IsArray())
          for (const Json& element : more->AsArray())
            if (auto step = model::BattleStep::Parse(state->GuidId, element))
              result.Steps.push_back(std::move(*step));
        return result;
      });
}

std::shared_ptr<HashTask<std::vector<model::RealmInfo>>> NetworkingRealmRequests::GetRealms() {
  Json params = Json::MakeObject();
  params.Set("mode", 1);
  return std::make_shared<HashTask<std::vector<model::RealmInfo>>>(
      HttpMethod::GET, "/realms", std::move(params), std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::vector<model::RealmInfo>> {
        // No "realms" array means no result, while an empty array is a valid empty list. Entries
        // that are not objects or don't parse are dropped without failing the rest. The realms are
        // returned without being stored here.
        const Json* list = reply.Find("realms");
        if (!list || !list->IsArray()) return std::nullopt;
        std::vector<model::RealmInfo> realms;
        for (const Json& item : list->AsArray())
          if (item.IsObject())
            if (auto realm = model::RealmInfo::Parse(item)) realms.push_back(std::move(*realm));
        return realms;
      });
}

std::shared_ptr<HashTask<std::shared_ptr<model::EntityBattleLog>>>
NetworkingRealmRequests::GetEntityBattleHistory(const MissionId& missionId, std::int32_t count,
                                                const std::string& referenceId) {
  Json params = Json::MakeObject();
  // The count is sent negated, so 20 becomes -20, which asks for the entries before the reference.
  // Widening to 64 bits before the minus keeps the smallest 32-bit value from overflowing. Zero
  // leaves the parameter out.
  if (count != 0) params.Set("count", -static_cast<std::int64_t>(count));
  // An empty or blank reference is left out, which asks for the newest sieges. Any other is sent
  // as given, with no trimming.
  if (referenceId.find_first_not_of(" \t\r\n") != std::string::npos) params.Set("ref_siege_id", referenceId);
  return std::make_shared<HashTask<std::shared_ptr<model::EntityBattleLog>>>(
      HttpMethod::GET,
      net::RequestPath("/realms/{}/entities/{}/sieges", {std::to_string(CurrentRealmId()), missionId.Guid()}),
      std::move(params), std::vector<net::CustomHeader>{},
      [missionId](RequestTask&, const Json& reply) -> std::optional<std::shared_ptr<model::EntityBattleLog>> {
        return std::make_shared<model::EntityBattleLog>(
            model::EntityBattleLog::Parse(missionId, reply["sieges"]));
      });
}

// The chronicle is asked for the whole current realm. The castle's id is not sent; it goes to the
// parser along with the realm's events.
std::shared_ptr<HashTask<std::shared_ptr<model::CastleHistoryLog>>> NetworkingRealmRequests::GetCastleHistory(
    const MissionId& missionId, std::int32_t count, std::int32_t referenceId) {
  Json params = Json::MakeObject();
  if (count != 0) params.Set("count", -static_cast<std::int64_t>(count));
  // The reference is a number here, so zero stands for none, where the siege history uses a blank
  // string.
  if (referenceId != 0) params.Set("ref_event_id", referenceId);
  return std::make_shared<HashTask<std::shared_ptr<model::CastleHistoryLog>>>(
      HttpMethod::GET, net::RequestPath("/realms/{}/chronicle_events", {std::to_string(CurrentRealmId())}),
      std::move(params), std::vector<net::CustomHeader>{},
      [missionId](RequestTask&,
                  const Json& reply) -> std::optional<std::shared_ptr<model::CastleHistoryLog>> {
        return std::make_shared<model::CastleHistoryLog>(
            model::CastleHistoryLog::Parse(missionId, reply["chronicle_events"]));
      });
}

std::shared_ptr<HashTask<model::RealmInfo>> NetworkingRealmRequests::ActivateShield(bool updateData) {
  model::IRealmsController* realms = RealmsController;
  return std::make_shared<HashTask<model::RealmInfo>>(
      HttpMethod::PUT, net::RequestPath("/realms/{}/shield", {std::to_string(CurrentRealmId())}), Json(),
      std::vector<net::CustomHeader>{},
      [realms, updateData](RequestTask&, const Json& reply) -> std::optional<model::RealmInfo> {
        // The reply itself is the realm record, not an object under "realm", so RestoreRealmOf
        // does not fit here.
        std::optional<model::RealmInfo> realm = model::RealmInfo::Parse(reply);
        // The record is stored only when it parsed, so a bad reply can't replace the current
        // realm. With updateData false the caller gets the record and the stored realm stays
        // unchanged.
        if (realm && updateData) realms->RestoreRealm(realm, true);
        return realm;
      });
}

// Common builder of the four lair actions. The verb ends the path after the lair's id, and the
// action chooses both the success event and the failure handler, so verb and action must be passed
// as a matching pair.
std::shared_ptr<HashTask<EntityPtr>> NetworkingRealmRequests::LairTask(const MissionId& lairId,
                                                                       LairAction action, const char* verb,
                                                                       Json params) {
  framework::INotifier<model::IMissionEvent>* notifier = MissionNotifiers;
  model::IRealmEntitiesController* entities = RealmEntitiesController;
  model::IDateTimeProvider* clock = DateTimeProvider;
  auto task = std::make_shared<HashTask<EntityPtr>>(
      HttpMethod::POST, net::RequestPath(std::string("/royal_hunt/lairs/{}/") + verb, {lairId.Guid()}),
      std::move(params), std::vector<net::CustomHeader>{},
      [notifier, entities, clock, lairId, action](RequestTask&,
                                                  const Json& reply) -> std::optional<EntityPtr> {
        // The timeline is restored before the event goes out, so a listener that reads it on the
        // event finds this reply's data.
        RestoreLairTimelineOf(entities, reply);
        auto lair = model::RealmEntityData::Parse(reply["lair"], clock->OnlineSyncTime());
        // Success is announced for a reply that reaches this point even when its lair doesn't
        // parse; only the task's result is then missing. Upgrade and portal send the same event,
        // so listeners can't tell them apart by it.
        switch (action) {
          case LairAction::Upgrade:
          case LairAction::Portal:
            notifier->Notify<model::MissionsEvents::LairUpgradeResult>(lairId, true);
            break;
          case LairAction::Destroy:
            // This event carries a status code instead of a flag: 200 here, 403 or 409 from
            // ReportLair.
            notifier->Notify<model::MissionsEvents::LairDestroyResult>(lairId, 200);
            break;
          case LairAction::Summon:
            notifier->Notify<model::MissionsEvents::LairSummonResult>(lairId, true);
            break;
        }
        if (!lair) return std::nullopt;
        return std::make_shared<const model::RealmEntityData>(std::move(*lair));
      });
  // The handler receives just the task, so the action is carried by the choice of method. A new
  // action needs a case here, in the parser's switch and in ReportLair.
  switch (action) {
    case LairAction::Upgrade:
      task->AddCustomErrorHandler(RequestTask::TaskHandler(this, &NetworkingRealmRequests::OnUpgradeFailed));
      break;
    case LairAction::Portal:
      task->AddCustomErrorHandler(RequestTask::TaskHandler(this, &NetworkingRealmRequests::OnPortalFailed));
      break;
    case LairAction::Destroy:
      task->AddCustomErrorHandler(RequestTask::TaskHandler(this, &NetworkingRealmRequests::OnDestroyFailed));
      break;
    case LairAction::Summon:
      task->AddCustomErrorHandler(RequestTask::TaskHandler(this, &NetworkingRealmRequests::OnSummonFailed));
      break;
  }
  return task;
}

std::shared_ptr<HashTask<EntityPtr>> NetworkingRealmRequests::UpgradeLair(const MissionId& lairId,
                                                                          std::int32_t currency) {
  Json params = Json::MakeObject();
  params.Set("currency", currency);
  auto task = LairTask(lairId, LairAction::Upgrade, "upgrade", std::move(params));
  // The upgrade and the portal ask for the mails' sync; destroying a lair and summoning its boss
  // leave the task's default.
  task->Sync = net::RequestSync::Mails;
  return task;
}

std::shared_ptr<HashTask<EntityPtr>> NetworkingRealmRequests::BuildPortal(const MissionId& lairId) {
  auto task = LairTask(lairId, LairAction::Portal, "build_portal", Json());
  task->Sync = net::RequestSync::Mails;
  return task;
}

std::shared_ptr<HashTask<EntityPtr>> NetworkingRealmRequests::DestroyLair(const MissionId& lairId) {
  return LairTask(lairId, LairAction::Destroy, "ruin", Json());
}

std::shared_ptr<HashTask<EntityPtr>> NetworkingRealmRequests::SummonLairBoss(const MissionId& lairId) {
  return LairTask(lairId, LairAction::Summon, "summon_boss", Json());
}

std::shared_ptr<HashTask<std::vector<model::LairUpgradeData>>> NetworkingRealmRequests::RequestUpgradeHistory(
    const MissionId& lairId) {
  auto task = std::make_shared<HashTask<std::vector<model::LairUpgradeData>>>(
      HttpMethod::GET, net::RequestPath("/royal_hunt/lairs/{}/upgrade_logs", {lairId.Guid()}), Json(),
      std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::vector<model::LairUpgradeData>> {
        // A reply without "upgrade_logs" gives no result, which keeps it apart from a lair whose
        // list is empty.
        const Json* logs = reply.Find("upgrade_logs");
        if (!logs) return std::nullopt;
        return model::ParseLairUpgrades(*logs);
      });
  // Only the lair's clan reads its timeline: a refusal (403) to a member of that clan is the news that
  // he was sent away. A lair that is gone (404) and every other failure stop the requests as before.
  net::IRequestController* controller = RequestController;
  framework::INotifier<model::INetworkingEvent>* notifier = NetworkingNotifier;
  // The closure dereferences both pointers, so it is added only when both are set.
  if (controller && notifier) {
    task->AddErrorHandler(RequestTask::ErrorHandler::Closure(
        this, [controller, notifier](const model::NetworkingException& error) {
          // The return keeps a refusal from reaching Abort, so being sent away from the clan does
          // not count as a general failure.
          if (error.StatusCode == 403) {
            net::TellClanRefusal(*notifier, error);
            return;
          }
          controller->Abort(error, true);
        }));
  }
  return task;
}

// The realm is the caller's, not the profile's current one, so a party can be addressed to an
// entity of a given realm whatever the profile says by then. The party routes below work the same
// way.
std::shared_ptr<HashTask<EntityPtr>> NetworkingRealmRequests::SendParty(const MissionId& entityId,
                                                                        std::int32_t realmId,
                                                                        const std::string& data) {
  model::IDateTimeProvider* clock = DateTimeProvider;
  Json params = Json::MakeObject();
  params.Set("data", data);
  params.Set("mode", static_cast<std::int64_t>(1));
  return std::make_shared<HashTask<EntityPtr>>(
      HttpMethod::POST,
      net::RequestPath("/realms/{}/entities/{}/parties", {std::to_string(realmId), entityId.Guid()}),
      std::move(params), std::vector<net::CustomHeader>{},
      [clock](RequestTask&, const Json& reply) -> std::optional<EntityPtr> {
        const Json* entity = reply.Find("entity");
        // A missing or unreadable entity still counts as success, since the party was accepted:
        // the result is present but its pointer is null. Callers must test the pointer before
        // using it.
        if (!entity || !entity->IsObject()) return EntityPtr();
        auto parsed = model::RealmEntityData::Parse(*entity, clock->OnlineSyncTime());
        return parsed ? std::make_shared<const model::RealmEntityData>(std::move(*parsed)) : EntityPtr();
      });
}

std::shared_ptr<HashTask<model::RealmPartyDataCollection>> NetworkingRealmRequests::RequestParties(
    const MissionId& entityId, std::int32_t realmId) {
  return std::make_shared<HashTask<model::RealmPartyDataCollection>>(
      HttpMethod::GET,
      net::RequestPath("/realms/{}/entities/{}/parties", {std::to_string(realmId), entityId.Guid()}), Json(),
      std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<model::RealmPartyDataCollection> {
        // The parser takes the whole reply, not one key of it, because the collection reads both
        // sides from it.
        return model::RealmPartyDataCollection::Parse(reply);
      });
}

std::shared_ptr<HashTask<std::vector<config::LootData>>> NetworkingRealmRequests::RecallParty(
    const MissionId& entityId, std::int32_t realmId, const std::string& partyId) {
  auto task = std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::DELETE,
      net::RequestPath("/realms/{}/entities/{}/parties/{}",
                       {std::to_string(realmId), entityId.Guid(), partyId}),
      Json(), std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::vector<config::LootData>> {
        const Json* loot = reply.Find("loot");
        // A party may bring nothing home, so missing loot, or loot that doesn't parse, gives an
        // empty list and not a failed recall.
        if (!loot || !loot->IsObject()) return std::vector<config::LootData>();
        return config::loot_json::ParseObjDict(*loot, true).value_or(std::vector<config::LootData>());
      });
  // A recall asks for the heroes' sync, while SendParty leaves the task's default.
  task->Sync = net::RequestSync::Heroes;
  return task;
}

// These four adapters have the signature the task's handler needs and add the action that the task
// itself does not carry.
void NetworkingRealmRequests::OnUpgradeFailed(RequestTask& task) { ReportLair(task, LairAction::Upgrade); }
void NetworkingRealmRequests::OnPortalFailed(RequestTask& task) { ReportLair(task, LairAction::Portal); }
void NetworkingRealmRequests::OnDestroyFailed(RequestTask& task) { ReportLair(task, LairAction::Destroy); }
void NetworkingRealmRequests::OnSummonFailed(RequestTask& task) { ReportLair(task, LairAction::Summon); }

// The refusals each lair action reports to its screen; any other failure stops the game. Only the
// lair's clan acts on it, so a refusal (403) may be the news that the player was sent away from it,
// which the clan's profile is asked to confirm while the screen shows the refusal.
void NetworkingRealmRequests::ReportLair(RequestTask& task, LairAction action) {
  if (!task.Exception) return;
  const std::int32_t status = task.Exception->StatusCode;
  // The handler is given no lair id, so it is read back from the path that LairTask built.
  const MissionId lair = LairOfPath(task.ShortUrl);
  // A conflict (409) is an expected answer for an upgrade or a destruction only. A 409 on an
  // upgrade sends the upgrade event with false, while a 409 on a portal or a summon falls through
  // to Abort.
  const bool conflictReported = action == LairAction::Upgrade || action == LairAction::Destroy;
  // The clan refusal is told before the screen's event and does not replace it: a 403 does both, a
  // 409 only the latter.
  if (status == 403 && NetworkingNotifier) net::TellClanRefusal(*NetworkingNotifier, *task.Exception);
  if (status == 403 || (status == 409 && conflictReported)) {
    switch (action) {
      case LairAction::Upgrade:
      case LairAction::Portal:
        MissionNotifiers->Notify<model::MissionsEvents::LairUpgradeResult>(lair, false);
        break;
      case LairAction::Destroy:
        // The status is passed on so that the screen can tell a refusal (403) from a conflict
        // (409).
        MissionNotifiers->Notify<model::MissionsEvents::LairDestroyResult>(lair, status);
        break;
      case LairAction::Summon:
        MissionNotifiers->Notify<model::MissionsEvents::LairSummonResult>(lair, false);
        break;
    }
    return;
  }
  // Reached by failures that no lair screen expects, for example a 500 on any of the actions.
  RequestController->Abort(*task.Exception, true);
}

}  // namespace orvik::features::realms
