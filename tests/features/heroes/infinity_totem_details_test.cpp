/*
 * Checks how a totem's shard counts and the shards owned turn into fill fractions, a whole
 * percentage and the choice to show the shards bar.
 */
#include "features/heroes/infinity_totem_details.h"

#include <gtest/gtest.h>

#include "config/heroes/battler_hero_entry.h"

namespace orvik::features::heroes {
namespace {

config::InfinityTotem Totem(std::int64_t current, std::int64_t total) {
  config::InfinityTotem totem;
  totem.HeroId = 7;
  totem.CurrentShardsCount = current;
  totem.TotalShardsCount = total;
  return totem;
}

TEST(InfinityTotemDetails, AFullTotemShowsAFullBarAndAHundredWithoutTheShardsBar) {
  TotemDetails details = DescribeTotem(Totem(40, 40), 40);
  EXPECT_TRUE(details.full);
  EXPECT_FALSE(details.showShardsSlider);
  EXPECT_EQ(details.totemFill, 1.0F);
  EXPECT_EQ(details.completeness, 100);
}

TEST(InfinityTotemDetails, APartTotemRoundsDownAndCapsTheOwnedShards) {
  TotemDetails twoOfThree = DescribeTotem(Totem(2, 3), 1);
  EXPECT_TRUE(twoOfThree.showShardsSlider);
  // Two of three is 66.67 percent, cut to 66 and not rounded up to 67, so a part totem does not
  // look further on than it is.
  EXPECT_EQ(twoOfThree.completeness, 66);
  EXPECT_FLOAT_EQ(twoOfThree.totemFill, 2.0F / 3.0F);
  EXPECT_FLOAT_EQ(twoOfThree.shardsFill, 1.0F / 3.0F);
  // More shards owned than the totem takes: a full shards bar beside the totem's own fill.
  TotemDetails rich = DescribeTotem(Totem(1, 4), 9);
  // Nine owned against a total of four would be 2.25, and the fill stops at 1.
  EXPECT_EQ(rich.shardsFill, 1.0F);
  EXPECT_FLOAT_EQ(rich.totemFill, 0.25F);
  // A total of zero gives an empty fill instead of a division by zero.
  EXPECT_EQ(TotemFill(Totem(3, 0)), 0.0F);
}

}  // namespace
}  // namespace orvik::features::heroes
