/*
 * Checks which currencies a science upgrade is offered in and what it then costs. An offer list is
 * computed from a seed, a science number and an ads flag, and its first tier has to be gold. The
 * share table is also rolled directly, so that the borders between currencies can be tested
 * without a seed.
 */
#include "model/formulas/science_upgrades.h"

#include <gtest/gtest.h>

#include "config/science/science_entries.h"

namespace orvik::model {
namespace {

using config::LootType;

TEST(ScienceUpgrades, TheSeedIsHalvedTowardZero) {
  for (bool ads : {false, true}) {
    EXPECT_EQ(ScienceUpgrades::Calculate(7, 5, ads), ScienceUpgrades::Calculate(6, 5, ads));
    // Division toward zero makes -7 and -6 both -3; rounding down would turn -7 into -4 and break
    // the match.
    EXPECT_EQ(ScienceUpgrades::Calculate(-7, 5, ads), ScienceUpgrades::Calculate(-6, 5, ads));
  }
}

TEST(ScienceUpgrades, TierZeroIsAlwaysOfferedInGoldAndAdsOnlyWhereSupported) {
  // Guards the ads case: without it the test would pass even if no advertisement were ever
  // offered.
  bool sawAds = false;
  for (std::int32_t seed = -40; seed < 400; seed += 7) {
    for (std::int32_t science : {0, 5, 71}) {
      EXPECT_EQ(ScienceUpgrades::Calculate(seed, science, false)[0], LootType::Gold);
      for (const auto& offer : ScienceUpgrades::Calculate(seed, science, false))
        EXPECT_NE(offer, LootType::Advertisement);
      for (const auto& offer : ScienceUpgrades::Calculate(seed, science, true))
        sawAds = sawAds || offer == LootType::Advertisement;
    }
  }
  EXPECT_TRUE(sawAds);
}

TEST(ScienceUpgrades, ARollPastTheSharesOffersNothing) {
  // Shares of ten stack up: rolls 0 to 9 are gold, 10 to 19 soul, 20 to 29 bottle, and 30 falls
  // past them all.
  const ScienceUpgrades::Data data{100, 10, 10, 10, 0};
  EXPECT_EQ(data.Random(9), LootType::Gold);
  EXPECT_EQ(data.Random(19), LootType::Soul);
  EXPECT_EQ(data.Random(29), LootType::Bottle);
  EXPECT_EQ(data.Random(30), std::nullopt);
  // A roll of 500 still gives gold, which fits reducing it by the leading 100 to 0.
  EXPECT_EQ((ScienceUpgrades::Data{100, 10, 0, 0, 0}.Random(500)), LootType::Gold);
}

TEST(ScienceUpgrades, PricesByCurrency) {
  config::ScienceEntry entry;
  entry.BaseCost = generic::Quad(1234);
  entry.BottlesCost = 9;
  entry.SoulsCost = 0.4;
  // 0.4 * 2 is 0.8, which would truncate to 0, so the minimum of 1 applies.
  EXPECT_EQ(ScienceUpgrades::GetPrice(entry, LootType::Soul, 2), generic::Quad(1)) << "never below 1";
  EXPECT_EQ(ScienceUpgrades::GetPrice(entry, LootType::Soul, 0), generic::Quad(1));
  entry.SoulsCost = 2.5;
  // 2.5 * 3 is 7.5 and the fraction is dropped, giving 7.
  EXPECT_EQ(ScienceUpgrades::GetPrice(entry, LootType::Soul, 3), generic::Quad(7));
  // Gold and bottle prices come straight from the entry, without the factor 3 that scales souls;
  // an advertisement costs 0.
  EXPECT_EQ(ScienceUpgrades::GetPrice(entry, LootType::Gold, 3), generic::Quad(1234));
  EXPECT_EQ(ScienceUpgrades::GetPrice(entry, LootType::Bottle, 3), generic::Quad(9));
  EXPECT_EQ(ScienceUpgrades::GetPrice(entry, LootType::Advertisement, 3), generic::Quad(0));
}

}  // namespace
}  // namespace orvik::model
