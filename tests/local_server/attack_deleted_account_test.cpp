// An account past its deletion's day, attacked from outside on the backend: it still signs in and reads
// its own record, so that the game's session start tells it that it is deleted, and every other route
// of its token is refused as the game's are, with 451 and the ban record, storing nothing.
#include <string>
#include <tuple>

#include "attack_fixture.h"
#include "model/networking/ban_data.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

class DeletedAccountAttackTest : public AttackTest {
 protected:
  // Asks the deletion in a session of the player's, as the settings screen does.
  void AskDeletion(const SignedIn& player) {
    const std::string session = OpenSession(player.token);
    ASSERT_EQ(Client().Send("DELETE", "/api/profile", "", Game(player.token, session)).status, 200);
  }

  static std::string DeviceLogin(const Device& device) {
    Json body = Json::MakeObject();
    body.Set("device_data", device.uid);
    body.Set("device_token", device.password);
    return generic::WriteJson(body);
  }
};

TEST_F(DeletedAccountAttackTest, PastItsDayItSignsInToBeToldAndEveryOtherBackendRouteIsRefused) {
  const SignedIn deleted = NewDevicePlayer();
  const SignedIn honest = NewDevicePlayer();
  AskDeletion(deleted);
  // Until the day the account plays on, on the backend as in the session that asked.
  EXPECT_EQ(Client().Get("/api/v2/profile/link_token", Backend(deleted.token)).status, 200);
  EXPECT_EQ(Client().Get("/api/v2/players/" + deleted.account, Backend(honest.token)).status, 200);

  _clock.Advance(generic::TimeSpan::FromDays(15));
  // Signed in again, the game reads its account and is told at the session's start.
  const SignedIn again = SignIn(deleted.device);
  ASSERT_EQ(again.account, deleted.account);
  EXPECT_EQ(Client().Get("/api/v2/profile", Backend(again.token)).status, 200);
  const OutsideReply session = Client().Post("/api/session", R"({"meta":{}})", Game(again.token));
  ASSERT_EQ(session.status, 451) << session.body;
  EXPECT_EQ(session.Json()["error"]["message"]["reason"].AsInt(),
            static_cast<std::int64_t>(model::BanReason::AccDeleted));

  const Device spare = RegisterDevice();
  const std::string chat = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
  const std::tuple<const char*, std::string, std::string> attacks[] = {
      {"PATCH", "/api/v2/profile", R"({"metadata":"{\"username\":\"Renamed\"}"})"},
      {"POST", "/api/v2/profile/link", DeviceLogin(spare)},
      {"POST", "/api/v2/profile/link", DeviceLogin(honest.device)},
      {"GET", "/api/v2/profile/link_token", ""},
      {"GET", "/api/v2/chats/" + chat, ""},
      {"GET", "/api/v2/chats/" + chat + "/messages", ""},
      {"POST", "/api/v2/chats/" + chat + "/messages",
       R"({"uid":"0f8fad5b-d9cb-469f-a165-70867728950e","message":"still here","expires_in":60})"},
      {"GET", "/api/v2/in_app_purchases?platform=standalone", ""},
      {"POST", "/api/v2/in_app_purchases/begin", R"({"platform":"standalone","identifier":"gems_small"})"},
      {"POST", "/api/v2/in_app_purchases/validate",
       R"({"platform":"standalone","identifier":"gems_small","order_id":"x"})"},
      {"POST", "/api/v2/in_app_purchases/checkout",
       R"({"platform":"standalone","identifier":"gems_small","outcome":"pay"})"},
      {"GET", "/api/v2/in_app_purchases/unfinished", ""},
      {"GET", "/api/v2/in_app_purchases/orders/abc", ""},
      {"GET", "/api/v2/remote_resources", ""},
      {"POST", "/api/v2/players/search", R"({"ids":[")" + honest.account + R"("]})"},
      {"GET", "/api/v2/players/" + honest.account, ""},
  };
  const StoreSnapshot before = Snapshot();
  for (const auto& [method, path, body] : attacks) {
    const OutsideReply reply = Client().Send(method, path, body, Backend(again.token));
    EXPECT_EQ(reply.status, 451) << method << " " << path << " -> " << reply.body;
    const Json ban = reply.Json()["error"]["message"];
    EXPECT_EQ(ban["reason"].IsInteger() ? ban["reason"].AsInt() : -1,
              static_cast<std::int64_t>(model::BanReason::AccDeleted))
        << method << " " << path;
  }
  ExpectStoreUnchanged(before);
  // The honest player's account and its device stay his, and he plays on.
  const SignedIn honestAgain = SignIn(honest.device);
  EXPECT_EQ(honestAgain.account, honest.account);
  EXPECT_EQ(Client().Get("/api/v2/profile/link_token", Backend(honestAgain.token)).status, 200);
  // Nor does anyone read the deleted account's name and picture any more, which were kept to its day.
  EXPECT_EQ(Client().Get("/api/v2/players/" + deleted.account, Backend(honestAgain.token)).status, 404);
  const OutsideReply found = Client().Post(
      "/api/v2/players/search", R"({"ids":[")" + deleted.account + R"(",")" + honest.account + R"("]})",
      Backend(honestAgain.token));
  ASSERT_EQ(found.status, 200) << found.body;
  EXPECT_EQ(found.body.find(deleted.account), std::string::npos) << found.body;
  EXPECT_NE(found.body.find(honest.account), std::string::npos) << found.body;
}

// Every request with a token carries out the deletions whose day has come: a stranger's accounts,
// registered over days and all asked deleted at one moment, came due together, and the one request
// that found them carried out all of them while every write waited behind it (4,500 of them held the
// server program a second). The running week's are carried out a few a request, the requests after
// carrying out the rest; those of a week already ended are all carried out before its rollover.
TEST_F(DeletedAccountAttackTest, DeletionsThatComeDueTogetherAreCarriedOutAFewARequest) {
  const auto carriedOut = [&] {
    auto count =
        _direct->Prepare("SELECT COUNT(*) FROM game_account_deletions WHERE carried_out_at IS NOT NULL");
    return count.Step() ? count.Int(0) : -1;
  };
  const auto askMany = [&] {
    for (int i = 0; i < 40; ++i) AskDeletion(NewDevicePlayer());
  };
  const Device honest = RegisterDevice();
  const auto play = [&] {
    const SignedIn player = SignIn(honest);
    const HeaderList game = Game(player.token, OpenSession(player.token));
    EXPECT_EQ(Client().Get("/api/profile", game).status, 200);
  };
  askMany();
  // Just before their day, every rollover closed; then their day comes within the week.
  _clock.Advance(generic::TimeSpan::FromDays(14) - generic::TimeSpan::FromMinutes(1));
  play();
  ASSERT_EQ(carriedOut(), 0);
  _clock.Advance(generic::TimeSpan::FromMinutes(2));
  play();
  const std::int64_t first = carriedOut();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 40) << "one request carried out every deletion that came due";
  for (int i = 0; i < 10 && carriedOut() < 40; ++i) play();
  EXPECT_EQ(carriedOut(), 40) << "the requests that follow carry out the rest";

  // Deletions whose day passed in a week that no request has closed are all carried out before the
  // rollover that closes it.
  askMany();
  _clock.Advance(generic::TimeSpan::FromDays(22));
  play();
  EXPECT_EQ(carriedOut(), 80);
}

}  // namespace
}  // namespace orvik::local_server::testing
