#include <map>
#include <set>
#include <string>
#include <utility>

#include "backend_sdk/core/guid.h"
#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "local_server/game/chess/private_rooms.h"
#include "model/networking/chess_queue_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

class ChessQueueTest : public PlayTest {
 protected:
  ChessQueueTest() { _matchPort = 0; }
  void SetUp() override {
    PlayTest::SetUp();
    ReachAutochess(_player.account);
  }
};

TEST_F(ChessQueueTest, AQueueTokenSeatsThePlayerWithTheWorldsBots) {
  Json bootstrap = JsonOf(Send(HttpMethod::Post, "/bootstrap/null/1", "{}"));
  std::string address = bootstrap["autochess_settings"]["backend_url"].AsString();
  EXPECT_EQ(address, _server->MatchAddress());
  EXPECT_TRUE(address.starts_with("ws://127.0.0.1:"));

  Ok(HttpMethod::Put, "/api/profile", R"({"name":"Morwen","avatar_url":"icon_3"})");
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
  // The room's eight wear eight faces, the player's own among them, where seven bots drawn from the whole
  // world wore a face twice nearly every time.
  std::set<std::string> faces;
  for (const auto& user : token->Users) faces.insert(user.Avatar);
  EXPECT_EQ(faces.size(), 8u);
  EXPECT_TRUE(faces.contains("icon_3"));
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
  // A new session of the game finds the token again, until it is cancelled.
  EXPECT_EQ(Resume()["autochess"]["queue_token_id"].AsString(), token->Id);
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + token->Id), 200);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/queue_tokens/" + token->Id), 404);
  EXPECT_FALSE(Resume()["autochess"].Contains("queue_token_id"));
}

class ChessPrivateRoomTest : public ChessQueueTest {
 protected:
  // A second player of the same server, on a session of his own.
  struct Guest {
    Player player;
    std::string session;
    int counter = 0;
  };

  Guest NewGuest() {
    Guest guest{NewPlayer(), ""};
    ReachAutochess(guest.player.account);
    guest.session = StartSession(guest.player)["session_id"].AsString();
    return guest;
  }
  platform::HttpResult As(Guest& guest, HttpMethod method, const std::string& path,
                          const std::string& body = "") {
    return Send(method, path, body, Headers(guest.player, guest.session, std::to_string(++guest.counter)));
  }
  static std::optional<model::ChessQueueToken> TokenOf(const platform::HttpResult& result) {
    if (result.status != 200) return std::nullopt;
    return model::ChessQueueToken::Parse(JsonOf(result));
  }
};

