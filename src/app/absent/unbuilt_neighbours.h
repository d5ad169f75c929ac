// What the HUD's shortcuts and badges ask of features that are not in the game yet: each reports the
// true empty state, so their buttons and badges stay hidden.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/clans/clan_arena_services.h"
#include "model/ratings/rating_services.h"
#include "model/sieges/siege_services.h"
#include "model/world_map/world_map_ui.h"

namespace orvik::app::absent {

// No weekly rating runs, and the rating boss's screen is not in the game.
class NoRatings final : public model::IWeeklyRatingsController, public model::IRatingBossUIMediator {
 public:
  config::RatingStatType CurrentRatingType() const override { return config::RatingStatType::Undefined; }
  void ShowEntrance() override {}
};

// No daily boss can be attacked and no labyrinth shown.
class NoSieges final : public model::IDailyBossController, public model::ILabyrinthRequests {
 public:
  bool CanAttack() const override { return false; }
  bool CanShowLabyrinth() const override { return false; }
};

// No clan-arena chest is placed.
class NoArenaChests final : public model::IPendingChestsController {
 public:
  std::vector<model::PendingChest> PlacedChests() const override { return {}; }
  std::shared_ptr<const model::PendingChest> SpecialChest() const override { return nullptr; }
};

// The world map's screen is never open and opens nothing.
class NoWorldMapPanel final : public model::IWorldMapUIMediator {
 public:
  float NormalizedPanelPosition() const override { return 0; }
  void ForceCurrencyCaveReenter(std::shared_ptr<const model::IWorldMapEventEntry>) override {}
  void SwitchToOtherEvent(int) override {}
  void ShowDailyBossPopup() override {}
  void ShowLevelPacksPopup() override {}
};

}  // namespace orvik::app::absent
