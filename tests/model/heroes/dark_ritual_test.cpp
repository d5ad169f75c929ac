/*
 * Covers reading a dark ritual reply and applying it to the level progress. The reply comes in a
 * nested form, with a state object, and a flat one; parsing either gives heroes, amounts and
 * levels, or nothing when the heroes can't be read. The parsed data is then handed to a progress
 * profile, which takes its levels from it.
 */
#include "model/heroes/dark_ritual_data.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "model/profiles/progress_profile.h"

namespace orvik::model {
namespace {

using generic::ParseJson;

TEST(DarkRitualData, ReadsHeroesFromTheTopOrTheStateAndLevelsFromTheState) {
  // The top level says 99 and the state 11, so the result shows which one wins. The gold amount is
  // larger than 32 bits can hold.
  std::optional<DarkRitualData> nested = DarkRitualData::Parse(ParseJson(R"({"gold": 5000000000, "souls": 7,
    "current_level": 99, "state": {"heroes": [{"config_id": 2, "state": "active", "level": 1}],
    "max_reached_level": 30, "current_max_level": 12, "current_level": 11}})"));
  ASSERT_TRUE(nested);
  EXPECT_TRUE(nested->Heroes->IsHeroPresent(2));
  EXPECT_EQ(nested->Gold, 5000000000);
  EXPECT_EQ(nested->Souls, 7);
  EXPECT_EQ(nested->CurrentLevel, 11);
  // No current_progress was given, and a missing one reads as 0.
  EXPECT_EQ(nested->CurrentLevelProgress, 0);

  std::optional<DarkRitualData> flat =
      DarkRitualData::Parse(ParseJson(R"({"heroes": [], "current_level": 4})"));
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->CurrentLevel, 4);

  // In turn: a state without heroes, heroes as an object instead of an array, a hero record
  // without a state, and a reply that is a bare number.
  for (const char* text : {R"({"state": {}})", R"({"heroes": {}})", R"({"heroes": [{"config_id": 1}]})", "7"})
    EXPECT_FALSE(DarkRitualData::Parse(ParseJson(text))) << text;
}

TEST(DarkRitualData, MovesTheProgressWithThePreviousMaximumAtTheMaximum) {
  ProgressProfile progress;
  progress.Restore(5, 5, 3, 5);
  progress.OnCurrentLevelCompleted(true);
  // Makes sure the previous maximum is 5 beforehand, so that the 40 expected below must come from
  // the ritual.
  ASSERT_EQ(progress.PreviousMaxReachedLevel(), 5);
  std::optional<DarkRitualData> data = DarkRitualData::Parse(ParseJson(R"({"heroes": [],
    "max_reached_level": 40, "current_max_level": 1, "current_level": 1, "current_progress": -1})"));
  ASSERT_TRUE(data);
  progress.OnDarkRitual(*data);
  EXPECT_EQ(progress.MaxReachedLevel(), 40);
  EXPECT_EQ(progress.PreviousMaxReachedLevel(), 40);
  EXPECT_EQ(progress.CurrentLevel(), 1);
  // The progress of -1 is carried over as it is, not raised to 0.
  EXPECT_EQ(progress.CurrentMobNumber(), -1);
}

}  // namespace
}  // namespace orvik::model
