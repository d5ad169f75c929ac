/*
 * Checks two HUD helpers: the text of an ability timer, and the mapping that folds the game modes
 * into fewer visual ones.
 */
#include "ui/hud/ability_timer_text.h"

#include <gtest/gtest.h>

#include "ui/hud/visual_game_mode.h"

namespace orvik::ui {
namespace {

TEST(AbilityTimerText, ShowsTheTwoLargestUnitsAndCarriesRoundedSeconds) {
  AbilityTimerWords words{"h", "m", "s"};
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "0s"},          {59.4, "59s"},    {59.6, "1m 00s"}, {61, "1m 01s"}, {3599.4, "59m 59s"},
      {3599.6, "1h 00m"}, {3600, "1h 00m"}, {7325, "2h 02m"}, {-3, "0s"},
  };
  // Rounding comes before the split into units: 59.6 becomes 60 and reads 1m 00s. 7325 is 2 h, 2
  // min and 5 s, and the third unit is dropped. The input is streamed so that a failing row names
  // itself.
  for (const Case& c : cases) EXPECT_EQ(FormatAbilityTimer(c.seconds, words), c.text) << c.seconds;
}

TEST(VisualGameMode, GroupsTheGameModes) {
  using game_mode_extensions::ToVisualMode;
  using model::GameMode;
  EXPECT_EQ(ToVisualMode(GameMode::Clicker), VisualGameMode::Clicker);
  EXPECT_EQ(ToVisualMode(GameMode::Custom), VisualGameMode::Clicker);
  EXPECT_EQ(ToVisualMode(GameMode::DailyBoss), VisualGameMode::None);
  EXPECT_EQ(ToVisualMode(GameMode::Arena), VisualGameMode::PVP);
  EXPECT_EQ(ToVisualMode(GameMode::RatingBoss), VisualGameMode::RatingBoss);
  EXPECT_EQ(ToVisualMode(GameMode::Undefined), VisualGameMode::None);
}

}  // namespace
}  // namespace orvik::ui
