/*
 * Builds the requests for boss sieges, lair sieges and what they share with the labyrinth, each as
 * an unsent task whose parser updates the client's copy when the reply comes. The base class does
 * the common work and calls ParseRefill, CurrentRefill and OnAttacked, through which each kind of
 * siege keeps its own refill and sends its own events. Parsers reach their object through a Ref,
 * since it may be gone by then. State is updated before callbacks and events, so whoever is told
 * reads the new values.
 */
#include "features/sieges/requests/siege_requests.h"

#include <algorithm>

#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/text/parsing.h"
#include "model/battler/siege_serialization.h"
#include "model/events/siege_events.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_aggregator.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/session/online_controller.h"

namespace orvik::features::sieges {

using generic::DateTime;
using generic::Json;
using model::SiegeAttackData;
using model::SiegeBaseDatas;
using model::SiegeFullData;
using model::SiegeRefillData;
using net::HashTask;
using net::HttpMethod;
using net::RequestTask;

namespace dict = model::dict;

namespace {

// This is the status inside the reply's body, which is separate from the HTTP status: a request
// can succeed and still be refused here.
std::int32_t StatusOf(const Json& dict) { return dict::GetInt(dict, "status"); }

// The reply's "sieges" stamped with its "backend_time", the largest date-time when absent.
SiegeBaseDatas TrackedSieges(const Json& reply) {
  return SiegeBaseDatas::Parse(model::dict::GetList(reply, "sieges"),
                               model::dict::GetUniversalTime(reply, "backend_time", DateTime::MaxValue()));
}

}  // namespace

SiegeRequestsBase::SiegeRequestsBase(std::string area, std::int32_t maxAttacks)
    : _area(std::move(area)), _maxAttacks(maxAttacks) {}

// Without a profile the id is empty, and callers compare it only with an earlier result of this
// same method.
std::string SiegeRequestsBase::UserId() const { return UserProfile ? UserProfile->Id() : std::string(); }

// Gives the replay from memory when it can: the kept replays are tried first, then the last own
// attack. The task returned may therefore be failed or completed already, and only otherwise does
// it need the server.
std::shared_ptr<HashTask<SiegeAttack>> SiegeRequestsBase::AttackReplay(const std::string& id) {
  generic::Ref<SiegeRequestsBase> self(this);
  auto task = std::make_shared<HashTask<SiegeAttack>>(
      HttpMethod::GET, _area + "/attacks/" + id, Json(), std::vector<net::CustomHeader>{},
      [self, id](RequestTask&, const Json& reply) -> std::optional<SiegeAttack> {
        std::shared_ptr<SiegeAttackData> attack = SiegeAttackData::Parse(&reply);
        if (!attack) return std::nullopt;
        // A fetched replay is kept under the requested id, so the next call with that id completes
        // without the network.
        if (auto* requests = self.Get()) requests->_lastReplays.Set(id, attack);
        return SiegeAttack(attack);
      });
  if (id.empty()) {
    // Failed before sending, so sending costs no call.
    task->Fail(model::NetworkingException("Empty siege id", HttpMethod::GET, task->ShortUrl));
    return task;
  }
  SiegeAttack local;
  // A kept entry may hold a null pointer, so both the entry and its content are tested before the
  // last attack is tried.
  if (const SiegeAttack* kept = _lastReplays.TryGetValue(id); kept && *kept)
    local = *kept;
  else if (_lastAttack && _lastAttack->Id == id)
    local = _lastAttack;
  if (local) {
    // The parser has to be replaced before Complete runs. The body handed over is an empty object
    // made up here, and the original parser would look for an attack in it.
    task->ParseWith = [local](RequestTask&, const Json&) -> std::optional<SiegeAttack> { return local; };
    net::RequestResult result;
    result.MessageHandler("{}", 200);
    task->Complete(result);
  }
  return task;
}

std::shared_ptr<RequestTask> SiegeRequestsBase::Ratings(std::int32_t period) {
  auto task = std::make_shared<HashTask<model::RatingData>>(
      HttpMethod::GET, "/" + _area + "/scores/?period=" + std::to_string(period), Json(),
      std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) { return model::RatingData::Parse(reply); });
  generic::Ref<SiegeRequestsBase> self(this);
  // Parsing yields plain data, and this second stage hands it to the ratings base class. If the
  // requests object is gone the stage reports false.
  task->Process = [self](const model::RatingData& data) {
    auto* requests = self.Get();
    return requests && requests->Update(data);
  };
  return task;
}

