/*
 * Pins the numbers of card scaling and growth, first on single stats and then on whole hero
 * entries. ScaleStat and GrowStat are checked with literal factors. The entry tests then get those
 * factors from small in-memory tables through ScaleOf and GrowthOf and pass them to Scale. The
 * order of truncations decides the expected values, so a change that moves or merges a rounding
 * step shows up here as a difference of one or more.
 */
#include "model/formulas/card_stats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "config/battler/battler_ui_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/talents/talents_config.h"

namespace orvik::model::card_stats {
namespace {

// The two ends of the stat range; results past them must stop here instead of wrapping.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(CardStats, ScaleStat) {
  struct Case {
    std::int64_t base;
    CardScale scale;
    std::int64_t expected;
  };
  // The order is base x first factor x multiplier, then the two bonuses, a truncation, and the
  // last factor. In the first row 200 adds 20% and 2 adds 40%. In the fourth, 12.5 becomes 12
  // before the tripling, giving 36 where a late truncation would give 37. Infinity lands on the
  // matching limit and NaN becomes 0.
  const Case cases[] = {
      {100, {3, 1.5, 200, 2, 1}, 756},  // truncate(450 x 1.2 x 1.4)
      {123, {}, 123},                   // the neutral scale keeps the base
      {123, {1, 1, 0, 5, 1}, 246},      // valor 5 doubles
      {10, {1, 1.25, 0, 0, 3}, 36},     // the multiplier applies after truncating 12.5
      {-7, {1, 1.5, 0, 0, 1}, -10},     // truncation is toward zero
      {1, {1, std::numeric_limits<double>::infinity(), 0, 0, 1}, kMax},
      {1, {1, -std::numeric_limits<double>::infinity(), 0, 0, 1}, kMin},
      {1, {1, std::numeric_limits<double>::quiet_NaN(), 0, 0, 1}, 0},
      {kMax / 2, {4, 1, 0, 0, 1}, kMax},  // the integer product saturates
      {kMax / 4, {1, 1, 0, 0, 8}, kMax},  // so does the final multiplier
      {kMax / 4, {1, 1, 0, 0, -8}, kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleStat(c.base, c.scale), c.expected)
        << "base " << c.base << " multiplier " << c.scale.multiplier;
  }
}

TEST(CardStats, ChancePercentRoundsHalfToEvenAndSaturates) {
  // 12.5 goes down to 12 while 13.5 goes up to 14, since both ties take the even neighbour;
  // rounding halves up would give 13 for the first.
  EXPECT_EQ(ChancePercent(0.125), 12);
  EXPECT_EQ(ChancePercent(0.135), 14);
  EXPECT_EQ(ChancePercent(0.35), 35);
  EXPECT_EQ(ChancePercent(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ChancePercent(-std::numeric_limits<double>::infinity()),
            std::numeric_limits<std::int32_t>::min());
  // Converting NaN to an integer is undefined in C++, so zero has to be chosen before the cast.
  EXPECT_EQ(ChancePercent(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Stands in for the game's config with two rarities and two star levels. The getters return
// references to members, so the object must outlive their use.
class Tables final : public config::IBattlerUIConfig {
 public:
  Tables() {
    // Key 0 carries the neutral factor 1, which is what a lookup of an unknown key ends up with.
    _rarities.Add(std::make_shared<config::BattlerHeroRarityEntry>(config::BattlerHeroRarityEntry{0, 1}));
    _rarities.Add(std::make_shared<config::BattlerHeroRarityEntry>(config::BattlerHeroRarityEntry{200, 3}));
    _stars.Add(std::make_shared<config::BattlerHeroStarsEntry>(config::BattlerHeroStarsEntry{0, 1}));
    _stars.Add(std::make_shared<config::BattlerHeroStarsEntry>(config::BattlerHeroStarsEntry{2, 1.5}));
  }
  const config::BattlerHeroClasses& ClassesConfig() const override { return _classes; }
  const config::BattlerHeroRaces& RacesConfig() const override { return _races; }
  const config::BattlerHeroRarities& RarityConfig() const override { return _rarities; }
  const config::BattlerHeroStarsLevels& StarsConfig() const override { return _stars; }
  const config::LocaleTags& LocaleTagsConfig() const override { return _tags; }

 private:
  config::BattlerHeroClasses _classes;
  config::BattlerHeroRaces _races;
  config::BattlerHeroRarities _rarities;
  config::BattlerHeroStarsLevels _stars;
  config::LocaleTags _tags;
};

TEST(CardStats, ScalesAnEntryByItsTables) {
  const Tables tables;
  // The 800 is the hit points, as the expected 6048 = 800 x 4.5 x 1.2 x 1.4 shows.
  config::BattlerHeroEntry entry(7, 800, "");
  entry.Attack = 30;
  entry.Defense = 20;
  entry.Wisdom = 80;
  entry.Agility = 30;
  entry.Power = 100;
  // Rarity 200 gives 3 and stars 2 give 1.5; the second 200 and 2 are the bonuses worth 1.2 and
  // 1.4. Power is then 100 x 4.5 x 1.68 = 756.
  const ScaledStats stats = Scale(entry, ScaleOf(tables, 200, 2, 200, 2, 1));
  EXPECT_EQ(stats.power, 756);
  EXPECT_EQ(stats.hitPoints, 6048);
  EXPECT_EQ(stats.agility, 226);  // truncate(135 x 1.2 x 1.4) = truncate(226.8)
  // Keys the tables lack take their entry 0; a stack of four counts four times.
  const ScaledStats plain = Scale(entry, ScaleOf(tables, 150, 9, 0, 0, 4));
  EXPECT_EQ(plain.attack, 120);
  EXPECT_EQ(plain.defense, 80);
}

TEST(CardStats, GrowStat) {
  struct Case {
    std::int64_t stat;
    std::int32_t percent;
    double blessing;
    std::int64_t expected;
  };
  // Two truncations are expected, one after the percent and one after the blessing: 1234 becomes
  // 1295 and then 1424, where a single product of 1425.27 would give 1425. The row with kMax - 1
  // needs a path that avoids double, which cannot hold 63 significant bits.
  const Case cases[] = {
      {1234, 0, 1, 1234},         {1234, 5, 1, 1295},  // truncate(1295.7)
      {1234, 5, 1.1, 1424},        // truncate(1295 x 1.1): the talents' share truncates first
      {1234, 0, 1.3, 1604},        // truncate(1604.2)
      {-1234, 5, 1, -1295},        // truncation is toward zero
      {kMax - 1, 0, 1, kMax - 1},  // a neutral growth keeps every digit
      {kMax / 2, 150, 1, kMax},    // the talents' product saturates
      {kMax / 2, 0, 3, kMax},      // so does the blessing
  };
  for (const Case& c : cases)
    EXPECT_EQ(GrowStat(c.stat, c.percent, c.blessing), c.expected) << c.stat << " +" << c.percent << "%";
}

// Two nodes of one talent each and a third whose talent the tables lack.
class Talents final : public config::ITalentsConfig {
 public:
  // Nodes 1 and 2 both raise attack, so their percents must add up, while only node 2 raises hit
  // points. Node 3 exists but has no talent resolved.
  Talents() {
    Add(1, {{battle_engine::StatType::ATK, 5}});
    Add(2, {{battle_engine::StatType::ATK, 8}, {battle_engine::StatType::HP, 4}});
    _nodes[3] = std::make_shared<config::TalentsNodeEntry>();
  }
  std::shared_ptr<const config::TalentsTreeEntry> GetTree(std::int32_t) const override { return nullptr; }
  // An unknown id yields null rather than an error, so GrowthOf has to cope with a missing node.
  std::shared_ptr<const config::TalentsNodeEntry> GetNode(std::int32_t id) const override {
    auto found = _nodes.find(id);
    return found == _nodes.end() ? nullptr : found->second;
  }

 private:
  void Add(std::int32_t id, std::map<battle_engine::StatType, std::int32_t> bonuses) {
    auto talent = std::make_shared<config::TalentsTalentEntry>();
    talent->Bonuses = std::move(bonuses);
    auto node = std::make_shared<config::TalentsNodeEntry>();
    // The talent is attached while the node is still mutable; the map keeps it as a pointer to
    // const.
    node->Resolve(talent);
    _nodes[id] = std::move(node);
  }
  std::map<std::int32_t, std::shared_ptr<const config::TalentsNodeEntry>> _nodes;
};

TEST(CardStats, AHerosTalentsAndBlessingGrowItsCard) {
  const Tables tables;
  const Talents talents;
  const std::map<std::int32_t, double> blessings{{1, 0.1}, {2, 0.25}};
  // The growth tables hold plain pointers, so both locals must live as long as this object is
  // used.
  const GrowthTables both{.talents = &talents, .blessings = &blessings};
  config::BattlerHeroEntry hero(7, 800, "");
  hero.Type = battle_engine::CardType::Hero;
  hero.HitPoints = 1000;
  hero.Attack = 300;
  hero.Power = 100;
  // Id 3 has a node without a talent and 99 has no node; neither may add anything or stop the sum.
  const std::int32_t learned[] = {1, 2, 3, 99};

  const CardGrowth growth = GrowthOf(both, hero, learned, 2);
  // 5 from node 1 plus 8 from node 2.
  EXPECT_EQ(growth.attackPercent, 13);
  EXPECT_EQ(growth.hitPointsPercent, 4);
  EXPECT_EQ(growth.defensePercent, 0);
  // Exact comparison is fine for this double, as 1 + 0.25 has an exact binary form.
  EXPECT_EQ(growth.blessing, 1.25);
  EXPECT_EQ(GrowthOf(both, hero, learned, 3).blessing, 1) << "a level without a bonus";
  EXPECT_EQ(GrowthOf({}, hero, learned, 2).attackPercent, 0) << "switched off";
  EXPECT_EQ(GrowthOf({}, hero, learned, 2).blessing, 1);
  // A copy that differs in its type alone, so the zero growth can only come from that.
  config::BattlerHeroEntry unit = hero;
  unit.Type = battle_engine::CardType::Unit;
  EXPECT_EQ(GrowthOf(both, unit, learned, 2).attackPercent, 0) << "only heroes grow";

  // Each of the card grows before the multiplier: 339 = truncate(300 x 1.13), 423 = truncate(339 x 1.25).
  const ScaledStats grown = Scale(hero, ScaleOf(tables, 0, 0, 0, 0, 3), growth);
  // Multiplying before truncating would give 300 x 1.13 x 1.25 x 3 = 1271 instead of 1269.
  EXPECT_EQ(grown.attack, 3 * 423);
  // 1000 x 1.04 x 1.25 = 1300. Power below takes the blessing but no talent percent, hence 125.
  EXPECT_EQ(grown.hitPoints, 3 * 1300);
  EXPECT_EQ(grown.power, 3 * 125);
  const ScaledStats plain = Scale(hero, ScaleOf(tables, 200, 2, 200, 2, 3));
  // A default growth must match the call without one, even with fractional scale factors in play.
  const ScaledStats neutral = Scale(hero, ScaleOf(tables, 200, 2, 200, 2, 3), CardGrowth{});
  EXPECT_EQ(neutral.attack, plain.attack);
  EXPECT_EQ(neutral.hitPoints, plain.hitPoints);
  EXPECT_EQ(neutral.power, plain.power);
}

}  // namespace
}  // namespace orvik::model::card_stats
