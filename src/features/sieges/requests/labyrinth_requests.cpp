/*
 * Turns labyrinth calls into unsent tasks whose parsers update the shared state when the reply
 * arrives. Run calls go through RunTask and ParseRun to "profile/labyrinth", while siege calls use
 * the base class's area and its list of active sieges. Attacks left are kept twice, as a local
 * prediction and as the server's record, and RefillData picks between them. Replies merge the
 * refill first where they carry one, and siege replies also refresh the boss inside the current
 * run.
 */
#include "features/sieges/requests/labyrinth_requests.h"

#include <algorithm>

#include "config/constants/global_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/siege_entries.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "model/battler/siege_serialization.h"
#include "model/events/networking_session_events.h"
#include "model/events/siege_events.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/realm/realms_controller.h"
#include "model/time/client_consts.h"
#include "net/session/common_session_controller.h"

namespace orvik::features::sieges {

using generic::DateTime;
using generic::Json;
using model::LabyrinthData;
using model::SiegeBaseDatas;
using model::SiegeFullData;
using model::SiegeRefillData;
using net::HashTask;
using net::HttpMethod;
using net::RequestTask;

namespace dict = model::dict;

namespace {

constexpr const char* kRunArea = "profile/labyrinth";

}  // namespace

SiegeRefillData NetworkingLabyrinthRequests::RefillData() const {
  // On equal timestamps the server's record wins, because the local one must be strictly newer.
  return _localRefill.Timestamp > _serverRefill.Timestamp ? _localRefill : _serverRefill;
}

void NetworkingLabyrinthRequests::ParseRefill(const Json& reply) {
  const Json* refill = dict::GetObject(reply, "refill");
  // Many replies go through here whether or not they carry a refill. Without one the held record
  // stays and no event is sent.
  if (!refill) return;
  _serverRefill.Merge(SiegeRefillData::Parse(refill, kMaxAttacks));
  // The event carries RefillData() and not the parsed record, so a newer local prediction still
  // shows after an older server record has been merged.
  SiegeNotifier->Notify<model::SiegeResponseEvents::LabyrinthRefillUpdate>(
      std::make_shared<const SiegeRefillData>(RefillData()));
}

LabyrinthPtr NetworkingLabyrinthRequests::ParseRun(const Json& reply) {
  const Json* run = dict::GetObject(reply, "labyrinth");
  if (!run) return nullptr;
  // The run is replaced as a whole, so a caller still holding the former LabyrinthPtr keeps an
  // unchanged snapshot. A reply without "backend_time" is read with the smallest date-time.
  _labyrinth = std::make_shared<const LabyrinthData>(
      LabyrinthData::Parse(*run, dict::GetUniversalTime(reply, "backend_time", DateTime::MinValue())));
  return _labyrinth;
}

std::shared_ptr<HashTask<LabyrinthPtr>> NetworkingLabyrinthRequests::RunTask(HttpMethod method,
                                                                             const std::string& path,
                                                                             Json params) {
  // The parser runs when the reply comes back, by which time this object may be gone. It therefore
  // goes through a Ref and tests Get() before use.
  generic::Ref<NetworkingLabyrinthRequests> self(this);
  return std::make_shared<HashTask<LabyrinthPtr>>(
      method, path, std::move(params), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<LabyrinthPtr> {
        auto* requests = self.Get();
        if (!requests) return std::nullopt;
        requests->ParseRefill(reply);
        LabyrinthPtr run = requests->ParseRun(reply);
        // A reply without a run gives no value, though its refill has already been taken over and
        // the former run stays current.
        if (!run) return std::nullopt;
        return run;
      });
}

std::shared_ptr<HashTask<LabyrinthPtr>> NetworkingLabyrinthRequests::RequestLabyrinth() {
  return RunTask(HttpMethod::GET, kRunArea, Json());
}

std::shared_ptr<HashTask<model::ServerLootResult>> NetworkingLabyrinthRequests::Consume() {
  generic::Ref<NetworkingLabyrinthRequests> self(this);
  return std::make_shared<HashTask<model::ServerLootResult>>(
      HttpMethod::POST, std::string(kRunArea) + "/consume", Json::MakeObject(),
      std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<model::ServerLootResult> {
        auto* requests = self.Get();
        if (!requests) return std::nullopt;
        requests->ParseRefill(reply);
        // The loot is read only when the reply also brought a run, so a caller that receives loot
        // can rely on Labyrinth() being up to date.
        if (!requests->ParseRun(reply)) return std::nullopt;
        return model::ServerLootResult::Parse(reply);
      });
}

std::shared_ptr<HashTask<LabyrinthPtr>> NetworkingLabyrinthRequests::Select(std::int32_t index) {
  Json params = Json::MakeObject();
  params.Set("index", index);
  return RunTask(HttpMethod::POST, std::string(kRunArea) + "/select", std::move(params));
}

std::shared_ptr<HashTask<LabyrinthPtr>> NetworkingLabyrinthRequests::Start() {
  auto task = RunTask(HttpMethod::POST, std::string(kRunArea) + "/start", Json::MakeObject());
  // RunTask has no parameter for the sync, so it is set on the finished task before the caller can
  // send it.
  task->Sync = net::RequestSync::Mails;
  return task;
}

std::shared_ptr<HashTask<LabyrinthPtr>> NetworkingLabyrinthRequests::Summon(std::int32_t lootId) {
  Json params = Json::MakeObject();
  // Leaving "loot_id" out is how the server is asked for the floor's own boss, so a zero is not
  // sent as an id.
  if (lootId != 0) params.Set("loot_id", lootId);
  return RunTask(HttpMethod::POST, std::string(kRunArea) + "/summon", std::move(params));
}

std::shared_ptr<HashTask<LabyrinthPtr>> NetworkingLabyrinthRequests::Save(std::int32_t level,
                                                                          std::int64_t cost) {
  Json params = Json::MakeObject();
  params.Set("level", level);
  params.Set("cost", cost);
  auto task = RunTask(HttpMethod::POST, std::string(kRunArea) + "/save", std::move(params));
  task->Sync = net::RequestSync::Mails;
  return task;
}

void NetworkingLabyrinthRequests::ReplaceRunSiege(const model::SiegeBase& siege) {
  if (!_labyrinth || !_labyrinth->Siege || !siege) return;
  // Only the same siege with a strictly later timestamp gets through. With stamps 10 held and 12
  // arriving the run is updated; with 12 held and 10 or 12 arriving it is left alone, so a late
  // reply can't bring back older data.
  if (_labyrinth->Siege->Id != siege->Id || !(_labyrinth->Siege->TimeStamp < siege->TimeStamp)) return;
  // The current run is shared as const with callers, so the change is made on a copy that then
  // takes its place.
  auto run = std::make_shared<LabyrinthData>(*_labyrinth);
  run->Siege = siege;
  _labyrinth = std::move(run);
}

std::shared_ptr<HashTask<SiegeFull>> NetworkingLabyrinthRequests::GetSiege(const std::string& id) {
  generic::Ref<NetworkingLabyrinthRequests> self(this);
  return std::make_shared<HashTask<SiegeFull>>(
      HttpMethod::GET, _area + "/sieges/" + id, Json(), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<SiegeFull> {
        auto* requests = self.Get();
        if (requests) requests->ParseRefill(reply);
        // Here the whole reply is the siege, unlike the base class's Siege, which reads it from a
        // "siege" object. It is parsed even when the requests object is gone, so the caller still
        // gets its answer.
        std::shared_ptr<SiegeFullData> siege = SiegeFullData::Parse(&reply);
        if (!siege) return std::nullopt;
        if (requests) {
          requests->_activeSieges->Merge(siege);
          requests->ReplaceRunSiege(siege);
        }
        return SiegeFull(siege);
      });
}

std::shared_ptr<HashTask<SiegeList>> NetworkingLabyrinthRequests::GetActiveSieges() {
  generic::Ref<NetworkingLabyrinthRequests> self(this);
  return std::make_shared<HashTask<SiegeList>>(
      HttpMethod::GET, _area + "/sieges", Json(), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<SiegeList> {
        SiegeBaseDatas parsed = SiegeBaseDatas::Parse(reply);
        auto* requests = self.Get();
        // Without the requests object there is no held list to merge into, and the caller gets
        // just what this reply contained.
        if (!requests) return std::make_shared<const SiegeBaseDatas>(std::move(parsed));
        requests->ParseRefill(reply);
        // Merged into what is held, never cleared: the run's own boss may be missing from a list.
        requests->_activeSieges->Merge(parsed);
        return requests->_activeSieges;
      });
}

std::shared_ptr<HashTask<SiegeAttack>> NetworkingLabyrinthRequests::AttackBoss(const std::string& id,
                                                                               bool powAttack) {
  Json params = Json::MakeObject();
  params.Set("power_attack", powAttack ? 1 : 0);
  return Attack(id, std::move(params));
}

void NetworkingLabyrinthRequests::OnAttacked(const Json& reply, const SiegeAttack& attack,
                                             std::int32_t status) {
  // The base class has already merged the siege into the list. The run and the refill follow
  // before the event goes out, so listeners find all three current. An attack without siege data
  // leaves the run as it is.
  ReplaceRunSiege(attack->SiegeData);
  ParseRefill(reply);
  SiegeNotifier->Notify<model::SiegeResponseEvents::AttackLabyrinthResult>(attack, status);
}

std::shared_ptr<HashTask<RefillPtr>> NetworkingLabyrinthRequests::RefillAttacks(bool max) {
  // One bought attack adds to what is shown now, up to the cap of 8: 3 becomes 4, 7 becomes 8 and
  // 8 stays 8. With max set the result is 8 at once.
  const std::int32_t attacks = max ? kMaxAttacks : std::min(kMaxAttacks, RefillData().Attacks + 1);
  const model::ServerTime now = RealmsController->GetServerTime();
  // Bought attacks last until the end of the realm's day.
  _localRefill = SiegeRefillData(attacks, now.EndOfDay(), now.Current());
  Json params = Json::MakeObject();
  params.Set("max", max ? 1 : 0);
  generic::Ref<NetworkingLabyrinthRequests> self(this);
  auto task = std::make_shared<HashTask<RefillPtr>>(
      HttpMethod::POST, _area + "/deck/refill", std::move(params), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<RefillPtr> {
        auto* requests = self.Get();
        if (!requests) return std::nullopt;
        requests->ParseRefill(reply);
        return requests->CurrentRefill();
      });
  task->Sync = net::RequestSync::Mails;
  return task;
}

bool NetworkingLabyrinthRequests::CanShowLabyrinth() const {
  const model::ServerTime now = RealmsController->GetServerTime();
  const DateTime weekStart = now.BeginningOfWeek();
  // A run created exactly at the start of the week counts as this week's, and an older one falls
  // through to the next tests.
  if (_labyrinth && !(_labyrinth->CreatedAt < weekStart)) return true;
  // The flag says nothing about when it was set, so it counts only if the session itself began
  // this week.
  if (_canSeeLabyrinth && !(SessionController->SessionStartTime() < weekStart)) return true;
  // During the beta one ticket in stock decides alone, and the heroes below are not looked at.
  if (GlobalConfig->LabyrinthBeta())
    return model::loot_helper::Enough(*LootHelper, model::client_consts::loot::LabyrinthTicket.Type,
                                      generic::Quad(1), model::client_consts::loot::LabyrinthTicket.ID);
  const auto entry = LabyrinthConfig->GetSiegeEntry(RealmsController->LabyrinthCurrentPeriod().configId);
  if (!entry || !entry->UnlockHeroes) return false;
  // One of the listed heroes is enough, and an empty list gives false.
  return std::ranges::any_of(*entry->UnlockHeroes,
                             [this](std::int32_t hero) { return HeroesProfile->IsHeroPresent(hero); });
}

void NetworkingLabyrinthRequests::Please(bool subscribe) {
  SiegeRequestsBase::Please(subscribe);
  // The same call subscribes and unsubscribes depending on the flag, so every handler added here
  // is also removed here.
  NetworkingNotifier->Please<model::NetworkingSessionEvents::ChangeLabyrinthState>(
      subscribe, this, &NetworkingLabyrinthRequests::ChangeState);
}

void NetworkingLabyrinthRequests::OnGameStopped(model::StopArgs args) {
  // The base class empties the list of sieges, then the labyrinth's own records go, so the next
  // game doesn't start with this one's run or attacks.
  SiegeRequestsBase::OnGameStopped(args);
  _localRefill.Clear();
  _serverRefill.Clear();
  _labyrinth = nullptr;
}

}  // namespace orvik::features::sieges
