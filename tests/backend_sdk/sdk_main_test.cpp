#include "backend_sdk/sdk_main.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/sdk_utils.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "backend_sdk/standalone/sdk_utils_stub.h"
#include "platform/storage/preferences.h"

namespace ostrel {
namespace {

// Before the SDK is initialised and logged in nothing counts as ready, and no login task is kept.
TEST(SdkMain, NothingIsReadyBeforeTheLoginAndNoLoginTaskIsKept) {
  SdkStub::ResetInstance();
  SdkMain::Reset();
  EXPECT_TRUE(SdkMain::IsNotReady());
  EXPECT_FALSE(SdkMain::Initialized());
  EXPECT_FALSE(SdkStub::HasInstance()) << "asking does not make the root";
  EXPECT_EQ(SdkMain::AuthenticationTask(), nullptr);
  SdkMain::ProcessLink("gloomdelver://open");
  EXPECT_FALSE(SdkStub::HasInstance()) << "a link before the start is dropped";
  MessageQueue::Instance().Clear();
}

// The desktop's utilities: a fresh uuid at every ask and nothing else stored, no platform API, the
// social page at the configured address, and a wipe that leaves the store empty on disk.
TEST(SdkMain, TheDesktopUtilitiesGiveAFreshUuidOpenTheSocialPageAndWipeTheStore) {
  ISdkUtils& utils = SdkMain::Utils();
  const auto first = utils.GetKeyValue("uuid", std::nullopt);
  const auto second = utils.GetKeyValue("uuid", std::string("ignored"));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(Guid::TryParse(*first).has_value()) << *first;
  EXPECT_NE(*first, *second);
  EXPECT_EQ(utils.GetKeyValue("user", std::nullopt), std::nullopt);
  EXPECT_FALSE(utils.CheckApiAvailability("gms"));

  std::vector<std::string> opened;
  SdkUtilsStub::Instance().SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  SdkUtilsStub::Instance().SetSocialPageUrl("https://social.example/");
  utils.OpenFacebookPage("gloomdelver");
  SdkUtilsStub::Instance().SetSocialPageUrl(SdkUtilsStub::DefaultSocialPageUrl);
  SdkUtilsStub::Instance().SetOpener({});
  EXPECT_EQ(opened, std::vector<std::string>{"https://social.example/gloomdelver"});

  const auto file = std::filesystem::temp_directory_path() /
                    ("gloomdelver-sdk-utils-" + std::to_string(::getpid()) + ".prefs");
  orvik::platform::Preferences preferences(file);
  preferences.SetString("net.ostrel.currentaccountid", "x");
  preferences.SetInt("other", 3);
  ASSERT_TRUE(preferences.Save().Ok());
  SdkStub::ResetInstance();
  SdkStub::Instance().SetPreferences(&preferences);
  utils.Clear();
  EXPECT_TRUE(preferences.Keys().empty());
  orvik::platform::Preferences reread(file);
  ASSERT_TRUE(reread.Load().Ok());
  EXPECT_TRUE(reread.Keys().empty()) << "the wipe was saved";
  SdkStub::ResetInstance();
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace ostrel
