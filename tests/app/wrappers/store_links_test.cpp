/*
 * Checks that each store's link is built from the bundle identifier in the current build settings,
 * and that platforms without such a link give an empty string.
 */
#include <gtest/gtest.h>

#include "app/wrappers/store_links.h"
#include "engine/settings/build_settings.h"

namespace orvik::app {
namespace {

TEST(NetworkingUtils, StoreLinksFollowThePlatform) {
  engine::BuildSettingsRecord record;
  record.BundleIdentifier = "net.gloomdelver.android";
  // The record must be in use before the first link is asked for.
  engine::Settings::Use(record);
  EXPECT_EQ(NetworkingUtils::GetAppLink(engine::Platform::GPlay),
            "market://details?id=net.gloomdelver.android");
  EXPECT_EQ(NetworkingUtils::GetAppLink(engine::Platform::Huawei),
            "appmarket://details?id=net.gloomdelver.android");
  EXPECT_EQ(NetworkingUtils::GetAppLink(engine::Platform::Web, engine::WebPlatform::Vkontakte), "");
  EXPECT_EQ(NetworkingUtils::GetAppLink(engine::Platform::Steam), "");
  EXPECT_FALSE(NetworkingUtils::GetCurrentURL());
}

}  // namespace
}  // namespace orvik::app
