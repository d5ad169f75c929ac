// The requests of boss sieges ("boss_sieges") and of the royal hunt's lair sieges ("royal_hunt"):
// each builds its area's tasks unsent and keeps the client's copy of what the replies carry (the
// player's sieges, the attacks left, the last own attack and a few replays), beside the siege
// ratings it fetched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "features/ratings/weekly_ratings_controller.h"
#include "generic/collections/limited.h"
#include "model/battler/siege_data.h"
#include "model/events/event_groups.h"
#include "net/requests/request_task.h"

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
class IDateTimeProvider;
class ILootProfile;
struct SiegeDeckSerializationData;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}  // namespace orvik::net

namespace orvik::features::sieges {

using SiegeAttack = std::shared_ptr<const model::SiegeAttackData>;
using SiegeFull = std::shared_ptr<const model::SiegeFullData>;
using SiegeList = std::shared_ptr<const model::SiegeBaseDatas>;
using RefillPtr = std::shared_ptr<const model::SiegeRefillData>;
// Called with the integer "status" of a join or summon reply.
using StatusCallback = std::function<void(std::int32_t)>;

class INetworkingSiegeRequests {
 public:
  virtual ~INetworkingSiegeRequests() = default;
  virtual model::SiegeRefillData RefillData() const = 0;
  virtual const model::SiegeBaseDatas& ActiveSieges() const = 0;
  virtual std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string& id) = 0;
  virtual std::shared_ptr<net::RequestTask> RequestRatings(std::int32_t period) = 0;
  virtual const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                           std::int32_t& count) const = 0;
  virtual std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string& id) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() = 0;
  virtual std::shared_ptr<net::HashTask<SiegeList>> TrackBoss() = 0;
  virtual std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string& id, bool powAttack,
                                                                 bool autoRefill) = 0;
  virtual std::shared_ptr<net::HashTask<RefillPtr>> RefillAttacks(bool max) = 0;
  virtual std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool create, const model::SiegeDeckSerializationData& data) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeList>> SummonBoss(std::int32_t loot, std::int64_t count,
                                                               StatusCallback result) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeFull>> JoinBoss(const std::string& id,
                                                             StatusCallback result) = 0;
};

class INetworkingLairSiegeRequests {
 public:
  virtual ~INetworkingLairSiegeRequests() = default;
  virtual model::SiegeRefillData RefillData() const = 0;
  virtual const model::SiegeBaseDatas& ActiveSieges() const = 0;
  virtual std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string& id) = 0;
  virtual std::shared_ptr<net::RequestTask> RequestRatings(std::int32_t period) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string& id) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() = 0;
  virtual std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool create, const model::SiegeDeckSerializationData& data) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeFull>> JoinBoss(const std::string& id,
                                                             StatusCallback result) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string& id, bool powAttack) = 0;
  virtual const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                           std::int32_t& count) const = 0;
};

// What both services share: the area's paths, the sieges held, the replays kept and the reads of
// the replies that every kind answers alike.
class SiegeRequestsBase : public ratings::BaseRatingsController {
 public:
  DEPENDENCY(framework::INotifier<model::ISiegeEvent>, SiegeNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(net::IOnlineController, OnlineController);

  // The status inside an attack's or a join's reply that refuses the player the siege.
  static constexpr std::int32_t kNotAllowed = 403;

  static constexpr std::int32_t kReplaysKept = 4;

  const model::SiegeBaseDatas& ActiveSieges() const { return *_activeSieges; }
  std::string UserId() const;
  std::shared_ptr<const model::SiegeAttackData> LastAttack() const { return _lastAttack; }
  // The replays fetched, by attack id, the oldest dropped once more than four come.
  const generic::LimitedDictionary<std::string, SiegeAttack>& LastReplays() const { return _lastReplays; }

 protected:
  SiegeRequestsBase(std::string area, std::int32_t maxAttacks);

  std::shared_ptr<net::HashTask<SiegeAttack>> AttackReplay(const std::string& id);
  std::shared_ptr<net::RequestTask> Ratings(std::int32_t period);
  std::shared_ptr<net::HashTask<SiegeFull>> Siege(const std::string& id);
  std::shared_ptr<net::HashTask<SiegeFull>> Join(const std::string& id, StatusCallback result);
  std::shared_ptr<net::HashTask<RefillPtr>> Deck(bool create, const model::SiegeDeckSerializationData& data);
  // The attack task; `lootStep` and the reply's other reads are the kind's own.
  std::shared_ptr<net::HashTask<SiegeAttack>> Attack(const std::string& id, generic::Json params);

  // Reads the reply's "refill", when it has one, into the kind's record and raises its event.
  virtual void ParseRefill(const generic::Json& reply) = 0;
  virtual RefillPtr CurrentRefill() const = 0;
  // The time an attack without an id is named by.
  virtual generic::DateTime ClockNow() const { return generic::DateTime::MinValue(); }
  // The kind's own reads of an attack reply after the siege is merged: loot, then its event.
  virtual void OnAttacked(const generic::Json& reply, const SiegeAttack& attack, std::int32_t status) = 0;
  void OnGameStopped(model::StopArgs args) override;
  // A siege refused him: a clan's siege refuses a member his clan has sent away, which the clan's
  // profile is asked to confirm.
  void TellRefused(const std::string& url);

  std::string _area;
  std::int32_t _maxAttacks;
  std::shared_ptr<model::SiegeBaseDatas> _activeSieges = std::make_shared<model::SiegeBaseDatas>();
  generic::LimitedDictionary<std::string, SiegeAttack> _lastReplays{kReplaysKept};
  SiegeAttack _lastAttack;
};

class NetworkingSiegeRequests final : public SiegeRequestsBase, public INetworkingSiegeRequests {
 public:
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootProfile, LootProfile);