std::shared_ptr<HashTask<SiegeFull>> SiegeRequestsBase::Siege(const std::string& id) {
  generic::Ref<SiegeRequestsBase> self(this);
  // The user is noted when the task is built, so the parser can tell whether the reply still
  // belongs to the player who asked.
  const std::string user = UserId();
  auto task = std::make_shared<HashTask<SiegeFull>>(
      HttpMethod::GET, _area + "/sieges/" + id, Json(), std::vector<net::CustomHeader>{},
      [self, user](RequestTask&, const Json& reply) -> std::optional<SiegeFull> {
        const Json* dict = dict::GetObject(reply, "siege");
        std::shared_ptr<SiegeFullData> siege = SiegeFullData::Parse(dict);
        if (!siege) return std::nullopt;
        auto* requests = self.Get();
        // A reply that comes back after the player switched accounts or went offline is not kept.
        if (requests && requests->OnlineController->Connected() && requests->UserId() == user) {
          requests->_activeSieges->Merge(siege);
          requests->ParseRefill(reply);
        }
        // The caller gets the siege even when it was not kept, so a result here doesn't mean that
        // the list contains it.
        return SiegeFull(siege);
      });
  // Only a vanished siege matters: it leaves the list. Any other failure is ignored.
  task->AddErrorHandler(
      RequestTask::ErrorHandler::Closure(this, [this, id](const model::NetworkingException& error) {
        // The status tested is the HTTP one: 404 says that the server no longer has this siege,
        // while a timeout, for example, says nothing about it and must not remove it.
        if (error.StatusCode == 404) _activeSieges->Delete(id);
      }));
  return task;
}

std::shared_ptr<HashTask<SiegeFull>> SiegeRequestsBase::Join(const std::string& id, StatusCallback result) {
  generic::Ref<SiegeRequestsBase> self(this);
  return std::make_shared<HashTask<SiegeFull>>(
      HttpMethod::POST, _area + "/sieges/" + id + "/join", Json::MakeObject(),
      std::vector<net::CustomHeader>{},
      [self, result](RequestTask& task, const Json& reply) -> std::optional<SiegeFull> {
        const std::int32_t status = StatusOf(reply);
        // The result starts as the empty siege and not as null, so a refused join still completes
        // the task with a value and the caller learns the reason from the status.
        SiegeFull joined = SiegeFullData::Empty();
        auto* requests = self.Get();
        // The refusal is announced from the body's status, because the HTTP request itself has
        // succeeded and the task's error handling doesn't see it.
        if (requests && status == kNotAllowed) requests->TellRefused(task.ShortUrl);
        if (std::shared_ptr<SiegeFullData> siege = SiegeFullData::Parse(dict::GetObject(reply, "siege"))) {
          if (requests) requests->_activeSieges->Merge(siege);
          joined = siege;
        }
        if (requests) requests->ParseRefill(reply);
        // Called last, once the list and the refill are updated, so the callback can read both. It
        // also runs when the requests object is gone.
        if (result) result(status);
        return joined;
      });
}

std::shared_ptr<HashTask<RefillPtr>> SiegeRequestsBase::Deck(bool create,
                                                             const model::SiegeDeckSerializationData& data) {
  generic::Ref<SiegeRequestsBase> self(this);
  auto task = std::make_shared<HashTask<RefillPtr>>(
      create ? HttpMethod::POST : HttpMethod::PUT, _area + "/deck", data.Serialize(true),
      std::vector<net::CustomHeader>{}, [self](RequestTask&, const Json& reply) -> std::optional<RefillPtr> {
        auto* requests = self.Get();
        if (!requests) return std::nullopt;
        requests->ParseRefill(reply);
        // The value comes from the derived class's CurrentRefill and not straight from the reply,
        // so a reply without a refill still yields the attacks held.
        return requests->CurrentRefill();
      });
  task->Sync = net::RequestSync::Mails;
  return task;
}

