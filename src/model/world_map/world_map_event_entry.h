// A special event on the world map: a cave, an event chain, a currency cave or a mine, and the map
// parameters its levels are played with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"

namespace orvik::model {

ORVIK_ENUM(WorldMapConditionType, std::int32_t, Unknown = 0, OtherEventFinished = 1, LevelCompleted = 2)

// One condition for showing or unlocking an event: another event finished, or a level completed.
struct WorldMapCondition {
  WorldMapConditionType ConditionType = WorldMapConditionType::Unknown;
  double Value = 0;

  // "[type:value]".
  std::string ToString() const;
};

// The values of one event, with the defaults of a new entry.
struct WorldMapEventFields {
  std::int32_t ID = 0;
  std::string Name = "-";
  config::WorldMapEventType Type = config::WorldMapEventType::Unknown;
  float Timer = 0;
  double GoldTimer = 0;
  std::int32_t Level = 0;
  std::int32_t PredefinedPoint = 0;
  std::int32_t LevelPack = 0;
  std::int32_t Setting = 0;
  std::optional<std::string> MarkerName;
  std::int32_t LevelOffset = 0;
  double MobsHPModAdditive = 0;
  double MobsHPModMultiplicative = 1;
  double MobsGoldRewardAdditive = 0;
  double MobsGoldRewardMultiplicative = 1;
  double BossHPMultiplier = 1;
  std::int32_t MaxLevels = 0;
  std::int32_t MobsForNextLevel = 10;
  std::int32_t LevelsPerBoss = 5;
  bool InfiniteFarm = true;
  bool ShowNextLevelButton = false;
  std::int32_t NextEventID = 0;
  std::vector<std::int32_t> NormalMobs;
  std::vector<std::int32_t> Bosses;
  bool PrimalMobsEnabled = false;
  std::vector<std::int32_t> PrimalMobs;
  bool ChestsEnabled = false;
  std::vector<std::int32_t> Chests;
  std::int32_t ConfigID = 0;
  bool ConnectedEntry = false;
  std::vector<WorldMapCondition> ShowConditions;
  std::vector<WorldMapCondition> UnlockConditions;
};

// Read access to an event, and the four values that the map may change after loading.
class IWorldMapEventEntry {
 public:
  virtual ~IWorldMapEventEntry() = default;

  const WorldMapEventFields& Fields() const { return _fields; }
  std::int32_t ID() const { return _fields.ID; }
  const std::string& Name() const { return _fields.Name; }
  config::WorldMapEventType Type() const { return _fields.Type; }
  float Timer() const { return _fields.Timer; }
  std::int32_t Level() const { return _fields.Level; }
  std::int32_t Setting() const { return _fields.Setting; }
  std::int32_t LevelOffset() const { return _fields.LevelOffset; }
  std::int32_t MaxLevels() const { return _fields.MaxLevels; }
  std::int32_t ConfigID() const { return _fields.ConfigID; }
  const std::optional<std::string>& MarkerName() const { return _fields.MarkerName; }
  bool ShowNextLevelButton() const { return _fields.ShowNextLevelButton; }
  std::int32_t NextEventID() const { return _fields.NextEventID; }
  // A name that is neither empty nor "-".
  bool HasName() const { return !_fields.Name.empty() && _fields.Name != "-"; }

  void SetMarkerName(std::optional<std::string> value) { _fields.MarkerName = std::move(value); }
  void SetLevelOffset(std::int32_t value) { _fields.LevelOffset = value; }
  void SetShowNextLevelButton(bool value) { _fields.ShowNextLevelButton = value; }
  void SetNextEventID(std::int32_t value) { _fields.NextEventID = value; }

 protected:
  IWorldMapEventEntry() = default;
  explicit IWorldMapEventEntry(WorldMapEventFields fields) : _fields(std::move(fields)) {}

  WorldMapEventFields _fields;
};

// The event record itself, whose owner fills every value.
class WorldMapEventEntry final : public IWorldMapEventEntry {
 public:
  WorldMapEventEntry() = default;
  explicit WorldMapEventEntry(WorldMapEventFields fields) : IWorldMapEventEntry(std::move(fields)) {}

  WorldMapEventFields& Values() { return _fields; }
  // A copy of every value of any entry.
  static WorldMapEventEntry Clone(const IWorldMapEventEntry& entry) {
    return WorldMapEventEntry(entry.Fields());
  }
};

}  // namespace orvik::model
