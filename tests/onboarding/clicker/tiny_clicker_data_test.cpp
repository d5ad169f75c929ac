/*
 * Pins the clicker's balance tables and the arithmetic built on them, with no scene or running
 * game. Levels, rarities and artifacts are looked up by scenario or id, and hero configs are
 * loaded into a list that the tests then index by position. Heroes made from those configs go
 * through UpdateHero for price, damage and state, or into TinyClickerGameData, which keeps the
 * roster and sums its damage. The expected numbers are literals, so a change to a table has to be
 * repeated here.
 */
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "generic/records/fields.h"
#include "onboarding/clicker/tiny_clicker_data.h"
#include "onboarding/clicker/tiny_clicker_utils.h"

namespace orvik::onboarding {
namespace {

using S = TinyClickerScenario;
namespace data = tiny_clicker_data;
namespace utils = tiny_clicker_utils;

TEST(TinyClickerDataTest, ScenarioLevelCounts) {
  struct Case {
    S scenario;
    int count;
  };
  // WebClicker's million levels are generated by formula, the other scenarios have short lists.
  for (Case c : {Case{S::Clicker, 4}, Case{S::Tower, 2}, Case{S::ClickerAndTower, 5},
                 Case{S::TowerAndClicker, 4}, Case{S::WebClicker, 1000000}, Case{S::Quick, 1}}) {
    TinyClickerScenarioData scenario;
    ASSERT_TRUE(data::GetScenarioData(c.scenario, scenario));
    EXPECT_EQ(scenario.GetLevelCount(), c.count) << generic::EnumName(c.scenario);
  }
  // A value outside the enum makes the lookup return false, and the untouched record still reports
  // the generated count of 1000000.
  TinyClickerScenarioData outside;
  EXPECT_FALSE(data::GetScenarioData(static_cast<S>(42), outside));
  EXPECT_EQ(outside.GetLevelCount(), 1000000);
}

TEST(TinyClickerDataTest, ClickerPlaysThreeGoblinLevelsAndATimedBoss) {
  TinyClickerScenarioData scenario;
  data::GetScenarioData(S::Clicker, scenario);
  // Indexed by level from 0, so the boss is entry 3: one obstacle with 250 hit points.
  const int counts[] = {5, 10, 10, 1};
  const int hp[] = {3, 8, 20, 250};
  for (int i = 0; i < 4; ++i) {
    const auto& level = scenario.GetLevel(i);
    EXPECT_EQ(level.ObstacleCount, counts[i]);
    EXPECT_EQ(level.ObstacleHp, Quad(hp[i]));
    EXPECT_EQ(level.IsBossLevel, i == 3);
  }
  EXPECT_EQ(scenario.GetLevel(3).Timer, 30);
  EXPECT_EQ(scenario.GetLevel(3).ObstacleEntries, std::vector<int>{2103});
}

TEST(TinyClickerDataTest, GeneratedLevelsFollowTheClickerFormulas) {
  TinyClickerScenarioData web;
  data::GetScenarioData(S::WebClicker, web);
  // Levels count from 0, so index 4 is the fifth level, a boss with a single obstacle, against ten
  // ordinary ones at index 0.
  const auto& boss = web.GetLevel(4);
  EXPECT_TRUE(boss.IsBossLevel);
  EXPECT_EQ(boss.ObstacleCount, 1);
  EXPECT_EQ(boss.Timer, 30);
  EXPECT_EQ(boss.ObstacleHp, Quad(105));
  EXPECT_EQ(boss.ObstacleReward, Quad(10));
  const auto& first = web.GetLevel(0);
  EXPECT_FALSE(first.IsBossLevel);
  EXPECT_EQ(first.ObstacleCount, 10);
  EXPECT_EQ(first.ObstacleHp, Quad(10));
  EXPECT_EQ(first.ObstacleReward, Quad(1));
}

TEST(TinyClickerDataTest, RarityTable) {
  struct Case {
    int id;
    int sprite;
    const char* name;
    int limit;
  };
  // Ids go up in tens, and the name's suffix counts steps within a family: 50 is the first
  // legendary, so 130, eight steps on, is LEGENDARY_9. Ids without a row, such as 15 and 350, fall
  // back to common instead of failing.
  for (Case c : {Case{15, 0, "RARITY_COMMON", 600}, Case{0, 0, "RARITY_COMMON", 600},
                 Case{10, 1, "RARITY_UNCOMMON", 800}, Case{50, 5, "RARITY_LEGENDARY", 3000},
                 Case{130, 5, "RARITY_LEGENDARY_9", 3000}, Case{150, 6, "RARITY_MYTHIC", 4000},
                 Case{340, 7, "RARITY_DIVINE_10", 5000}, Case{350, 0, "RARITY_COMMON", 600}}) {
    TinyClickerRarity r = data::GetRarityData(c.id);
    EXPECT_EQ(r.SpriteIndex, c.sprite) << c.id;
    EXPECT_EQ(r.NameKey, c.name) << c.id;
    EXPECT_EQ(r.LevelLimit, c.limit) << c.id;
  }
}

TEST(TinyClickerDataTest, ArtifactShopAndPrices) {
  EXPECT_EQ(data::GetArtifactsShop(0, {}), (std::vector<int>{50, 20, 160}));
  // Owning 20 removes it from the fixed offer of 50, 20, 160; the other two keep their order and a
  // further artifact fills the third place.
  std::vector<int> withOwned = data::GetArtifactsShop(0, {20});
  ASSERT_EQ(withOwned.size(), 3U);
  EXPECT_EQ(withOwned[0], 50);
  EXPECT_EQ(withOwned[1], 160);
  EXPECT_NE(withOwned[2], 20);
  std::vector<int> owned{50, 20};
  // Here the picks are not pinned, only their rules: three offers, each with a known id and none
  // already owned.
  std::vector<int> random = data::GetArtifactsShop(7, owned);
  ASSERT_EQ(random.size(), 3U);
  for (int id : random) EXPECT_TRUE(id != 50 && id != 20 && data::GetArtifactData(id));
  EXPECT_EQ(data::GetArtifactUpgPrice({10, 1}), 2);
  // An unknown artifact costs 0 rather than failing.
  EXPECT_EQ(data::GetArtifactUpgPrice({999, 1}), 0);
  EXPECT_EQ(data::Artifacts().size(), 28U);
  EXPECT_EQ(data::GetArtifactData(260)->Icon, "artifact_first_sword");
}

TEST(TinyClickerDataTest, ArtifactEffectsSumByLevel) {
  TinyClickerArtifactActions actions;
  // Without a list there is nothing to sum, and Upd reports that by returning false.
  EXPECT_FALSE(actions.Upd(nullptr));
  std::vector<TinyClickerArtifactData> owned{{8010, 3}, {20, 1}};
  ASSERT_TRUE(actions.Upd(&owned));
  // Artifact 8010 takes 0.02 off per level, so level 3 gives 0.06. An effect that no owned
  // artifact has reads as 0.
  EXPECT_FLOAT_EQ(actions.GetAction(config::ArtifactEffectType::HeroesPriceReduction), 0.06F);
  EXPECT_EQ(actions.GetAction(config::ArtifactEffectType::GoldCritChance), 0.0F);
}

TEST(TinyClickerDataTest, RosterOrderAndStats) {
  utils::HeroConfigs configs;
  utils::GetHeroConfigs(configs);
  TinyClickerGameData game;
  game.UpdateHeroesStats();
  // With an empty roster a tap still deals 1, while damage per second is zero.
  EXPECT_EQ(game.Dpc, Quad(1));
  EXPECT_EQ(game.Dps, Quad());
  // Positions 0, 1 and 3 of the config list hold heroes 1, 20 and 40; hero 30, at position 2, is
  // held back for the insertion below.
  for (int id : {1, 20, 40}) game.AddHero(configs[id == 1 ? 0 : id == 20 ? 1 : 3], false);
  // Adding hero 20 a second time must leave the roster at three.
  game.AddHero(configs[1], false);
  ASSERT_EQ(game.GetHeroes().size(), 3U);
  game.AddHero(configs[2], true);  // hero 30 goes before hero 40, the first not weaker than it
  std::vector<int> ids;
  for (const auto& hero : game.GetHeroes()) ids.push_back(hero->Config->Id);
  EXPECT_EQ(ids, (std::vector<int>{1, 20, 30, 40}));
  // Hero 1 strengthens the tap, not the damage per second: 1 + 2 = 3 per tap. Hero 20 alone makes
  // up the 5 per second.
  game.GetHero(1)->Level = 2;
  game.GetHero(1)->Dps = Quad(2);
  game.GetHero(20)->Level = 1;
  game.GetHero(20)->Dps = Quad(5);
  game.UpdateHeroesStats();
  EXPECT_EQ(game.Dpc, Quad(3));
  EXPECT_EQ(game.Dps, Quad(5));
  // Heroes 30 and 40 are in the roster but were given no level, so the list for the save leaves
  // them out.
  ASSERT_EQ(game.GetHeroDatas().size(), 2U);
  EXPECT_EQ(game.GetHeroDatas()[1].ConfigId, 20);
}

TEST(TinyClickerDataTest, SaveRoundTripsThroughItsJson) {
  TinyClickerSaveData save;
  save.CurrentLevel = 2;
  save.Coins = Quad(54);
  save.TotalCoins = Quad(99);
  save.Artifacts = {{50, 2}};
  save.ArtifactsShop = {20, 160};
  save.Achieve.Set("100", TinyClickerAchieveProgress{true, Quad(500000), true});
  save.Heroes = {{20, 3}};
  generic::Json json = generic::WriteRecord(save);
  EXPECT_TRUE(json["Heroes"].IsArray());
  // IfBool is tested before it is dereferenced, so a value of another type fails the check instead
  // of crashing the test.
  EXPECT_TRUE(json["Achieve"]["100"]["Complete"].IfBool() && *json["Achieve"]["100"]["Complete"].IfBool());
  // The record goes through text as well as the JSON tree, so number formatting and parsing are
  // covered too.
  auto back = generic::ReadRecord<TinyClickerSaveData>(generic::ParseJson(generic::WriteJson(json)));
  EXPECT_EQ(back.CurrentLevel, 2);
  EXPECT_EQ(back.Coins, Quad(54));
  EXPECT_EQ(back.Heroes[0].Level, 3);
  EXPECT_EQ(back.Artifacts[0].ArtifactId, 50);
  EXPECT_EQ(back.Achieve.Find("100")->Value, Quad(500000));
  // A save with missing fields throws instead of being filled with defaults.
  EXPECT_THROW(generic::ReadRecord<TinyClickerSaveData>(generic::ParseJson(R"({"CurrentLevel":1})")),
               generic::JsonError);
}

// Heroes: one row per case of price, damage and state.
TEST(TinyClickerUtilsTest, HeroTableAndRefresh) {
  // The list starts with a null entry to show that GetHeroConfigs replaces the contents: appending
  // would give 16.
  utils::HeroConfigs configs{nullptr};
  utils::GetHeroConfigs(configs);
  ASSERT_EQ(configs.size(), 15U);
  std::vector<int> ids;
  for (const auto& c : configs) ids.push_back(c->Id);
  // The order is not numeric, as 2202 comes last, and the cases below pick heroes by position: 1
  // is hero 20, 4 is hero 50, 9 is hero 295.
  EXPECT_EQ(ids, (std::vector<int>{1, 20, 30, 40, 50, 60, 70, 80, 90, 295, 375, 470, 3000, 3030, 2202}));
  EXPECT_EQ(configs[9]->Price, Quad::Parse("1.68E+47"));
  EXPECT_EQ(configs[1]->Abilities[0]->Descr, "HERO_ABILITY_8_DESCR");
  EXPECT_EQ(configs[9]->Abilities[0]->Descr, "HERO_ABILITY_DAILY_LIGHT_ANGEL_DESC");

  auto hero = [&](int index, int level) {
    TinyClickerHero h;
    h.Config = configs[static_cast<std::size_t>(index)];
    h.Level = level;
    return h;
  };
  TinyClickerArtifactActions none;
  struct Case {
    int index;
    int level;
    int coins;
    Quad price;
    Quad dps;
    TinyHeroState state;
  };
  // Hero 20 costs 50 at level 0, so 49 coins leave it Available and 50 make it Ownable. Its damage
  // is 5 a level, 45 at level 9, but level 10 doubles it: 10 x 5 x 2 = 100. Hero 50 at level 27
  // has a factor of 6.
  for (Case c : {Case{1, 0, 49, Quad(50), Quad(), TinyHeroState::Available},
                 Case{1, 0, 50, Quad(50), Quad(), TinyHeroState::Ownable},
                 Case{1, 1, 53, Quad(53), Quad(5), TinyHeroState::Upgradable},
                 Case{1, 9, 0, Quad(591), Quad(45), TinyHeroState::Owned},
                 Case{1, 10, 0, Quad(598), Quad(100), TinyHeroState::Owned},
                 Case{4, 27, 0, Quad(), Quad(27 * 245 * 6), TinyHeroState::Owned}}) {
    TinyClickerHero h = hero(c.index, c.level);
    utils::UpdateHero(h, Quad(c.coins), none);
    // A zero price in a row means that the price is not checked there.
    if (c.price != Quad()) EXPECT_EQ(h.Price, c.price) << c.index << "@" << c.level;
    EXPECT_EQ(h.Dps, c.dps) << c.index << "@" << c.level;
    EXPECT_EQ(h.State, c.state) << c.index << "@" << c.level;
  }
  TinyClickerHero first = hero(1, 0);
  utils::UpdateHero(first, Quad(), none);
  // An unhired hero deals nothing yet, but NextDps already shows the 5 that level 1 would bring.
  EXPECT_EQ(first.NextDps, Quad(5));
  EXPECT_EQ(first.LevelLimit, 600);

  TinyClickerHero grasshopper = hero(11, 30);
  utils::UpdateHero(grasshopper, Quad(), none);
  // Far beyond 64-bit integers, so the product is taken in Quad on both sides.
  EXPECT_EQ(grasshopper.Dps, Quad(30) * Quad::Parse("5E+130"));
  EXPECT_EQ(grasshopper.LevelLimit, 3000);
  TinyClickerHero naga = hero(13, 1);
  utils::UpdateHero(naga, Quad(), none);
  EXPECT_EQ(naga.LevelLimit, 5000);

  TinyClickerArtifactActions half;
  std::vector<TinyClickerArtifactData> owned{{8010, 25}};  // 25 x 0.02 off every price
  half.Upd(&owned);
  TinyClickerHero cheap = hero(1, 1);
  utils::UpdateHero(cheap, Quad(), half);
  // Half of the 53 that level 1 costs without artifacts. The result keeps its half coin, so the
  // discounted price is not rounded to whole coins.
  EXPECT_NEAR(static_cast<double>(cheap.Price), 26.5, 1e-4);
}

}  // namespace
}  // namespace orvik::onboarding
