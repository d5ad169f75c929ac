#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "local_server/backend/backend_auth.h"
#include "model/networking/ban_data.h"

namespace orvik::local_server::testing {
namespace {

using platform::HttpMethod;

// A deletion asked in a session lets that session play on; every later start is refused with the ban
// record the game reads, the player's data kept, until the day, and as deleted from it.
TEST_F(GameServerTest, ADeletionIsRefusedAtEachStartUntilItsDayAndAsDeletedAfter) {
  Player player = NewPlayer();
  Player other = NewPlayer();
  const std::string session = StartSession(player)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Delete, "/api/profile", "", Headers(player, session)).status, 200);
  EXPECT_EQ(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)).status, 200)
      << "the session that asked plays on";

  // Asking again does not put the day off.
  _clock.Advance(generic::TimeSpan::FromHours(12));
  ASSERT_EQ(Send(HttpMethod::Delete, "/api/profile", "", Headers(player, session)).status, 200);
  _clock.Advance(generic::TimeSpan::FromHours(12 * 25));
  // The player comes back a fortnight later: the login is new, the account the same.
  auto relogin = [&] {
    RouteContext context = Direct();
    player.token = backend::IssueToken(context, player.account);
    other.token = backend::IssueToken(context, other.account);
  };
  relogin();
  auto refused = Send(HttpMethod::Post, "/api/session", R"({"meta":{}})", Headers(player));
  ASSERT_EQ(refused.status, 451) << refused.BodyText();
  const generic::Json ban = JsonOf(refused)["error"]["message"];
  EXPECT_EQ(ban["reason"].AsInt(), static_cast<std::int64_t>(model::BanReason::PrepareToDelete));
  EXPECT_EQ(ban["metadata"]["delete_at"].AsString(), "2026-03-15T12:00:00.000Z");
  EXPECT_TRUE(ban.Contains("backend_time"));
  EXPECT_EQ(StartSession(other).IsObject(), true) << "another account is not touched";
  {
    auto kept = Direct().db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
    kept.Bind(1, player.account);
    EXPECT_TRUE(kept.Step()) << "the data stays until the day";
  }

  _clock.Advance(generic::TimeSpan::FromDays(1));
  relogin();
  auto deleted = Send(HttpMethod::Post, "/api/session", R"({"meta":{}})", Headers(player));
  ASSERT_EQ(deleted.status, 451);
  EXPECT_EQ(JsonOf(deleted)["error"]["message"]["reason"].AsInt(),
            static_cast<std::int64_t>(model::BanReason::AccDeleted));
}

}  // namespace
}  // namespace orvik::local_server::testing
