/*
 * Checks the feature switches that Split derives from the platform, the memory, the system level
 * and the store edition. Platform, web portal and store edition are process-wide settings, so the
 * tests that change them put them back at the end.
 */
#include "net/session/split.h"

#include <gtest/gtest.h>

namespace orvik::net {
namespace {

using engine::Platform;
using engine::SplitBase;

TEST(SplitTest, AdsNeedMemoryAndARecentSystem) {
  // Counts how often the system level is read, to show that the read is left out when the memory
  // already decides.
  int asked = 0;
  auto level = [&asked](int value) {
    return [&asked, value] {
      ++asked;
      return value;
    };
  };
  EXPECT_FALSE(Split::AdsSupportedOn(Platform::GPlay, false, 1500, level(33)));
  EXPECT_EQ(asked, 0);
  // The limit lies between 28, which is refused, and 29, which is enough.
  EXPECT_FALSE(Split::AdsSupportedOn(Platform::GPlay, false, 4096, level(28)));
  EXPECT_TRUE(Split::AdsSupportedOn(Platform::GPlay, false, 4096, level(29)));
  // A memory size of 0 does not count as too little; the system level decides alone.
  EXPECT_TRUE(Split::AdsSupportedOn(Platform::GPlay, false, 0, level(29)));
  EXPECT_FALSE(Split::AdsSupportedOn(Platform::Steam, false, 4096, level(29)));
  // The desktop build has no API level to read.
  Split::ResetCache();
  EXPECT_FALSE(Split::IsAdsSupported());
}

TEST(SplitTest, SwitchesFollowThePlatform) {
  Platform before = SplitBase::CurrentPlatform();
  SplitBase::SetPlatform(Platform::GPlayStandalone);
  EXPECT_FALSE(Split::UsePauseFocus());
  EXPECT_TRUE(Split::PurchasingSupported());
  SplitBase::SetPlatform(Platform::Web);
  // The portal is a setting of its own beside the platform, so it is saved and restored
  // separately.
  auto portal = SplitBase::CurrentWebPlatform();
  SplitBase::SetWebPlatform(engine::WebPlatform::Standalone);
  EXPECT_TRUE(Split::CanSelfLogin());
  EXPECT_FALSE(Split::SaveOnQuit());
  SplitBase::SetWebPlatform(engine::WebPlatform::Facebook);
  EXPECT_FALSE(Split::CanSelfLogin());
  SplitBase::SetWebPlatform(portal);
  SplitBase::SetPlatform(Platform::Steam);
  EXPECT_TRUE(Split::DelayedQuit());
  EXPECT_TRUE(Split::ShowAndroidStoreHint());
  SplitBase::SetPlatform(before);
}

TEST(SplitTest, TheStoreEditionBuysOnTheDesktopOnly) {
  Platform before = SplitBase::CurrentPlatform();
  SplitBase::SetPlatform(Platform::SelfStandalone);
  EXPECT_FALSE(Split::PurchasingSupported()) << "the default edition buys nothing";
  Split::SetStoreEdition(true);
  EXPECT_TRUE(Split::PurchasingSupported());
  SplitBase::SetPlatform(Platform::Kartridge);
  EXPECT_FALSE(Split::PurchasingSupported()) << "a store client's platform keeps its own rule";
  // Other tests expect the default edition, so the flag must not stay set.
  Split::SetStoreEdition(false);
  SplitBase::SetPlatform(before);
}

}  // namespace
}  // namespace orvik::net
