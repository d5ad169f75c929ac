/*
 * Checks that saved values belong to the user id that UserIdSource gives at the time of the call.
 * SignIn() swaps that source, so one test can save as one user and read as another. A missing
 * value reads as an empty string.
 */
#include "app/local_data_helper.h"

#include <gtest/gtest.h>

#include "app/support/headless_game.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"

namespace orvik::app {
namespace {

class LocalDataHelperTest : public ::testing::Test {
 protected:
  // The preferences of a folder of the test's own.
  platform::ScopedFolders folders{platform::Folders::UnderRoot(testing::HeadlessGame::FreshFolder("prefs"))};

  // UserIdSource is static and would otherwise carry this test's user into the next one.
  ~LocalDataHelperTest() override { LocalDataHelper::UserIdSource = nullptr; }
  void SignIn(std::string id) {
    // The id is captured by value because the source is called after SignIn() has returned.
    LocalDataHelper::UserIdSource = [id] { return id; };
  }
};

TEST_F(LocalDataHelperTest, AValueIsFoundOnlyByTheUserWhoSavedItAndIsNotStoredInTheClear) {
  SignIn("11111111-2222-3333-4444-555555555555");
  LocalDataHelper::Save("link_hint", "3");
  EXPECT_EQ(LocalDataHelper::Load("link_hint"), "3");
  for (const std::string& key : platform::Preferences::Shared().Keys()) {
    EXPECT_EQ(key.find("link_hint"), std::string::npos);
    EXPECT_NE(platform::Preferences::Shared().GetString(key), "3");
  }
  SignIn("99999999-2222-3333-4444-555555555555");
  EXPECT_EQ(LocalDataHelper::Load("link_hint"), "");
  SignIn("11111111-2222-3333-4444-555555555555");
  EXPECT_EQ(LocalDataHelper::Load("link_hint"), "3");
}

TEST_F(LocalDataHelperTest, WithNobodySignedInTheFallbackIdKeysTheValues) {
  // An id of spaces alone counts as nobody signed in.
  SignIn("  ");
  LocalDataHelper::Save("hint", "1");
  EXPECT_EQ(LocalDataHelper::Key(), LocalDataHelper::FallbackId);
  EXPECT_EQ(LocalDataHelper::Load("hint"), "1");
  SignIn("11111111-2222-3333-4444-555555555555");
  EXPECT_EQ(LocalDataHelper::Load("hint"), "");
  // Clearing a name that was never saved is allowed.
  LocalDataHelper::Clear("never_saved");
  SignIn("");
  LocalDataHelper::Clear("hint");
  EXPECT_EQ(LocalDataHelper::Load("hint"), "");
}

}  // namespace
}  // namespace orvik::app
