// The idle simulation's own light obstacle model: a level table and a mob table copied from the game
// configs, and a factory with its own draws and boss levels at every fifth level.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/levels/levels_config.h"
#include "core/idle/idle_progress.h"
#include "core/idle/idle_steps.h"
#include "model/formulas/core_math.h"
#include "model/formulas/seeded_random.h"
#include "model/gameplay/constants.h"

namespace orvik::core::idle {

// Bosses stand on every fifth level in the simulation, whatever the game's step.
inline constexpr std::int32_t kLevelsPerBoss = 5;
inline bool IsBossLevel(std::int32_t level) { return level % kLevelsPerBoss == 0; }

using IdList = std::optional<std::vector<std::int32_t>>;

// One level: its four mob lists, each possibly missing.
struct IdleLevelEntry {
  std::int32_t level = 0;
  IdList mobs;
  IdList bosses;
  IdList primal;
  IdList chests;

  // A copy under another level number.
  IdleLevelEntry Clone(std::int32_t number) const;
  // A row of at least 8 cells: the level in cell 0, the four lists in cells 4 to 7; none when shorter.
  static std::optional<IdleLevelEntry> ParseRow(const std::vector<std::string>& row);
  // Comma-separated ids above 0, spaces ignored; none when nothing is left.
  static IdList ParseIndexes(std::string_view text);
  // Each missing list takes the template's.
  void Fill(const IdleLevelEntry& from);
};

struct IdleMobEntry {
  std::int32_t id = 0;
  std::int32_t armor = 0;
  config::Element element = config::Element::Neutral;

  // A row of at least 10 cells: the id in cell 0, the element number in 8, the armour in 9.
  static std::optional<IdleMobEntry> ParseRow(const std::vector<std::string>& row);
};

// The level and mob tables, with levels past 100 folded onto the hundred-level cycle.
class IdleObstacleConfig final : public config::IObstacleConfig {
 public:
  static constexpr std::int32_t DefinedLevelsCount = model::constants::DefinedLevelsCount;

  void Clear() override;
  void AddLevel(std::int32_t level, const std::vector<std::int32_t>* mobs,
                const std::vector<std::int32_t>* bosses, std::vector<std::int32_t> primalMobs,
                std::vector<std::int32_t> chests) override;
  void AddMob(std::int32_t id, std::int32_t armor, config::Element weakElement) override;

  void AddLevel(IdleLevelEntry entry) { _levels[entry.level] = std::move(entry); }
  // Creates levels 1 to maxLevel and marks the table filled.
  void Fill(std::int32_t maxLevel);
  // Until the table is filled, any level; afterwards only the stored ones.
  const IdleLevelEntry* GetLevel(std::int32_t level);
  const IdleLevelEntry* GetOrCreate(std::int32_t level);
  const IdleMobEntry* GetMob(std::int32_t id) const;
  bool Filled() const { return _filled; }

 private:
  std::map<std::int32_t, IdleLevelEntry> _levels;
  std::map<std::int32_t, IdleMobEntry> _mobs;
  bool _filled = false;
};

// Makes the simulated obstacles: hit points and gold from the level formulas without map modifiers.
class IdleObstacleFactory {
 public:
  IdleObstacleFactory(IdleObstacleConfig& config, std::optional<model::SeededRandom> random = std::nullopt);

  std::optional<SimObstacle> GetObstacle(std::int32_t level, bool startMob, const OParams& oprms,
                                         double minChestProb);
  std::optional<SimObstacle> GetObstacle(const IdleLevelEntry& entry, bool startMob, const OParams& oprms,
                                         double minChestProb);
  // A chest of the level, its hit points not truncated.
  SimObstacle GetChest(const OParams& oprms, std::int32_t level, config::Element element);
  Quad CalculateHp(const OParams& oprms, std::int32_t level, bool chest, bool isBossLevel);
  Quad CalculateGold(Quad hp) const;

  IdleObstacleConfig& Config() { return _config; }

 private:
  std::optional<SimObstacle> GetSpecialObstacle(const IdleLevelEntry& entry, bool startMob,
                                                const OParams& oprms, double minChestProb);
  std::optional<SimObstacle> GetNormalObstacle(const IdleLevelEntry& entry, bool startMob,
                                               const OParams& oprms);
  std::int32_t Sample(const IdList& list);

  IdleObstacleConfig& _config;
  model::SeededRandom _random;
  model::ObstacleHPCache _hp;
};

}  // namespace orvik::core::idle
