#include "backend_sdk/core/guid.h"
#include "model/networking/chess_queue_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

class ChessQueueTest : public PlayTest {
 protected:
  ChessQueueTest() { _matchPort = 0; }
};

TEST_F(ChessQueueTest, AQueueTokenSeatsThePlayerWithTheWorldsBots) {
  Json bootstrap = JsonOf(Send(HttpMethod::Post, "/bootstrap/null/1", "{}"));
  std::string address = bootstrap["autochess_settings"]["backend_url"].AsString();
  EXPECT_EQ(address, _server->MatchAddress());
  EXPECT_TRUE(address.starts_with("ws://127.0.0.1:"));

  Json reply = Ok(HttpMethod::Post, "/api/autochess/queue_tokens", "{}");
  auto token = model::ChessQueueToken::Parse(reply);
  ASSERT_TRUE(token);
  ASSERT_TRUE(token->ConnectId);
  auto secret = ostrel::Guid::TryParse(*token->ConnectId);
  ASSERT_TRUE(secret);
  EXPECT_NE(*token->ConnectId, _player.account);
  ASSERT_EQ(token->Users.size(), 8u);
  int named = 0;
  for (const auto& user : token->Users) named += user.Name.empty() ? 0 : 1;
  EXPECT_GE(named, 7) << "the seats beside the player are the world's bots";
  EXPECT_FALSE(token->RoomId.empty());

  // The token is the player's alone; it reads again until it is cancelled.
  auto again = model::ChessQueueToken::Parse(Ok(HttpMethod::Get, "/api/autochess/queue_tokens/" + token->Id));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ConnectId, token->ConnectId);
  Player other = NewPlayer();
  std::string otherSession = StartSession(other)["session_id"].AsString();
  EXPECT_EQ(
      Send(HttpMethod::Get, "/api/autochess/queue_tokens/" + token->Id, "", Headers(other, otherSession, "1"))
          .status,
      404);
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + token->Id), 200);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/queue_tokens/" + token->Id), 404);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/autochess/queue_tokens", R"({"private": true})"), 403);
}

using ChessWithoutMatchTest = PlayTest;

TEST_F(ChessWithoutMatchTest, NoMatchServerGivesNoAddressAndNoQueue) {
  Json bootstrap = JsonOf(Send(HttpMethod::Post, "/bootstrap/null/1", "{}"));
  EXPECT_EQ(bootstrap["autochess_settings"]["backend_url"].AsString(), "");
  EXPECT_EQ(Status(HttpMethod::Post, "/api/autochess/queue_tokens", "{}"), 503);
}

}  // namespace
}  // namespace orvik::local_server::testing
