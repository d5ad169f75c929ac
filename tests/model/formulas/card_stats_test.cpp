#include "model/formulas/card_stats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "config/battler/battler_ui_config.h"
#include "config/heroes/battler_hero_entry.h"

namespace orvik::model::card_stats {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(CardStats, ScaleStat) {
  struct Case {
    std::int64_t base;
    CardScale scale;
    std::int64_t expected;
  };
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
  EXPECT_EQ(ChancePercent(0.125), 12);
  EXPECT_EQ(ChancePercent(0.135), 14);
  EXPECT_EQ(ChancePercent(0.35), 35);
  EXPECT_EQ(ChancePercent(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ChancePercent(-std::numeric_limits<double>::infinity()),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ChancePercent(std::numeric_limits<double>::quiet_NaN()), 0);
}

class Tables final : public config::IBattlerUIConfig {
 public:
  Tables() {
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
  config::BattlerHeroEntry entry(7, 800, "");
  entry.Attack = 30;
  entry.Defense = 20;
  entry.Wisdom = 80;
  entry.Agility = 30;
  entry.Power = 100;
  const ScaledStats stats = Scale(entry, ScaleOf(tables, 200, 2, 200, 2, 1));
  EXPECT_EQ(stats.power, 756);
  EXPECT_EQ(stats.hitPoints, 6048);
  EXPECT_EQ(stats.agility, 226);  // truncate(135 x 1.2 x 1.4) = truncate(226.8)
  // Keys the tables lack take their entry 0; a stack of four counts four times.
  const ScaledStats plain = Scale(entry, ScaleOf(tables, 150, 9, 0, 0, 4));
  EXPECT_EQ(plain.attack, 120);
  EXPECT_EQ(plain.defense, 80);
}

}  // namespace
}  // namespace orvik::model::card_stats
