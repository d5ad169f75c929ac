/*
 * Pins two recycling rules: how many whole sets a stock holds, and which heroes may be given up.
 * The second starts from a hero that passes and spoils it in one respect at a time, so a failure
 * names its reason.
 */
#include "model/formulas/hero_recycle.h"

#include <gtest/gtest.h>

namespace orvik::model::hero_recycle {
namespace {

TEST(HeroRecycle, CompleteSetsCountWholeSetsOfPositiveStocksOnly) {
  // 47 in sets of 20 gives 2 and leaves 7 over. A set size of 0 gives 0 instead of dividing, and a
  // stock of -4 gives 0, not -2.
  const std::tuple<std::int64_t, std::int64_t, std::int64_t> rows[] = {
      {7, 3, 2}, {47, 20, 2}, {20, 20, 1}, {19, 20, 0}, {0, 20, 0}, {5, 0, 0}, {-4, 2, 0}};
  for (const auto& [amount, size, sets] : rows)
    EXPECT_EQ(CompleteSets(amount, size), sets) << amount << "/" << size;
}

TEST(HeroRecycle, OnlyAPlainActiveHeroOfOneOwnerMayGo) {
  HeroData plain;
  plain.State = HeroState::Active;
  plain.Gild = 3;  // gilds are counted, never a reason to keep the hero
  EXPECT_TRUE(CanRecycleHero(plain));
  std::vector<std::pair<const char*, HeroData>> kept;
  // Works on a copy, so no change carries over into the next case.
  auto with = [&](const char* why, auto change) {
    HeroData hero = plain;
    change(hero);
    kept.emplace_back(why, hero);
  };
  with("inactive", [](HeroData& h) { h.State = HeroState::Inactive; });
  with("on a mission", [](HeroData& h) {
    h.State = HeroState::Mining;
    h.MisssionId = MissionId::Mine(4);
  });
  with("shared", [](HeroData& h) { h.Shared = true; });
  with("valor", [](HeroData& h) { h.Valor = 1; });
  with("blessing", [](HeroData& h) { h.Cap = 1; });
  with("gem", [](HeroData& h) { h.InfinityGemSince = generic::DateTime(2026, 1, 1); });
  with("rune", [](HeroData& h) { h.Runes[3] = 7001; });
  with("talent", [](HeroData& h) { h.Talents = {0, 12}; });
  for (const auto& [why, hero] : kept) EXPECT_FALSE(CanRecycleHero(hero)) << why;
}

}  // namespace
}  // namespace orvik::model::hero_recycle
