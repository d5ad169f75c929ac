/*
 * Checks that a dark ritual switches auto advance on and leaves sound and the multiplier button
 * alone, and that a later reset returns the settings to their defaults.
 */
#include "model/settings/game_settings.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

TEST(GameSettings, ResetsToTheDefaultsAndARitualTurnsAutoAdvanceOn) {
  GameSettings settings;
  settings.SetAutoAdvanceIsOn(false);
  settings.SetSoundsIsOn(false);
  settings.SetPreferedChatType(ChatType::Clan);
  // Zero differs from the default of 1, so the check after Reset can tell a reset from an
  // untouched value.
  settings.SetMultButtonState(0);
  settings.OnDarkRitual();
  EXPECT_TRUE(settings.AutoAdvanceIsOn());
  EXPECT_FALSE(settings.SoundsIsOn());
  EXPECT_EQ(settings.MultButtonState(), 0);
  settings.Reset();
  EXPECT_TRUE(settings.SoundsIsOn());
  EXPECT_FALSE(settings.NumbersFormatIsScientific());
  EXPECT_FALSE(settings.BossSiegeAutorestoreIsOn());
  EXPECT_EQ(settings.PreferedChatType(), ChatType::Local);
  EXPECT_EQ(settings.MultButtonState(), 1);
}

}  // namespace
}  // namespace orvik::model