TEST_F(ChessPrivateRoomTest, TheOwnerStartsARoomThatASecondPlayerJoinedByItsKey) {
  auto own = model::ChessQueueToken::Parse(
      Ok(HttpMethod::Post, "/api/autochess/queue_tokens", R"({"private": true})"));
  ASSERT_TRUE(own && own->Key);
  ASSERT_EQ(own->Key->size(), 8u);
  for (char c : *own->Key) EXPECT_TRUE(c >= 'a' && c <= 'z') << *own->Key;
  // A waiting room has no match yet, so the lobby keeps waiting.
  EXPECT_FALSE(own->ConnectId);
  EXPECT_TRUE(own->RoomId.empty());
  ASSERT_EQ(own->Users.size(), 1u);
  const std::string start = "/api/autochess/queue_tokens/" + own->Id + "/start";
  Grant(game::chess::kPlayTicketLootId, 1);
  EXPECT_EQ(Status(HttpMethod::Post, start), 409) << "one player alone cannot start";

  Guest guest = NewGuest();
  std::string upper = *own->Key;
  for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
  auto joined = TokenOf(
      As(guest, HttpMethod::Post, "/api/autochess/queue_tokens", R"({"room_key": ")" + upper + R"("})"));
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->Users.size(), 2u);
  EXPECT_EQ(joined->Users[0].ID, own->Users[0].ID) << "the owner stands first";
  EXPECT_FALSE(joined->ConnectId);
  EXPECT_EQ(As(guest, HttpMethod::Post, "/api/autochess/queue_tokens/" + joined->Id + "/start").status, 403);

  // Both waits survive a new session of the game.
  EXPECT_EQ(Resume()["autochess"]["queue_token_id"].AsString(), own->Id);
  auto again = model::ChessQueueToken::Parse(Ok(HttpMethod::Get, "/api/autochess/queue_tokens/" + own->Id));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Users.size(), 2u);

  // Each player has chosen a name and a portrait.
  Ok(HttpMethod::Put, "/api/profile", R"({"name":"Morwen","avatar_url":"xel://)" + _player.account + R"("})");
  ASSERT_EQ(As(guest, HttpMethod::Put, "/api/profile", R"({"name":"Brannoc","avatar_url":"icon_3"})").status,
            200);

  auto started = model::ChessQueueToken::Parse(Ok(HttpMethod::Post, start));
  ASSERT_TRUE(started && started->ConnectId);
  EXPECT_FALSE(started->RoomId.empty());
  EXPECT_EQ(Held(game::chess::kPlayTicketLootId), 0);
  EXPECT_EQ(Status(HttpMethod::Post, start), 409) << "a room starts once";
  EXPECT_EQ(Held(game::chess::kPlayTicketLootId), 0);

  auto seated = TokenOf(As(guest, HttpMethod::Get, "/api/autochess/queue_tokens/" + joined->Id));
  ASSERT_TRUE(seated && seated->ConnectId);
  EXPECT_EQ(seated->RoomId, started->RoomId);
  EXPECT_NE(*seated->ConnectId, *started->ConnectId);
  EXPECT_EQ(seated->Users.size(), 8u);
  // Each player's match lists both players with the names and portraits they chose.
  for (const auto* token : {&*started, &*seated}) {
    std::map<std::string, std::pair<std::string, std::string>> shown;
    for (const auto& user : token->Users) shown[user.ID] = {user.Name, user.Avatar};
    EXPECT_EQ(shown[own->Users[0].ID], std::make_pair(std::string("Morwen"), "xel://" + _player.account));
    EXPECT_EQ(shown[joined->Users[1].ID], std::make_pair(std::string("Brannoc"), std::string("icon_3")));
  }

  // A latecomer is shown the match to watch, from the owner's board.
  Guest late = NewGuest();
  auto refused =
      As(late, HttpMethod::Post, "/api/autochess/queue_tokens", R"({"room_key": ")" + *own->Key + R"("})");
  EXPECT_EQ(refused.status, 410);
  Json data = JsonOf(refused)["error"]["message"];
  EXPECT_EQ(data["room_id"].AsString(), started->RoomId);
  EXPECT_EQ(data["user_id"].AsString(), own->Users[0].ID);
  auto room = As(late, HttpMethod::Get, "/api/autochess/rooms/" + started->RoomId);
  ASSERT_EQ(room.status, 200);
  Json roomReply = JsonOf(room);
  auto snapshot = model::ChessRoomSnapshot::Parse(&roomReply);
  ASSERT_TRUE(snapshot && snapshot->Users);
  EXPECT_EQ(snapshot->Users->size(), 8u);

  // After a restart of the server a watcher finds the same room before any of its players came back.
  RestartServer();
  Guest watcher = NewGuest();
  refused =
      As(watcher, HttpMethod::Post, "/api/autochess/queue_tokens", R"({"room_key": ")" + *own->Key + R"("})");
  ASSERT_EQ(refused.status, 410);
  EXPECT_EQ(JsonOf(refused)["error"]["message"]["room_id"].AsString(), started->RoomId);
  room = As(watcher, HttpMethod::Get, "/api/autochess/rooms/" + started->RoomId);
  ASSERT_EQ(room.status, 200);
  roomReply = JsonOf(room);
  auto reopened = model::ChessRoomSnapshot::Parse(&roomReply);
  ASSERT_TRUE(reopened && reopened->Users);
  ASSERT_EQ(reopened->Users->size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ((*reopened->Users)[i].ID, (*snapshot->Users)[i].ID);
  EXPECT_EQ(As(watcher, HttpMethod::Get, "/api/autochess/rooms/00000000-0000-0000-0000-000000000001").status,
            404);
}

TEST_F(ChessPrivateRoomTest, KeysAreCheckedAndWrongOnesAreLimited) {
  auto own = model::ChessQueueToken::Parse(
      Ok(HttpMethod::Post, "/api/autochess/queue_tokens", R"({"private": true})"));
  ASSERT_TRUE(own && own->Key);
  Guest guest = NewGuest();
  auto join = [&](const std::string& key) {
    return As(guest, HttpMethod::Post, "/api/autochess/queue_tokens", R"({"room_key": ")" + key + R"("})")
        .status;
  };
  std::string wrong = *own->Key == "aaaaaaaa" ? "bbbbbbbb" : "aaaaaaaa";
  for (std::int64_t i = 0; i < game::chess::kWrongKeyTries; ++i) EXPECT_EQ(join(i % 2 ? wrong : "a%_;"), 404);
  EXPECT_EQ(join(*own->Key), 403) << "too many wrong keys today";

  // The owner's cancel closes a room that has not started.
  Guest other = NewGuest();
  auto joined = TokenOf(
      As(other, HttpMethod::Post, "/api/autochess/queue_tokens", R"({"room_key": ")" + *own->Key + R"("})"));
  ASSERT_TRUE(joined);
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + own->Id), 200);
  EXPECT_EQ(As(other, HttpMethod::Get, "/api/autochess/queue_tokens/" + joined->Id).status, 404);
  EXPECT_EQ(join(*own->Key), 403);
}

