// What the HUD's shortcuts and badges ask of features that are not in the game yet: each reports the
// true empty state, so their buttons and badges stay hidden.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/clans/clan_arena_services.h"
#include "model/sieges/siege_services.h"

namespace orvik::app::absent {

// No daily boss can be attacked.
class NoSieges final : public model::IDailyBossController {
 public:
  bool CanAttack() const override { return false; }
  std::optional<model::DailyBossData> Data() const override { return std::nullopt; }
};

// No clan-arena chest is placed.
class NoArenaChests final : public model::IPendingChestsController {
 public:
  std::vector<model::PendingChest> PlacedChests() const override { return {}; }
  std::shared_ptr<const model::PendingChest> SpecialChest() const override { return nullptr; }
};

}  // namespace orvik::app::absent
