/*
 * Checks how the choices made in the onboarding are merged into a user profile, and that a
 * nickname of spaces and tabs counts as blank.
 */
#include "app/accounts/user_profile_task.h"

#include <gtest/gtest.h>

#include "model/players/user_profile.h"

namespace orvik::app {
namespace {

TEST(UserProfileTask, TheOnboardingChoicesKeepALocationTheGameLeftAtItsDefault) {
  struct Case {
    std::string profileLocation, chosenLocation, expectedProfile, expectedKept;
  };
  // WOR is the default location: as a choice it gives way to a stored FRA, which is also written
  // back into data, while a chosen DEU replaces either.
  const Case cases[] = {
      {"WOR", "DEU", "DEU", "DEU"}, {"FRA", "WOR", "FRA", "FRA"}, {"FRA", "", "FRA", "FRA"},
      {"", "WOR", "WOR", "WOR"},    {"FRA", "DEU", "DEU", "DEU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profileLocation + " <- " + c.chosenLocation);
    model::UserProfile profile;
    profile.SetPlayerLocation(c.profileLocation);
    onboarding::PlayerData data{"Ayla", "icon_3", c.chosenLocation};
    UserProfileTask::TakeOver(data, profile);
    EXPECT_EQ(profile.Nickname(), "Ayla");
    EXPECT_EQ(profile.PlayerIcon(), "icon_3");
    EXPECT_EQ(profile.PlayerLocation(), c.expectedProfile);
    EXPECT_EQ(data.Location.value_or(""), c.expectedKept);
  }
  model::UserProfile blank;
  blank.SetNickname(" \t");
  EXPECT_TRUE(UserProfileTask::IsBlankName(blank));
}

}  // namespace
}  // namespace orvik::app