// Eight players fill a room: its owner is one of them, unless he only watches.
TEST_F(ChessPrivateRoomTest, AFullRoomRefusesTheNinthPlayer) {
  for (const bool watching : {false, true}) {
    SCOPED_TRACE(watching ? "a watching owner" : "a playing owner");
    auto own = model::ChessQueueToken::Parse(
        Ok(HttpMethod::Post, "/api/autochess/queue_tokens",
           watching ? R"({"private": true, "spectator": true})" : R"({"private": true})"));
    ASSERT_TRUE(own && own->Key);
    const std::string body = R"({"room_key": ")" + *own->Key + R"("})";
    for (int i = 0; i < (watching ? 8 : 7); ++i) {
      Guest guest = NewGuest();
      EXPECT_EQ(As(guest, HttpMethod::Post, "/api/autochess/queue_tokens", body).status, 200);
    }
    Guest ninth = NewGuest();
    EXPECT_EQ(As(ninth, HttpMethod::Post, "/api/autochess/queue_tokens", body).status, 409);
  }
}

// Seats by key count toward the account's open rooms as any other: a player with his fill of
// running matches joins no private room, and one who waits in a room takes no further match beside
// it. Each refusal leaves the rooms as they stood.
TEST_F(ChessPrivateRoomTest, JoiningByKeyTakesNoSeatPastTheOpenRoomsBound) {
  Guest guest = NewGuest();
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(As(guest, HttpMethod::Post, "/api/autochess/queue_tokens", "{}").status, 200);
  EXPECT_EQ(As(guest, HttpMethod::Post, "/api/autochess/queue_tokens", "{}").status, 403);
  auto own = model::ChessQueueToken::Parse(
      Ok(HttpMethod::Post, "/api/autochess/queue_tokens", R"({"private": true})"));
  ASSERT_TRUE(own && own->Key);
  const std::string byKey = R"({"room_key": ")" + *own->Key + R"("})";
  EXPECT_EQ(As(guest, HttpMethod::Post, "/api/autochess/queue_tokens", byKey).status, 403);
  auto room = model::ChessQueueToken::Parse(Ok(HttpMethod::Get, "/api/autochess/queue_tokens/" + own->Id));
  ASSERT_TRUE(room);
  EXPECT_EQ(room->Users.size(), 1u) << "the refused player is no member";

  // Two matches and a room waited in are three: a third match is refused, the room's seat is not.
  Guest waiter = NewGuest();
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(As(waiter, HttpMethod::Post, "/api/autochess/queue_tokens", "{}").status, 200);
  ASSERT_EQ(As(waiter, HttpMethod::Post, "/api/autochess/queue_tokens", byKey).status, 200);
  EXPECT_EQ(As(waiter, HttpMethod::Post, "/api/autochess/queue_tokens", "{}").status, 403);
  EXPECT_EQ(As(waiter, HttpMethod::Post, "/api/autochess/queue_tokens", byKey).status, 200)
      << "a member asks for his own seat again";
}

using ChessWithoutMatchTest = PlayTest;

TEST_F(ChessWithoutMatchTest, NoMatchServerGivesNoAddressAndNoQueue) {
  Json bootstrap = JsonOf(Send(HttpMethod::Post, "/bootstrap/null/1", "{}"));
  EXPECT_EQ(bootstrap["autochess_settings"]["backend_url"].AsString(), "");
  EXPECT_EQ(Status(HttpMethod::Post, "/api/autochess/queue_tokens", "{}"), 503);
}

TEST_F(ChessQueueTest, SquadsAreSavedAndComeBackWithTheSession) {
  EXPECT_FALSE(Resume()["profile"].Contains("autochess_deck"));
  // The player's heroes of the four autochess cards.
  for (std::int32_t card : {1001, 1002, 1003, 1004})
    PutHero(ActiveHero(Data().Battler().FindByBattlerId(card)->ID, 10));
  // A squad saved past the stored ones adds empty squads before it.
  Ok(HttpMethod::Post, "/api/autochess/deck", R"({"index": 2, "squad": [1003, 0, 1001]})");
  Ok(HttpMethod::Put, "/api/autochess/deck", R"({"index": 0, "squad": [1001, 1002, 1003, 1004, 0, 0]})");
  Json deck = Resume()["profile"]["autochess_deck"];
  EXPECT_EQ(deck["active_squad_no"].AsInt(), 0);
  EXPECT_EQ(generic::WriteJson(deck["squads"]),
            "[[1001,1002,1003,1004,0,0],[0,0,0,0,0,0],[1003,0,1001,0,0,0]]");
  for (const char* bad :
       {R"({"index": -1, "squad": []})", R"({"index": 10, "squad": []})",
        R"({"index": 0, "squad": [1, 2, 3, 4, 5, 6, 7]})", R"({"index": 0, "squad": ["x"]})"}) {
    EXPECT_EQ(Status(HttpMethod::Put, "/api/autochess/deck", bad), 400) << bad;
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
