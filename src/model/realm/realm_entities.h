#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/decks.h"
#include "model/clans/clan_members.h"
#include "model/missions/mission_id.h"
#include "model/players/player_records.h"

namespace orvik::model {

// The entity kind of a "type" text; Undefined for blank or unknown text.
config::RealmEntityType ParseRealmEntityType(std::string_view text);

// One side contending for a realm entity: a clan with its hold time, power and allies.
struct RealmSide {
  std::int64_t Duration = 0;
  std::optional<ClanBaseData> Data;
  std::int64_t Power = 0;
  std::int64_t Parties = 0;

  // The side's clan id; none without a clan.
  std::optional<std::string> ID() const { return Data ? std::optional(Data->ID) : std::nullopt; }
  static RealmSide Create(std::optional<ClanBaseData> data, std::int64_t duration, std::int64_t power,
                          std::int64_t parties) {
    return RealmSide{duration, std::move(data), power, parties};
  }
  // None for a value that is not an object or one without a "clan" object.
  static std::optional<RealmSide> Parse(const generic::Json& data, std::string* error = nullptr);
  // None when any element fails.
  static std::optional<std::vector<RealmSide>> ParseList(const generic::Json& list,
                                                         std::string* error = nullptr);
};

// A clan mine's times, each in universal time or none.
struct ClanMineEntityData {
  std::optional<generic::DateTime> FinishTime;
  std::optional<generic::DateTime> CreateTime;
  std::optional<generic::DateTime> CapturedTime;

  static ClanMineEntityData Parse(const generic::Json& data);
};

// A castle a dark castle depends on.
struct CastleDependency {
  std::string ID;
  bool Captured = false;

  // None for a value that is not a list or one with an element that is not an object.
  static std::optional<std::vector<CastleDependency>> ParseList(const generic::Json& list,
                                                                std::string* error = nullptr);
};

// A dark castle's owners, capture and dependencies.
struct DarkCastleEntityData {
  std::vector<ClanMember> OwnerClanMembers;
  bool Captured = false;
  std::vector<CastleDependency> Dependencies;

  static std::optional<DarkCastleEntityData> Parse(const generic::Json& data, std::string* error = nullptr);
};

// A lair's realm, config, level and portal.
struct LairEntityData {
  std::int32_t RealmId = 0;
  std::int32_t ConfigId = 0;
  std::int32_t Level = 0;
  bool HasPortal = false;

  static LairEntityData Parse(const generic::Json& data);
};

// What a lair's owners see of it.
struct LairPrivateData {
  std::int32_t Experience = 0;
  generic::DateTime LastUpgradeTime;
  std::int32_t CurrentBoss = 0;
  // The boss's siege object as sent, for the siege reader; none when absent.
  std::optional<generic::Json> CurrentSiege;
  // When the reply was read, in server time.
  generic::DateTime Timestamp;

  // None when the lair has no "current_boss" object.
  static std::optional<LairPrivateData> Parse(const generic::Json& data, const generic::DateTime& timestamp);
};

// One entity of the shared realm: a clan mine, a dark castle or a lair.
struct RealmEntityData {
  MissionId Id;
  std::optional<std::string> OwnerId;
  // The battle object as sent, for the battle reader; none when absent.
  std::optional<generic::Json> Battle;
  std::vector<RealmSide> Sides;
  std::optional<ClanMineEntityData> ClanMineAddition;
  std::optional<DarkCastleEntityData> DarkCastleAddition;
  std::optional<LairEntityData> LairAddition;
  bool Irrelevant = true;
  std::optional<generic::DateTime> LastFinishedBattle;
  std::optional<LairPrivateData> LairPrivate;

  // None, with the reason in `error` when given, for an entity that cannot be read.
  static std::optional<RealmEntityData> Parse(const generic::Json& data, const generic::DateTime& timestamp,
                                              std::string* error = nullptr);
};

// The realm's entities keyed by mission id, in the order that ignores the main-castle flag.
class RealmEntityDataList {
 public:
  using Entity = std::shared_ptr<const RealmEntityData>;
  using Map = std::map<MissionId, Entity, MissionIdLikeLess>;

  // Entities that cannot be read are left out; of two with one key the later stays.
  static RealmEntityDataList Parse(const generic::Json& list, const generic::DateTime& timestamp);

  std::size_t Count() const { return _entities.size(); }
  // The entity at a position in key order.
  const Entity& At(std::size_t position) const;
  // Throws KeyNotFoundError for a missing id.
  const Entity& operator[](const MissionId& id) const;
  void Set(const MissionId& id, Entity entity) { _entities.insert_or_assign(id, std::move(entity)); }
  RealmEntityDataList& Insert(const std::vector<Entity>& entities);
  bool Contains(const MissionId& id) const { return _entities.contains(id); }
  const Entity* TryGetValue(const MissionId& id) const;
  bool Remove(const MissionId& id) { return _entities.erase(id) > 0; }
  RealmEntityDataList& Clear() {
    _entities.clear();
    return *this;
  }
  // This list's entities whose id the other lacks, in key order.
  std::vector<Entity> Except(const RealmEntityDataList& other) const;
  Map::const_iterator begin() const { return _entities.begin(); }
  Map::const_iterator end() const { return _entities.end(); }

 private:
  Map _entities;
};

// A party standing on a realm entity.
struct RealmPartyData {
  std::optional<std::string> Id;
  std::optional<std::string> UserId;
  std::string UserName = "N/A";
  std::string Prefix;
  ClanPrivacy Privacy = ClanPrivacy::Unknown;
  BattlerDeckParty Party;
  PlayerFlag UserType = PlayerFlag::None;
  std::optional<generic::DateTime> ArrivesAt;

  static RealmPartyData Create(const BattlerCardData& card);
  // None for a value that is not an object or one without "units_ex".
  static std::optional<RealmPartyData> Parse(const generic::Json& data, std::string* error = nullptr);
  static std::vector<RealmPartyData> ParseList(const generic::Json& list);
};

// The attacking and defending parties on an entity, with their full counts.
struct RealmPartyDataCollection {
  std::vector<RealmPartyData> Attackers;
  std::vector<RealmPartyData> Defenders;
  std::int32_t AttackersCount = 0;
  std::int32_t DefendersCount = 0;

  static RealmPartyDataCollection Parse(const generic::Json& data);
};

}  // namespace orvik::model
