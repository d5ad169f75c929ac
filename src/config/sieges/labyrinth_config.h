// The labyrinth as the hero rules read it: the battlers that may be elite, and each period's elites.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

namespace orvik::config {

// One labyrinth period.
struct LabyrinthEntry {
  std::int32_t ID = 0;
  std::set<std::int32_t> Elites;
};

class ILabyrinthConfig {
 public:
  virtual ~ILabyrinthConfig() = default;
  // Every battler that some period may make elite.
  virtual const std::set<std::int32_t>& Elites() const = 0;
  // The period, or none.
  virtual std::shared_ptr<const LabyrinthEntry> GetSiegeEntry(std::int32_t labyrinthId) const = 0;
};

}  // namespace orvik::config
