// What happened around the realm's entities: the captures of the main castle in the chronicle and the
// finished sieges of each entity, kept by time and grown a page at a time as a history scrolls back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/battle_state.h"
#include "model/missions/mission_id.h"
#include "model/players/player_kinds.h"
#include "model/players/player_records.h"

namespace orvik::model {

// One capture of a castle, held until the next capture ended it.
struct CastleHistoryData {
  std::int32_t Id = 0;
  generic::DateTime Captured;
  std::optional<generic::DateTime> Finished;
  std::optional<PlayerBaseData> Player;
  ClanBaseData Clan;

  // None, reported, for an event without an id or a clan id.
  static std::optional<CastleHistoryData> Parse(const generic::Json& dict);
};

// One finished siege of an entity.
struct EntityBattleHistoryData {
  std::string Id;
  bool Success = false;
  generic::DateTime CreatedTime;
  generic::DateTime FinishedTime;
  BattleState State;
  std::optional<ClanBaseData> Attacker;
  std::vector<ClanBaseData> BestAttackers;

  // None, reported, for a siege without an outcome, a start, or a finished battle.
  static std::optional<EntityBattleHistoryData> Parse(const generic::Json& dict);
};

// Records of one entity by time, oldest first; a time is held once.
template <class Record>
class TimedLog {
 public:
  const MissionId& Id() const { return _id; }
  std::size_t Count() const { return _records.size(); }
  auto begin() const { return _records.begin(); }
  auto end() const { return _records.end(); }
  const Record* First() const { return _records.empty() ? nullptr : &_records.begin()->second; }
  const Record* Last() const { return _records.empty() ? nullptr : &_records.rbegin()->second; }

 protected:
  explicit TimedLog(MissionId id) : _id(std::move(id)) {}
  // Adds the record unless one of that time is held already; true when it was added.
  bool Add(generic::DateTime time, Record record) {
    return _records.try_emplace(time, std::move(record)).second;
  }
  std::map<generic::DateTime, Record>& Records() { return _records; }

 private:
  MissionId _id;
  std::map<generic::DateTime, Record> _records;
};

// The chronicle of a castle: each capture spans until the next one.
class CastleHistoryLog : public TimedLog<CastleHistoryData> {
 public:
  explicit CastleHistoryLog(MissionId id) : TimedLog(std::move(id)) {}
  // The events of a "chronicle_events" list; events that do not read are skipped, and of two events
  // of one time the first is kept.
  static CastleHistoryLog Parse(const MissionId& id, const generic::Json& list);
  // Adds a page; a time already held keeps its record.
  void Merge(const std::vector<CastleHistoryData>& records);

 private:
  void Recompute();
};

// The siege history of an entity, and the start of its newest siege.
class EntityBattleLog : public TimedLog<EntityBattleHistoryData> {
 public:
  explicit EntityBattleLog(MissionId id) : TimedLog(std::move(id)) {}
  static EntityBattleLog Parse(const MissionId& id, const generic::Json& list);
  void Merge(const std::vector<EntityBattleHistoryData>& records);
  // Drops the records; the newest siege's time is kept.
  void Free() { Records().clear(); }
  generic::DateTime LastBattleTime() const { return _lastBattleTime; }

 private:
  void Recompute();
  generic::DateTime _lastBattleTime = generic::DateTime::MinValue();
};

}  // namespace orvik::model