// The shared part of an attack: the derived classes add their own parameters before it and their
// own effects in OnAttacked. The status, the siege and the battle are all read from the reply's
// "result" object, and without that object the task has no value.
std::shared_ptr<HashTask<SiegeAttack>> SiegeRequestsBase::Attack(const std::string& id, Json params) {
  generic::Ref<SiegeRequestsBase> self(this);
  return std::make_shared<HashTask<SiegeAttack>>(
      HttpMethod::POST, _area + "/sieges/" + id + "/attack", std::move(params),
      std::vector<net::CustomHeader>{},
      [self](RequestTask& task, const Json& reply) -> std::optional<SiegeAttack> {
        const Json* result = dict::GetObject(reply, "result");
        if (!result) return std::nullopt;
        auto* requests = self.Get();
        const std::int32_t status = StatusOf(*result);
        if (requests && status == kNotAllowed) requests->TellRefused(task.ShortUrl);
        // The time comes from the derived class's ClockNow. When the object is gone the smallest
        // date-time is used, and the attack is returned without touching any state.
        std::shared_ptr<SiegeAttackData> attack =
            SiegeAttackData::ParseValidation(result, requests ? requests->ClockNow() : DateTime::MinValue());
        if (!attack) return std::nullopt;
        if (!requests) return SiegeAttack(attack);
        if (attack->SiegeData) requests->_activeSieges->Merge(attack->SiegeData);
        // Only an attack with battle data can be replayed, so one without it leaves the former
        // last attack in place for AttackReplay.
        if (attack->BattleData) requests->_lastAttack = attack;
        // This comes after the merge, so a derived class that sends its event from here does so
        // with the list already up to date.
        requests->OnAttacked(reply, attack, status);
        return SiegeAttack(attack);
      });
}

void SiegeRequestsBase::TellRefused(const std::string& url) {
  // The notifier is optional; without it the refusal is visible only through the status and the
  // task's result.
  if (!NetworkingNotifier) return;
  net::TellClanRefusal(*NetworkingNotifier, model::NetworkingException("The siege refused the player",
                                                                       HttpMethod::POST, url, kNotAllowed));
}

void SiegeRequestsBase::OnGameStopped(model::StopArgs args) {
  BaseRatingsController::OnGameStopped(args);
  _activeSieges->Clear();
}

// Boss sieges.

DateTime NetworkingSiegeRequests::ClockNow() const { return DateTimeProvider->OnlineSyncTime(); }

SiegeRefillData NetworkingSiegeRequests::RefillData() const {
  // The local prediction must be strictly newer to be used. With equal timestamps the server's
  // record is taken.
  return _localRefill.Timestamp > _serverRefill.Timestamp ? _localRefill : _serverRefill;
}

void NetworkingSiegeRequests::ParseRefill(const Json& reply) {
  const Json* refill = dict::GetObject(reply, "refill");
  if (!refill) return;
  // Only the server's record is merged. The local prediction stays and gives way once the server's
  // timestamp reaches its own.
  _serverRefill.Merge(SiegeRefillData::Parse(refill, kMaxAttacks));
  SiegeNotifier->Notify<model::SiegeResponseEvents::RefillUpdate>(
      std::make_shared<const SiegeRefillData>(RefillData()));
}

SiegeList NetworkingSiegeRequests::MergeSieges(const Json& reply) {
  _activeSieges->Merge(TrackedSieges(reply));
  // This is the held list itself and not a copy, so later replies show through the pointer that
  // the caller receives.
  return _activeSieges;
}

std::shared_ptr<HashTask<SiegeList>> NetworkingSiegeRequests::GetActiveSieges() {
  generic::Ref<NetworkingSiegeRequests> self(this);
  return std::make_shared<HashTask<SiegeList>>(
      HttpMethod::GET, _area + "/sieges", Json(), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<SiegeList> {
        SiegeBaseDatas parsed = SiegeBaseDatas::Parse(reply);
        auto* requests = self.Get();
        if (!requests) return std::make_shared<const SiegeBaseDatas>(std::move(parsed));
        // This reply counts as the full list, so sieges missing from it must go. TrackBoss and
        // SummonBoss go through MergeSieges instead, which clears nothing.
        requests->_activeSieges->Clear();
        requests->_activeSieges->Merge(parsed);
        return requests->_activeSieges;
      });
}

