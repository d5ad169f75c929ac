/*
 * Runs the SDK's user lookup, avatar cache and avatar download task against the fixture's local
 * server. Each test starts a device and waits for a login before it checks what came back. Results
 * are judged both from the returned objects and from the fixture's log, which shows whether a
 * request or registration took place.
 */
#include "backend_sdk/standalone/users.h"
#include "backend_fixture.h"
#include "backend_sdk/core/users_avatars_manager.h"
#include "platform/image/image.h"
#include "platform/storage/atomic_file.h"

namespace orvik::local_server::testing {
namespace {

TEST_F(BackendTest, UsersAreFetchedAndKeptOnePerId) {
  StartDevice("phone");
  Wait(Authenticate());
  auto& users = ostrel::SdkStub::Instance().GetUsersManager();
  std::string me = Main()->Id().ToString();
  auto one = users.RequestUser(me);
  Wait(one);
  ASSERT_TRUE(one->Success()) << one->ErrorMessage();
  EXPECT_EQ(one->Result()->Id(), me);
  // Held across the second request, so the later comparison is of object identity and not of equal
  // contents.
  auto proxy = users.GetUser(me);
  ASSERT_NE(proxy, nullptr);
  auto again = users.RequestUsers({me});
  Wait(again);
  ASSERT_EQ(again->Result().size(), 1u);
  EXPECT_EQ(users.GetUser(me), proxy) << "one proxy per id, updated in place";
  auto first = proxy->Get();
  EXPECT_TRUE(ostrel::SameUserRecord(*proxy, *again->Result()[0]));
  EXPECT_EQ(proxy->Get(), first) << "an unchanged record is kept";

  // Login and the lookups above may already have logged searches, so only the difference counts:
  // with 2 before, there must still be 2 after. The empty list is not waited for, so its task must
  // already be successful when it is returned.
  int searches = _log->Count("POST /api/v2/players/search");
  auto none = users.RequestUsers({});
  EXPECT_TRUE(none->Success());
  EXPECT_EQ(_log->Count("POST /api/v2/players/search"), searches);
}

TEST_F(BackendTest, TheLoggedInPlayersAvatarAddressReachesTheAvatarCacheAsTheLocalUsers) {
  StartDevice("phone");
  ostrel::IUsersAvatarsManager& avatars = ostrel::SdkStub::Instance().GetAvatarsManager();
  auto placeholder = ostrel::UsersAvatarsManager::MakeTexture(platform::Image(8, 8, {1, 2, 3, 255}));
  // Asked for before login, while no player is known, so the same call after login can show that
  // the object handed out early is still the one in use.
  auto local = avatars.GetLocalUserAvatar(std::nullopt, placeholder);
  Wait(Authenticate());
  const std::string me = Main()->Id().ToString();
  // A finished login is not taken to mean that the address is registered yet, so this waits for
  // the registration itself.
  RunUntil([&] { return avatars.IsUserAvatarUrlRegistred(me); });
  EXPECT_TRUE(avatars.IsUserAvatarUrlRegistred(me)) << "the login's profile names the player's avatar";
  EXPECT_EQ(avatars.GetLocalUserAvatar(std::nullopt, placeholder), local)
      << "the local player's texture stays the same object once the player is known";
  EXPECT_TRUE(_log->Contains("RegisterLocalUserAvatarUrl for '" + me + "'"));
}

TEST_F(BackendTest, AvatarsDecodeOrFailAndNeverEscapeTheirFolder) {
  auto folder = _root / "server" / "remote_resources";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(platform::Image(4, 4, {200, 40, 40, 255}).SavePng(folder / "face.png").Ok());
  // The name ends in .png but the bytes are plain text, so the file can be served normally and the
  // failure has to come from decoding.
  ASSERT_TRUE(platform::WriteFileAtomically(folder / "broken.png", std::string("not a picture")).Ok());
  StartDevice("phone");
  Wait(Authenticate());
  generic::DateTime stamp(2026, 2, 1);

  auto face =
      std::make_shared<ostrel::DownloadAvatarTask>("player-1", _server->BaseUrl() + "/files/face.png", stamp);
  face->Start();
  Wait(face);
  ASSERT_TRUE(face->Success()) << face->ErrorMessage();
  ASSERT_NE(face->Result(), nullptr);
  EXPECT_EQ(face->Result()->Width(), 4);
  EXPECT_TRUE(face->LatestInCache());

  auto broken = std::make_shared<ostrel::DownloadAvatarTask>("player-2",
                                                             _server->BaseUrl() + "/files/broken.png", stamp);
  broken->Start();
  Wait(broken);
  EXPECT_FALSE(broken->Success());

  // The address is the one that just succeeded for player-1, so the id with its parent-folder
  // steps is what has to make this task fail.
  auto escape = std::make_shared<ostrel::DownloadAvatarTask>("../../evil",
                                                             _server->BaseUrl() + "/files/face.png", stamp);
  escape->Start();
  Wait(escape);
  EXPECT_FALSE(escape->Success());
  EXPECT_FALSE(std::filesystem::exists(_root / "phone" / "evil"));

  // The file host is another origin as far as tokens go: none is sent with a download.
  EXPECT_EQ(_log->Find("X-AUTH-TOKEN"), std::nullopt);
}

}  // namespace
}  // namespace orvik::local_server::testing
