/*
 * Checks that the blur choice is stored with no subscriber present, decides whether an avatar
 * material is given, and is announced to subscribers.
 */
#include "ui/scene/portrait_blur_settings.h"

#include <gtest/gtest.h>

namespace orvik::ui::scene {
namespace {

int gTold = 0;
void Told() { ++gTold; }

TEST(PortraitBlurSettings, AChoiceMadeBeforeAnyAvatarListensIsKeptAndLaterOnesAreAnnounced) {
  EXPECT_NO_THROW(PortraitBlurSettings::SetBlurSetting(true));
  EXPECT_TRUE(PortraitBlurSettings::GetBlurSetting());
  EXPECT_TRUE(PortraitBlurSettings::GetAvatarMaterial());

  // Subscribing after the first choice means the count of 1 covers only the second.
  PortraitBlurSettings::OnBlurSet().Subscribe(&Told);
  PortraitBlurSettings::SetBlurSetting(false);
  PortraitBlurSettings::OnBlurSet().Unsubscribe(&Told);
  EXPECT_EQ(gTold, 1);
  EXPECT_FALSE(PortraitBlurSettings::GetAvatarMaterial());
}

}  // namespace
}  // namespace orvik::ui::scene
