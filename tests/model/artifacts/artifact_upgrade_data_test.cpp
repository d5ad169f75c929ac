/*
 * Checks how pending upgrades of one artifact are folded into a single request and how that
 * request is written to JSON and read back.
 */
#include "model/artifacts/artifact_upgrade_data.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"

namespace orvik::model {
namespace {

TEST(ArtifactUpgradeData, MergesOnlyTheSameArtifactAndStep) {
  ArtifactUpgradeData pending(3, 20, 10, 500);
  EXPECT_TRUE(pending.Merge({3, 30, 10, 700}));
  EXPECT_TRUE(pending.Merge({3, 25, 10, 100}));
  // The level is the highest seen, not the last: 20, 30 and 25 give 30. Times counts the first
  // upgrade too, and the costs add up as 500 + 700 + 100 = 1300.
  EXPECT_EQ(pending.Level, 30);
  EXPECT_EQ(pending.Times, 3);
  EXPECT_EQ(pending.Cost, 1300);

  const ArtifactUpgradeData before = pending;
  EXPECT_FALSE(pending.Merge({3, 31, 1, 50})) << "another step";
  EXPECT_FALSE(pending.Merge({4, 40, 10, 50})) << "another artifact";
  EXPECT_EQ(pending, before);
}

TEST(ArtifactUpgradeData, WritesTheRequestBodyAndReadsItBack) {
  ArtifactUpgradeData pending(3, 30, 10, 5000000000);
  pending.Times = 2;
  const generic::Json body = pending.Serialize();
  EXPECT_EQ(generic::WriteJson(body), R"({"cost":5000000000,"level":30,"times":2})");
  // The body carries no artifact id, so the caller has to supply it again.
  auto back = ArtifactUpgradeData::Parse(3, body);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Level, 30);
  EXPECT_EQ(back->Times, 2);
  EXPECT_EQ(back->Cost, 5000000000);
  EXPECT_FALSE(ArtifactUpgradeData::Parse(3, generic::ParseJson(R"({"cost":1,"level":"2","times":1})")));
  // 5000000000 is accepted as a cost but refused as a level, which has to fit 32 bits.
  EXPECT_FALSE(
      ArtifactUpgradeData::Parse(3, generic::ParseJson(R"({"cost":1,"level":5000000000,"times":1})")));
}

}  // namespace
}  // namespace orvik::model
