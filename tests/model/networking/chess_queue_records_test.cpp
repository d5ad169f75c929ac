/*
 * Checks the records behind chess matchmaking: the queue token, the room snapshot and the room
 * ticket. Each is parsed from a small JSON reply, and the tests separate what makes a whole record
 * fail from what merely leaves one field unset. A returned record may therefore still hold empty
 * optionals that need their own check.
 */
#include "model/networking/chess_queue_records.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"

namespace orvik::model {
namespace {

using generic::ParseJson;

TEST(ChessQueueToken, ABareTokenHasItsDefaults) {
  auto token = ChessQueueToken::Parse(ParseJson(R"({"queue_token": {"id": "t1"}})"));
  ASSERT_TRUE(token);
  EXPECT_EQ(token->Id, "t1");
  EXPECT_TRUE(token->Users.empty());
  EXPECT_FALSE(token->Spectators);
  EXPECT_FALSE(token->Key);
  EXPECT_FALSE(token->Commentator);
  EXPECT_EQ(token->RoomId, "");
  EXPECT_FALSE(token->ConnectId);
  // The token needs an id and must be an object; a room id alone, an array or an empty reply gives
  // no token.
  EXPECT_FALSE(ChessQueueToken::Parse(ParseJson(R"({"queue_token": {"room_id": "r"}})")));
  EXPECT_FALSE(ChessQueueToken::Parse(ParseJson(R"({"queue_token": [1]})")));
  EXPECT_FALSE(ChessQueueToken::Parse(ParseJson("{}")));
}

TEST(ChessQueueToken, SpectatorsAreSplitOffAndTheRoomUserIsRead) {
  // "b" goes to Spectators because of its flag. The 5 and the entry without user_info_ex land in
  // neither list, so Users holds "a" and "c" in queue order.
  auto token =
      ChessQueueToken::Parse(ParseJson(R"({"queue_token": {"id": "t", "room_key": "k", "room_id": "r",
    "queue": [{"id": "a", "user_info_ex": {"name": "A"}},
              {"id": "b", "spectator": true, "user_info_ex": {"name": "B"}},
              {"id": "c", "user_info_ex": {"name": "C"}}, 5, {"id": "no info"}],
    "room_user": {"id": "6e1b0f4c-8d51-4f7e-9d0e-1a2b3c4d5e6f", "rating_changes": [12, -5]}}})"));
  ASSERT_TRUE(token);
  ASSERT_EQ(token->Users.size(), 2u);
  EXPECT_EQ(token->Users[0].ID, "a");
  EXPECT_EQ(token->Users[1].ID, "c");
  ASSERT_TRUE(token->Spectators);
  ASSERT_EQ(token->Spectators->size(), 1u);
  EXPECT_EQ((*token->Spectators)[0].Name, "B");
  EXPECT_EQ(token->Key, "k");
  EXPECT_EQ(token->RoomId, "r");
  EXPECT_EQ(token->ConnectId, "6e1b0f4c-8d51-4f7e-9d0e-1a2b3c4d5e6f");
  EXPECT_EQ(token->RatingsValue, (std::vector<std::int32_t>{12, -5}));

  // A rating_changes value that is not an array leaves the ratings unset but keeps the token, and
  // the room user's id need not be a guid.
  auto noList = ChessQueueToken::Parse(
      ParseJson(R"({"queue_token": {"id": "t", "room_user": {"id": "x", "rating_changes": 3}}})"));
  ASSERT_TRUE(noList);
  EXPECT_FALSE(noList->RatingsValue);
  EXPECT_EQ(noList->ConnectId, "x");
}

TEST(ChessRoomRecords, RoomsAndTickets) {
  EXPECT_FALSE(ChessRoomSnapshot::Parse(nullptr));
  // A null pointer gives no snapshot, but a JSON null gives one whose Users is unset.
  auto empty = ChessRoomSnapshot::Parse(&generic::Json::Null());
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->Users);
  auto room = ParseJson(R"({"room": {"private": true, "room_users": [{"id": "a", "user_info_ex": {}}]}})");
  auto snapshot = ChessRoomSnapshot::Parse(&room);
  ASSERT_TRUE(snapshot && snapshot->Users);
  EXPECT_TRUE(snapshot->IsPrivate);
  EXPECT_EQ(snapshot->Users->size(), 1u);

  auto ticket = ParseJson(R"({"room_token": {"id": "t", "finished": true, "room": {"id": "r"}}})");
  auto token = ChessToken::Parse(&ticket);
  ASSERT_TRUE(token);
  EXPECT_EQ(token->Id, "t");
  EXPECT_TRUE(token->Finished);
  // Room takes the id of the nested room object.
  EXPECT_EQ(token->Room, "r");
  EXPECT_FALSE(ChessToken::Parse(nullptr));
}

}  // namespace
}  // namespace orvik::model