std::shared_ptr<HashTask<SiegeList>> NetworkingSiegeRequests::TrackBoss() {
  generic::Ref<NetworkingSiegeRequests> self(this);
  return std::make_shared<HashTask<SiegeList>>(
      HttpMethod::POST, _area + "/sieges/track", Json::MakeObject(), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<SiegeList> {
        auto* requests = self.Get();
        if (!requests) return std::nullopt;
        return requests->MergeSieges(reply);
      });
}

// The items are not taken from the local stock here; that is left to the caller, which learns the
// outcome from the callback's status.
std::shared_ptr<HashTask<SiegeList>> NetworkingSiegeRequests::SummonBoss(std::int32_t loot,
                                                                         std::int64_t count,
                                                                         StatusCallback result) {
  Json params = Json::MakeObject();
  params.Set("loot_id", loot);
  params.Set("count", count);
  generic::Ref<NetworkingSiegeRequests> self(this);
  auto task = std::make_shared<HashTask<SiegeList>>(
      HttpMethod::POST, _area + "/sieges/summon", std::move(params), std::vector<net::CustomHeader>{},
      [self, result](RequestTask&, const Json& reply) -> std::optional<SiegeList> {
        auto* requests = self.Get();
        // If the object is gone the callback isn't called, so a caller must start from a status
        // that doesn't mean success.
        if (!requests) return std::nullopt;
        SiegeList sieges = requests->MergeSieges(reply);
        // The new bosses are in the list before the callback runs, and the status is read from the
        // top level of the reply.
        if (result) result(StatusOf(reply));
        return sieges;
      });
  task->Sync = net::RequestSync::Mails;
  return task;
}

std::shared_ptr<HashTask<SiegeAttack>> NetworkingSiegeRequests::AttackBoss(const std::string& id,
                                                                           bool powAttack, bool autoRefill) {
  Json params = Json::MakeObject();
  params.Set("power_attack", powAttack ? 1 : 0);
  params.Set("refill", autoRefill ? 1 : 0);
  auto task = Attack(id, std::move(params));
  // Only an attack that may buy a refill asks for this sync; a plain attack keeps the task's
  // default.
  if (autoRefill) task->Sync = net::RequestSync::Mails;
  return task;
}

void NetworkingSiegeRequests::OnAttacked(const Json& reply, const SiegeAttack& attack, std::int32_t status) {
  // The stock the server holds after an attack that spent horns replaces the client's.
  if (const Json* loot = dict::GetObject(reply, "loot"))
    for (const auto& [key, value] : loot->AsObject()) {
      const std::optional<std::int64_t> id = generic::try_parse::ToLong(key);
      const std::optional<std::int64_t> count = dict::ToLong(value);
      if (id && count)
        LootProfile->Set(static_cast<std::int32_t>(*id), generic::Quad(*count),
                         model::LootStorageType::Default);
    }
  // Stock and refill are both settled before the attack event, since a listener may read either.
  ParseRefill(reply);
  SiegeNotifier->Notify<model::SiegeResponseEvents::AttackSiegeResult>(attack, status);
}

