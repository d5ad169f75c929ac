// The requests of the player's weekly labyrinth ("profile/labyrinth") and of its boss sieges
// ("labyrinth"): builds their tasks unsent and keeps the client's copy of the run, the labyrinth's
// sieges, the attacks left, the last own attack and a few replays; it also says whether the
// labyrinth may be shown at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/sieges/requests/siege_requests.h"
#include "model/realm/labyrinth_data.h"
#include "model/sieges/siege_services.h"

namespace orvik::config {
class IGlobalConfig;
class ILabyrinthConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
class ILootHelper;
class IRealmsController;
struct ServerLootResult;
}  // namespace orvik::model
namespace orvik::net {
class ICommonSessionController;
}  // namespace orvik::net

namespace orvik::features::sieges {

using LabyrinthPtr = std::shared_ptr<const model::LabyrinthData>;

class INetworkingLabyrinthRequests {
 public:
  virtual ~INetworkingLabyrinthRequests() = default;
  // The current run; null before any reply brought one.
  virtual LabyrinthPtr Labyrinth() const = 0;
  virtual std::shared_ptr<net::HashTask<LabyrinthPtr>> RequestLabyrinth() = 0;
  virtual std::shared_ptr<net::HashTask<model::ServerLootResult>> Consume() = 0;
  virtual std::shared_ptr<net::HashTask<LabyrinthPtr>> Select(std::int32_t index) = 0;
  virtual std::shared_ptr<net::HashTask<LabyrinthPtr>> Start() = 0;
  // Loot 0 calls the floor's own boss again; any other spends that summoning item.
  virtual std::shared_ptr<net::HashTask<LabyrinthPtr>> Summon(std::int32_t lootId) = 0;
  virtual model::SiegeRefillData RefillData() const = 0;
  virtual const model::SiegeBaseDatas& ActiveSieges() const = 0;
  virtual std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string& id) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string& id) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() = 0;
  virtual std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool create, const model::SiegeDeckSerializationData& data) = 0;
  virtual std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string& id, bool powAttack) = 0;
  virtual bool CanShowLabyrinth() const = 0;
  virtual std::shared_ptr<net::HashTask<LabyrinthPtr>> Save(std::int32_t level, std::int64_t cost) = 0;
  virtual std::shared_ptr<net::HashTask<RefillPtr>> RefillAttacks(bool max) = 0;
};

class NetworkingLabyrinthRequests final : public SiegeRequestsBase,
                                          public INetworkingLabyrinthRequests,
                                          public model::ILabyrinthRequests {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(net::ICommonSessionController, SessionController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);

  static constexpr std::int32_t kMaxAttacks = 8;

  NetworkingLabyrinthRequests() : SiegeRequestsBase("labyrinth", kMaxAttacks) {}

  LabyrinthPtr Labyrinth() const override { return _labyrinth; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> RequestLabyrinth() override;
  std::shared_ptr<net::HashTask<model::ServerLootResult>> Consume() override;
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Select(std::int32_t index) override;
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Start() override;
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Summon(std::int32_t lootId) override;
  // The local prediction when it is newer than the server's record, else the server's.
  model::SiegeRefillData RefillData() const override;
  const model::SiegeBaseDatas& ActiveSieges() const override { return SiegeRequestsBase::ActiveSieges(); }
  std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string& id) override {
    return AttackReplay(id);
  }
  std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string& id) override;
  std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() override;
  std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool create, const model::SiegeDeckSerializationData& data) override {
    return Deck(create, data);
  }
  std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string& id, bool powAttack) override;
  // This week's run, this week's session flag, else the beta ticket or the week's unlocking heroes.
  bool CanShowLabyrinth() const override;
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Save(std::int32_t level, std::int64_t cost) override;
  std::shared_ptr<net::HashTask<RefillPtr>> RefillAttacks(bool max) override;

 private:
  void ParseRefill(const generic::Json& reply) override;
  RefillPtr CurrentRefill() const override {
    return std::make_shared<const model::SiegeRefillData>(RefillData());
  }
  void OnAttacked(const generic::Json& reply, const SiegeAttack& attack, std::int32_t status) override;
  void OnGameStopped(model::StopArgs args) override;
  void Please(bool subscribe) override;
  void ChangeState(bool canSee) { _canSeeLabyrinth = canSee; }

  // A run reply's task: the refill, then the "labyrinth" object, which becomes the current run.
  std::shared_ptr<net::HashTask<LabyrinthPtr>> RunTask(net::HttpMethod method, const std::string& path,
                                                       generic::Json params);
  // Reads the reply's "labyrinth" into the current run; none when the reply has no run.
  LabyrinthPtr ParseRun(const generic::Json& reply);
  // A newer copy of the run's own boss siege takes its place in the run.
  void ReplaceRunSiege(const model::SiegeBase& siege);

  model::SiegeRefillData _localRefill;
  model::SiegeRefillData _serverRefill;
  LabyrinthPtr _labyrinth;
  bool _canSeeLabyrinth = false;
};

}  // namespace orvik::features::sieges
