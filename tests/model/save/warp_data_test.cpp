/*
 * Checks how WarpData::Parse reads a warp reply: optional values fall back to defaults, but a
 * reply without a data object or with unreadable heroes gives no result at all.
 */
#include "model/save/warp_data.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"

namespace orvik::model {
namespace {

using generic::Json;
using generic::ParseJson;

TEST(WarpData, ReadsTheWarpedStateWithItsDefaults) {
  // Of the levels just "current_level" is given, so the others show their defaults. The soul count
  // needs more than 32 bits, and the loot flag comes as text.
  std::optional<WarpData> warp = WarpData::Parse(ParseJson(R"({"data": {"x": 1},
    "heroes": [{"config_id": 4, "state": "active", "level": 12}], "created_at": "2024-01-02T03:04:05Z",
    "souls_inactive": 5000000000, "has_pending_loot": "true",
    "current_level": 7, "clicker_abilities": [{"id": 2}]})"));
  ASSERT_TRUE(warp);
  EXPECT_EQ(warp->Heroes->HeroLevel(4), 12);
  EXPECT_EQ(warp->Timestamp, generic::DateTime(2024, 1, 2, 3, 4, 5));
  EXPECT_EQ(warp->InactiveSouls, 5000000000);
  EXPECT_TRUE(warp->HasPendingLoot);
  EXPECT_EQ(warp->CurrentLevel, 7);
  EXPECT_EQ(warp->MaxReachedLevel, 1);
  EXPECT_EQ(warp->CurrentMaxLevel, 1);
  EXPECT_EQ(warp->CurrentLevelProgress, -1);
  EXPECT_TRUE(warp->Abilities.IsArray());
}

TEST(WarpData, RefusesAReplyWithoutDataOrReadableHeroes) {
  // In order: no object, no data, data that is a list, no heroes, and a hero without a state.
  for (const char* text : {R"([])", R"({"heroes": []})", R"({"data": [], "heroes": []})", R"({"data": {}})",
                           R"({"data": {}, "heroes": [{"config_id": 1}]})"}) {
    EXPECT_FALSE(WarpData::Parse(ParseJson(text))) << text;
  }
  // Empty data and an empty hero list are enough to be accepted.
  std::optional<WarpData> bare = WarpData::Parse(ParseJson(R"({"data": {}, "heroes": []})"));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Timestamp, generic::DateTime::MinValue());
  EXPECT_TRUE(bare->Abilities.IsNull());
}

}  // namespace
}  // namespace orvik::model
