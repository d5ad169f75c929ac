// The siege and labyrinth as the hero rules ask of them, until those features read their tables:
// no battler is elite in either and no period exists.
#pragma once

#include <memory>
#include <set>

#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"

namespace orvik::framework {
class Container;
}

namespace orvik::app::absent {

class NoBossSieges final : public config::IBossSiegeConfig {
 public:
  const std::set<std::int32_t>& Elites() const override { return _none; }
  std::shared_ptr<const config::BossSiegeEntry> GetSiegeEntry(std::int32_t) const override { return nullptr; }

 private:
  std::set<std::int32_t> _none;
};

class NoLabyrinths final : public config::ILabyrinthConfig {
 public:
  const std::set<std::int32_t>& Elites() const override { return _none; }
  std::shared_ptr<const config::LabyrinthEntry> GetSiegeEntry(std::int32_t) const override { return nullptr; }

 private:
  std::set<std::int32_t> _none;
};

// Registers both where the container has none.
void RegisterSiegeConfigs(framework::Container& main);

}  // namespace orvik::app::absent
