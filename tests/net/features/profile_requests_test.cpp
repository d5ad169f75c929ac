#include "net/features/profile_requests.h"

#include <gtest/gtest.h>

namespace orvik::net {
namespace {

TEST(ProfileRequestsTest, PathsParametersAndSyncFlags) {
  auto update = quest_requests::UpdateQuests({{7, 3}, {2, 9}});
  EXPECT_EQ(update->Method, HttpMethod::POST);
  EXPECT_EQ(update->ShortUrl, "/profile/quests/update_many");
  EXPECT_EQ(WriteJson(update->Params), R"({"datas":[7,3,2,9]})");
  EXPECT_EQ(update->Sync, RequestSync::Mobs);

  auto regenerate = quest_requests::RegenerateDailies();
  EXPECT_EQ(regenerate->ShortUrl, "/profile/quests/1/complete");
  EXPECT_EQ(WriteJson(regenerate->Params), R"({"cost":0})");
  EXPECT_EQ(static_cast<int>(regenerate->Sync), 24);

  auto remove = profile_requests::DeleteAccount();
  EXPECT_EQ(remove->Method, HttpMethod::DELETE);
  EXPECT_EQ(remove->Sync, RequestSync::All);
  EXPECT_EQ(WriteJson(profile_requests::SwitchProfile(4)->Params), R"({"active_realm_id":4})");
}

}  // namespace
}  // namespace orvik::net