std::shared_ptr<HashTask<RefillPtr>> NetworkingSiegeRequests::RefillAttacks(bool max) {
  // One more attack is added to those shown now and limited by the cap; with max set the cap
  // itself is taken.
  const std::int32_t attacks = max ? kMaxAttacks : std::min(kMaxAttacks, RefillData().Attacks + 1);
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  // The restore time is set only for a single refill that ends at 2 attacks or fewer. Going from 1
  // to 2 gives a time one hour from now, while going from 2 to 3, or taking the maximum, gives the
  // smallest date-time.
  const DateTime restore =
      max || attacks > 2 ? DateTime::MinValue() : now + generic::TimeSpan::FromSeconds(3600);
  // Stored as soon as the task is built, so RefillData shows the bought attacks before the server
  // answers. The timestamp of now puts it ahead of older server records.
  _localRefill = SiegeRefillData(attacks, restore, now);
  Json params = Json::MakeObject();
  params.Set("max", max ? 1 : 0);
  generic::Ref<NetworkingSiegeRequests> self(this);
  auto task = std::make_shared<HashTask<RefillPtr>>(
      HttpMethod::POST, _area + "/deck/refill", std::move(params), std::vector<net::CustomHeader>{},
      [self](RequestTask&, const Json& reply) -> std::optional<RefillPtr> {
        auto* requests = self.Get();
        if (!requests) return std::nullopt;
        requests->ParseRefill(reply);
        return requests->CurrentRefill();
      });
  // A refill the server turned down gave nothing: the attacks shown go back to the server's.
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure([self](const model::NetworkingException& error) {
    auto* requests = self.Get();
    // Only errors that GoesOnFrom accepts undo the prediction. After any other error it stays
    // until a server record with the same or a later timestamp arrives.
    if (requests == nullptr || !net::GoesOnFrom(error)) return;
    requests->_localRefill.Clear();
    requests->SiegeNotifier->Notify<model::SiegeResponseEvents::RefillUpdate>(
        std::make_shared<const SiegeRefillData>(requests->RefillData()));
  }));
  task->Sync = net::RequestSync::Mails;
  return task;
}

void NetworkingSiegeRequests::OnGameStopped(model::StopArgs args) {
  // The base class clears the sieges first, then both refill records go, so neither a prediction
  // nor a server count carries over into the next game.
  SiegeRequestsBase::OnGameStopped(args);
  _localRefill.Clear();
  _serverRefill.Clear();
}

// Lair sieges.

void NetworkingLairSiegeRequests::ParseRefill(const Json& reply) {
  const Json* refill = dict::GetObject(reply, "refill");
  if (!refill) return;
  const SiegeRefillData parsed = SiegeRefillData::Parse(refill, kMaxAttacks);
  // The lair keeps a single record and makes no local prediction, so there is nothing to choose
  // between as there is for the boss sieges.
  _refill.Merge(parsed);
  // The parsed record is reported, taken or not.
  SiegeNotifier->Notify<model::SiegeResponseEvents::LairRefillUpdate>(
      std::make_shared<const SiegeRefillData>(parsed));
}

std::shared_ptr<HashTask<SiegeList>> NetworkingLairSiegeRequests::GetActiveSieges() {
  generic::Ref<NetworkingLairSiegeRequests> self(this);
  const std::string user = UserId();
  return std::make_shared<HashTask<SiegeList>>(
      HttpMethod::GET, _area + "/sieges", Json(), std::vector<net::CustomHeader>{},
      [self, user](RequestTask&, const Json& reply) -> std::optional<SiegeList> {
        auto* requests = self.Get();
        if (requests) requests->ParseRefill(reply);
        SiegeBaseDatas parsed = SiegeBaseDatas::Parse(reply);
        // The list is kept only if the player is still connected and still the one who asked.
        // Otherwise the caller gets the parsed sieges on their own and the held list isn't
        // touched.
        if (!requests || !requests->OnlineController->Connected() || requests->UserId() != user)
          return std::make_shared<const SiegeBaseDatas>(std::move(parsed));
        // The list is cleared after the check above, so a reply meant for another account can't
        // empty the present player's list.
        requests->_activeSieges->Clear();
        requests->_activeSieges->Merge(parsed);
        return requests->_activeSieges;
      });
}

std::shared_ptr<HashTask<SiegeAttack>> NetworkingLairSiegeRequests::AttackBoss(const std::string& id,
                                                                               bool powAttack) {
  Json params = Json::MakeObject();
  params.Set("power_attack", powAttack ? 1 : 0);
  return Attack(id, std::move(params));
}

void NetworkingLairSiegeRequests::OnAttacked(const Json& reply, const SiegeAttack& attack,
                                             std::int32_t status) {
  // The refill is read first, so its own event reaches listeners before the attack's result does.
  ParseRefill(reply);
  SiegeNotifier->Notify<model::SiegeResponseEvents::AttackLairSiegeResult>(attack, status);
}

void NetworkingLairSiegeRequests::OnGameStopped(model::StopArgs args) {
  SiegeRequestsBase::OnGameStopped(args);
  // Cleared along with the sieges, so the next game starts without this player's attacks.
  _refill.Clear();
}

}  // namespace orvik::features::sieges
