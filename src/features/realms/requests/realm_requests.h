// The shared realm's requests: the realm list, the realm's entities (clan mines, dark castles and
// lairs), one entity, an entity's sieges, the castle chronicle, the realm's shield, the lair actions
// and the steps of a live battle. Each returns its task unsent; the parsers store a realm record that
// a reply carries and report the lair actions as mission events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/battler/battle_state.h"
#include "model/battler/battle_step.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"
#include "model/realm/lair_history.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_history.h"
#include "model/records/server_records.h"
#include "net/requests/request_task.h"

namespace orvik::model {
class IDateTimeProvider;
class IRealmEntitiesController;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::realms {

// A battle step reply: the battle's state and its steps, the reply's own first.
struct RealmBattleResult {
  model::BattleState State;
  std::vector<model::BattleStep> Steps;
};

using EntityList = std::shared_ptr<const model::RealmEntityDataList>;
using EntityPtr = std::shared_ptr<const model::RealmEntityData>;

class INetworkingRealmRequests {
 public:
  virtual ~INetworkingRealmRequests() = default;
  virtual std::shared_ptr<net::HashTask<EntityList>> RequestRealmEntities() = 0;
  virtual std::shared_ptr<net::HashTask<EntityList>> RequestClanMines() = 0;
  virtual std::shared_ptr<net::HashTask<EntityList>> RequestSelfClanMines(const std::string& clanId) = 0;
  virtual std::shared_ptr<net::HashTask<EntityList>> RequestDarkCastles() = 0;
  virtual std::shared_ptr<net::HashTask<EntityList>> RequestLairs() = 0;
  virtual std::shared_ptr<net::HashTask<EntityPtr>> RequestEntity(const model::MissionId& entityId) = 0;
  // GET "/clan_wars/battles/{id}/logs": "snapshot" when asked, "step" from 0 up, "stepf" above 0,
  // "actions" "false" when the rounds are not wanted.
  virtual std::shared_ptr<net::HashTask<RealmBattleResult>> RequestRealmBattle(const std::string& battleId,
                                                                               bool snapshot,
                                                                               std::int64_t fromStep,
                                                                               bool actions,
                                                                               std::int64_t toStep) = 0;
  virtual std::shared_ptr<net::HashTask<std::vector<model::RealmInfo>>> GetRealms() = 0;
  // The `count` sieges before the reference (the newest without one).
  virtual std::shared_ptr<net::HashTask<std::shared_ptr<model::EntityBattleLog>>> GetEntityBattleHistory(
      const model::MissionId& missionId, std::int32_t count, const std::string& referenceId) = 0;
  virtual std::shared_ptr<net::HashTask<std::shared_ptr<model::CastleHistoryLog>>> GetCastleHistory(
      const model::MissionId& missionId, std::int32_t count, std::int32_t referenceId) = 0;
  virtual std::shared_ptr<net::HashTask<model::RealmInfo>> ActivateShield(bool updateData) = 0;
  virtual std::shared_ptr<net::HashTask<EntityPtr>> UpgradeLair(const model::MissionId& lairId,
                                                                std::int32_t currency) = 0;
  virtual std::shared_ptr<net::HashTask<EntityPtr>> BuildPortal(const model::MissionId& lairId) = 0;
  virtual std::shared_ptr<net::HashTask<EntityPtr>> DestroyLair(const model::MissionId& lairId) = 0;
  virtual std::shared_ptr<net::HashTask<EntityPtr>> SummonLairBoss(const model::MissionId& lairId) = 0;
  // The lair's timeline of feedings, levels, captures and portals, as the server lists it.
  virtual std::shared_ptr<net::HashTask<std::vector<model::LairUpgradeData>>> RequestUpgradeHistory(
      const model::MissionId& lairId) = 0;
  // POST "/realms/{realm}/entities/{guid}/parties" with the party's list as "data" and "mode" 1; the
  // result is the entity as it stands with the new party, none when the reply does not carry it.
  virtual std::shared_ptr<net::HashTask<EntityPtr>> SendParty(const model::MissionId& entityId,
                                                              std::int32_t realmId,
                                                              const std::string& data) = 0;
  // GET "/realms/{realm}/entities/{guid}/parties": the attackers and the defenders.
  virtual std::shared_ptr<net::HashTask<model::RealmPartyDataCollection>> RequestParties(
      const model::MissionId& entityId, std::int32_t realmId) = 0;
  // DELETE "/realms/{realm}/entities/{guid}/parties/{party}": the loot the party brings home.
  virtual std::shared_ptr<net::HashTask<std::vector<config::LootData>>> RecallParty(
      const model::MissionId& entityId, std::int32_t realmId, const std::string& partyId) = 0;
};

class NetworkingRealmRequests final : public INetworkingRealmRequests,
                                      public framework::IDependent,
                                      public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionNotifiers);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IUserProfile, UserProfile);
  // Keeps the lairs' timeline that lair replies carry under "shield".
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  // Told when a route of the player's own clan refuses him, the news of a kick.
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  std::int32_t CurrentRealmId() const;

  std::shared_ptr<net::HashTask<EntityList>> RequestRealmEntities() override;
  std::shared_ptr<net::HashTask<EntityList>> RequestClanMines() override;
  std::shared_ptr<net::HashTask<EntityList>> RequestSelfClanMines(const std::string& clanId) override;
  std::shared_ptr<net::HashTask<EntityList>> RequestDarkCastles() override;
  std::shared_ptr<net::HashTask<EntityList>> RequestLairs() override;
  std::shared_ptr<net::HashTask<EntityPtr>> RequestEntity(const model::MissionId& entityId) override;
  std::shared_ptr<net::HashTask<RealmBattleResult>> RequestRealmBattle(const std::string& battleId,
                                                                       bool snapshot, std::int64_t fromStep,
                                                                       bool actions,
                                                                       std::int64_t toStep) override;
  std::shared_ptr<net::HashTask<std::vector<model::RealmInfo>>> GetRealms() override;
  std::shared_ptr<net::HashTask<std::shared_ptr<model::EntityBattleLog>>> GetEntityBattleHistory(
      const model::MissionId& missionId, std::int32_t count, const std::string& referenceId) override;
  std::shared_ptr<net::HashTask<std::shared_ptr<model::CastleHistoryLog>>> GetCastleHistory(
      const model::MissionId& missionId, std::int32_t count, std::int32_t referenceId) override;
  std::shared_ptr<net::HashTask<model::RealmInfo>> ActivateShield(bool updateData) override;
  std::shared_ptr<net::HashTask<EntityPtr>> UpgradeLair(const model::MissionId& lairId,
                                                        std::int32_t currency) override;
  std::shared_ptr<net::HashTask<EntityPtr>> BuildPortal(const model::MissionId& lairId) override;
  std::shared_ptr<net::HashTask<EntityPtr>> DestroyLair(const model::MissionId& lairId) override;
  std::shared_ptr<net::HashTask<EntityPtr>> SummonLairBoss(const model::MissionId& lairId) override;
  std::shared_ptr<net::HashTask<std::vector<model::LairUpgradeData>>> RequestUpgradeHistory(
      const model::MissionId& lairId) override;
  std::shared_ptr<net::HashTask<EntityPtr>> SendParty(const model::MissionId& entityId, std::int32_t realmId,
                                                      const std::string& data) override;
  std::shared_ptr<net::HashTask<model::RealmPartyDataCollection>> RequestParties(
      const model::MissionId& entityId, std::int32_t realmId) override;
  std::shared_ptr<net::HashTask<std::vector<config::LootData>>> RecallParty(
      const model::MissionId& entityId, std::int32_t realmId, const std::string& partyId) override;

 private:
  enum class LairAction : std::uint8_t { Upgrade, Portal, Destroy, Summon };
  std::shared_ptr<net::HashTask<EntityList>> GetRealmEntities(std::string url, std::string key,
                                                              generic::Json params);
  std::shared_ptr<net::HashTask<EntityPtr>> LairTask(const model::MissionId& lairId, LairAction action,
                                                     const char* verb, generic::Json params);
  void OnUpgradeFailed(net::RequestTask& task);
  void OnPortalFailed(net::RequestTask& task);
  void OnDestroyFailed(net::RequestTask& task);
  void OnSummonFailed(net::RequestTask& task);
  void ReportLair(net::RequestTask& task, LairAction action);
};

}  // namespace orvik::features::realms