  static constexpr std::int32_t kMaxAttacks = 3;

  NetworkingSiegeRequests() : SiegeRequestsBase("boss_sieges", kMaxAttacks) {}

  // The local prediction when it is newer than the server's record, else the server's.
  model::SiegeRefillData RefillData() const override;
  // The client's own count after a refill it bought, and the last that the server sent.
  const model::SiegeRefillData& LocalRefillData() const { return _localRefill; }
  const model::SiegeRefillData& ServerRefillData() const { return _serverRefill; }
  const model::SiegeBaseDatas& ActiveSieges() const override { return SiegeRequestsBase::ActiveSieges(); }
  std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string& id) override {
    return AttackReplay(id);
  }
  std::shared_ptr<net::RequestTask> RequestRatings(std::int32_t period) override { return Ratings(period); }
  const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                   std::int32_t& count) const override {
    return BaseRatingsController::GetRatings(period, clan, count);
  }
  std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string& id) override { return Siege(id); }
  std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() override;
  std::shared_ptr<net::HashTask<SiegeList>> TrackBoss() override;
  std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string& id, bool powAttack,
                                                         bool autoRefill) override;
  std::shared_ptr<net::HashTask<RefillPtr>> RefillAttacks(bool max) override;
  std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool create, const model::SiegeDeckSerializationData& data) override {
    return Deck(create, data);
  }
  std::shared_ptr<net::HashTask<SiegeList>> SummonBoss(std::int32_t loot, std::int64_t count,
                                                       StatusCallback result) override;
  std::shared_ptr<net::HashTask<SiegeFull>> JoinBoss(const std::string& id, StatusCallback result) override {
    return Join(id, std::move(result));
  }

 private:
  void ParseRefill(const generic::Json& reply) override;
  RefillPtr CurrentRefill() const override {
    return std::make_shared<const model::SiegeRefillData>(RefillData());
  }
  generic::DateTime ClockNow() const override;
  void OnAttacked(const generic::Json& reply, const SiegeAttack& attack, std::int32_t status) override;
  void OnGameStopped(model::StopArgs args) override;
  // Merges the reply's "sieges" (stamped with "backend_time", the largest time when absent).
  SiegeList MergeSieges(const generic::Json& reply);

  model::SiegeRefillData _localRefill;
  model::SiegeRefillData _serverRefill;
};

class NetworkingLairSiegeRequests final : public SiegeRequestsBase, public INetworkingLairSiegeRequests {
 public:
  static constexpr std::int32_t kMaxAttacks = 10;

  NetworkingLairSiegeRequests() : SiegeRequestsBase("royal_hunt", kMaxAttacks) {}

  model::SiegeRefillData RefillData() const override { return _refill; }
  const model::SiegeBaseDatas& ActiveSieges() const override { return SiegeRequestsBase::ActiveSieges(); }
  std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string& id) override {
    return AttackReplay(id);
  }
  std::shared_ptr<net::RequestTask> RequestRatings(std::int32_t period) override { return Ratings(period); }
  std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string& id) override { return Siege(id); }
  std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() override;
  std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool create, const model::SiegeDeckSerializationData& data) override {
    return Deck(create, data);
  }
  std::shared_ptr<net::HashTask<SiegeFull>> JoinBoss(const std::string& id, StatusCallback result) override {
    return Join(id, std::move(result));
  }
  std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string& id, bool powAttack) override;
  const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                   std::int32_t& count) const override {
    return BaseRatingsController::GetRatings(period, clan, count);
  }

 private:
  void ParseRefill(const generic::Json& reply) override;
  RefillPtr CurrentRefill() const override { return std::make_shared<const model::SiegeRefillData>(_refill); }
  void OnAttacked(const generic::Json& reply, const SiegeAttack& attack, std::int32_t status) override;
  void OnGameStopped(model::StopArgs args) override;

  model::SiegeRefillData _refill;
};

}  // namespace orvik::features::sieges
