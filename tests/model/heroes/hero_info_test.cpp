/*
 * Checks that a hero's mission identifier alone tells a mine from a realm mission, and that heroes
 * can be sorted by id.
 */
#include "model/heroes/hero_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvik::model {
namespace {

HeroInfo Hero(std::int32_t id) {
  auto entry = std::make_shared<config::HeroConfigEntry>();
  entry->ID = id;
  return HeroInfo(entry);
}

TEST(HeroInfo, TellsAMineFromARealmMissionAndNoMissionAtAll) {
  HeroInfo hero = Hero(2);
  // A new hero has a default mission, which must count as no mission of either kind.
  EXPECT_FALSE(hero.IsOnAMission() || hero.IsOnAMine() || hero.IsOnARealm());
  hero.MissionId = MissionId::ForMine(7);
  EXPECT_TRUE(hero.IsOnAMission() && hero.IsOnAMine());
  EXPECT_FALSE(hero.IsOnARealm());
  hero.MissionId =
      MissionId::ForRealm("0f8fad5b-d9cb-469f-a165-70867728950e", config::RealmEntityType::Lair, false);
  EXPECT_TRUE(hero.IsOnAMission() && hero.IsOnARealm());
  EXPECT_FALSE(hero.IsOnAMine());
}

TEST(HeroInfo, HeroesSortByTheirId) {
  // The ids start out of order, so the sort has to move them.
  std::vector<HeroInfo> heroes{Hero(5), Hero(1), Hero(3)};
  std::sort(heroes.begin(), heroes.end());
  EXPECT_EQ(heroes[0].ID(), 1);
  EXPECT_EQ(heroes[2].ID(), 5);
}

}  // namespace
}  // namespace orvik::model
