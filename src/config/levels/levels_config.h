// The clicker's level map: levels 1 to 100 and any later rows, folded onto the hundred-level cycle
// for any level number, with the world map's packs, forts, info markers and altars.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/levels/level_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IMobsConfig;

// The obstacle table that the obstacle factory draws each level's monsters from; the levels config
// fills it, the idle-progress calculator owns it.
class IObstacleConfig {
 public:
  virtual ~IObstacleConfig() = default;
  virtual void Clear() = 0;
  virtual void AddLevel(int32_t level, const std::vector<int32_t>* mobs, const std::vector<int32_t>* bosses,
                        std::vector<int32_t> primalMobs, std::vector<int32_t> chests) = 0;
  virtual void AddMob(int32_t id, int32_t armor, Element weakElement) = 0;
};

class ILevelsConfig {
 public:
  virtual ~ILevelsConfig() = default;
  virtual IObstacleConfig* FactoryConfig() const = 0;
  // (start, count) of the chunk of at most `limit` same-setting levels that holds the level.
  virtual std::pair<int32_t, int32_t> GetSettingRange(int32_t level, int32_t limit) const = 0;
  // The effective entry of any level; throws std::out_of_range when its base level has none.
  virtual std::shared_ptr<const LevelEntry> GetLevelEntry(int32_t levelNumber) const = 0;
  virtual std::shared_ptr<const LevelPackEntry> GetLevelPackEntry(int32_t id) const = 0;
  virtual std::vector<std::shared_ptr<const LevelPackEntry>> GetAllLevelPacks() const = 0;
  virtual std::shared_ptr<const LevelFortEntry> GetFortEntry(int32_t id) const = 0;
  virtual std::shared_ptr<const LevelInfoEntry> GetInfoEntry(int32_t id) const = 0;
  virtual std::shared_ptr<const LevelAltarEntry> GetAltarEntry(int32_t id) const = 0;
  virtual const generic::OrderedMap<int32_t, std::shared_ptr<const LevelInfoEntry>>& GetAllLevelInfos()
      const = 0;
  virtual const generic::OrderedMap<int32_t, std::shared_ptr<const LevelAltarEntry>>& GetAllLevelAltars()
      const = 0;
  virtual int32_t GetSetting(int32_t levelNumber) const = 0;
  virtual bool LevelHasChests(int32_t level) const = 0;
};

namespace levels_detail {
struct Map {
  std::map<int32_t, std::shared_ptr<const LevelEntry>> levels;
  generic::OrderedMap<int32_t, std::shared_ptr<const LevelPackEntry>> packs;
  generic::OrderedMap<int32_t, std::shared_ptr<const LevelFortEntry>> forts;
  generic::OrderedMap<int32_t, std::shared_ptr<const LevelInfoEntry>> infos;
  generic::OrderedMap<int32_t, std::shared_ptr<const LevelAltarEntry>> altars;
};
}  // namespace levels_detail

class LevelsConfig final : public StagedConfigurable<levels_detail::Map>, public ILevelsConfig {
 public:
  static constexpr int32_t DefinedLevels = 100;
  static constexpr int RowsPerFrame = 300;

  // Set by the container: the mobs, and the obstacle table this config fills (none: nothing filled).
  IMobsConfig* MobsConfig = nullptr;
  IObstacleConfig* ObstacleTable = nullptr;

  generic::Steps Configure(bool wait, ConfigTables tables) override;
  // Registers every mob in the obstacle table.
  void ResolveCrossDependencies() override;
  // The obstacle table is filled once the pass is in force, so that a failed pass leaves it whole.
  void Commit() override;
  void Revert() override;

  // 1 to 100 for positive numbers: the remainder, 0 read as 100.
  static int32_t GetModLevel(int32_t levelNumber);

  IObstacleConfig* FactoryConfig() const override { return ObstacleTable; }
  std::pair<int32_t, int32_t> GetSettingRange(int32_t level, int32_t limit) const override;
  std::shared_ptr<const LevelEntry> GetLevelEntry(int32_t levelNumber) const override;
  std::shared_ptr<const LevelPackEntry> GetLevelPackEntry(int32_t id) const override;
  std::vector<std::shared_ptr<const LevelPackEntry>> GetAllLevelPacks() const override;
  std::shared_ptr<const LevelFortEntry> GetFortEntry(int32_t id) const override;
  std::shared_ptr<const LevelInfoEntry> GetInfoEntry(int32_t id) const override;
  std::shared_ptr<const LevelAltarEntry> GetAltarEntry(int32_t id) const override;
  const generic::OrderedMap<int32_t, std::shared_ptr<const LevelInfoEntry>>& GetAllLevelInfos()
      const override {
    return Live().infos;
  }
  const generic::OrderedMap<int32_t, std::shared_ptr<const LevelAltarEntry>>& GetAllLevelAltars()
      const override {
    return Live().altars;
  }
  int32_t GetSetting(int32_t levelNumber) const override { return GetLevelEntry(levelNumber)->SettingIndex; }
  bool LevelHasChests(int32_t level) const override { return GetLevelEntry(level)->ChestIndex > 0; }

 private:
  void FillObstacles(bool withMobs);
};

}  // namespace orvik::config
