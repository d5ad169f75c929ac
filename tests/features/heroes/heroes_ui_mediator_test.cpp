#include "features/heroes/heroes_ui_mediator.h"

#include <gtest/gtest.h>

namespace orvik::features::heroes {
namespace {

using model::GameMode;

TEST(HeroesPlacement, NarrowingFiltersHideMaxedHeroesAndActiveOnlyDropsAwayOnes) {
  const std::vector<HeroPlacement> heroes{
      {1, true, false, false, true},    // the main hero stays whatever its level
      {2, false, false, false, true},   // maxed: hidden
      {3, false, true, false, false},   // shared or on a mission
      {4, false, false, true, true},    // dead stays listed even when maxed
      {5, false, false, false, false},  // ordinary
      {6, true, false, false, true},    // an NPC or a locked special hero
  };
  PlacedHeroes upgradable = PlaceHeroes(heroes, HeroesViewFilter::Upgradable);
  EXPECT_EQ(upgradable.ordinary, (std::vector<std::int32_t>{1, 3, 4, 5, 6}));
  EXPECT_EQ(upgradable.hidden, (std::vector<std::int32_t>{2}));
  PlacedHeroes active = PlaceHeroes(heroes, HeroesViewFilter::ActiveOnly);
  EXPECT_EQ(active.ordinary, (std::vector<std::int32_t>{1, 4, 5, 6}));
  EXPECT_EQ(active.hidden, (std::vector<std::int32_t>{2}));
  // Nothing maxed: no hidden list at all, not an empty one.
  EXPECT_FALSE(PlaceHeroes({{5, false, false, false, false}}, HeroesViewFilter::ActiveOnly).hidden);
}

TEST(HeroesBuyButton, HiresActivatesOrUpgradesAndIgnoresTapsItMustNotTake) {
  struct Case {
    bool pending;
    GameMode mode;
    bool owned;
    int level;
    BuyAction expected;
  };
  const Case cases[] = {
      {false, GameMode::Clicker, false, 0, BuyAction::Hire},
      {false, GameMode::Clicker, true, 0, BuyAction::Activate},
      {false, GameMode::Clicker, true, 12, BuyAction::Upgrade},
      {true, GameMode::Clicker, true, 12, BuyAction::None},  // a refresh is pending: the record may be stale
      {false, GameMode::PVP, true, 12, BuyAction::None},
      {false, GameMode::Arena, false, 0, BuyAction::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideBuy(c.pending, c.mode, c.owned, c.level), c.expected)
        << c.pending << " " << generic::EnumToString(c.mode) << " " << c.owned << " " << c.level;
  }
}

}  // namespace
}  // namespace orvik::features::heroes
