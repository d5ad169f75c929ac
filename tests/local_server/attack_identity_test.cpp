#include "attack_fixture.h"

namespace orvik::local_server::testing {
namespace {

TEST_F(AttackTest, ADeviceSignsInOnlyWithItsOwnPassword) {
  SignedIn player = NewDevicePlayer();
  EXPECT_FALSE(player.token.empty());
  EXPECT_FALSE(OpenSession(player.token).empty());

  const StoreSnapshot before = Snapshot();
  const OutsideReply wrong =
      Client().Post("/api/v2/profile",
                    R"({"device_data":")" + player.device.uid + R"(","device_token":"guessed"})", Backend());
  EXPECT_EQ(wrong.status, 400) << wrong.body;
  ExpectStoreUnchanged(before);
}

}  // namespace
}  // namespace orvik::local_server::testing
