/*
 * Builds chess requests without sending them and checks their HTTP method, address, JSON body and
 * error handling. Replies are fed in by hand: a RequestResult takes the text and status code,
 * Complete turns it into the task's typed Result, and Fail followed by DispatchFailed plays out a
 * failure. The token test adds a notifier, because the current queue token is state shared between
 * requests and events, and its steps build on the token left by the step before.
 */
#include "features/autochess/requests/chess_requests.h"

#include <gtest/gtest.h>

#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "model/events/networking_chess_events.h"
#include "model/networking/networking_exception.h"

namespace orvik::features::autochess {
namespace {

using generic::Json;

// Bodies are compared as text, so the order of the keys and the omission of unset ones are part of
// what the tests pin down.
std::string Body(const net::RequestTask& task) { return generic::WriteJson(task.Params); }

TEST(ChessRequests, QueueTokenParametersFollowThePrivateRoomAndItsCommentator) {
  // The spectator flag is dropped because the room is not private, while the key is still sent.
  // Flags that are false are left out of the body rather than written as false.
  EXPECT_EQ(Body(*NetworkingChessRequests::RequestChessQueueToken(false, std::string("k1"), true)),
            R"({"room_key":"k1"})")
      << "a commentator needs a private room of his own";
  EXPECT_EQ(Body(*NetworkingChessRequests::RequestChessQueueToken(true, std::nullopt, false)),
            R"({"private":true})");
  EXPECT_EQ(Body(*NetworkingChessRequests::RequestChessQueueToken(true, std::string("k2"), true)),
            R"({"private":true,"spectator":true,"room_key":"k2"})");
  auto token = NetworkingChessRequests::RequestChessQueueToken(false, std::nullopt, false);
  EXPECT_EQ(token->Method, net::HttpMethod::POST);
  EXPECT_EQ(token->ShortUrl, "/autochess/queue_tokens");
  EXPECT_EQ(NetworkingChessRequests::BeginChessQueuePlay("t7")->ShortUrl, "/autochess/queue_tokens/t7/start");
  EXPECT_EQ(NetworkingChessRequests::CancelChessQueueToken("t7")->Method, net::HttpMethod::DELETE);
}

TEST(ChessRequests, RatingsTakeThePeriodOnlyFromOneAndDecksTheSameBodyEitherWay) {
  // Zero and negative periods give the plain address with no query; 3 gives "/?period=3", slash
  // included.
  EXPECT_EQ(NetworkingChessRequests::GetChessRating(0)->ShortUrl, "/autochess/scores");
  EXPECT_EQ(NetworkingChessRequests::GetChessRating(-2)->ShortUrl, "/autochess/scores");
  EXPECT_EQ(NetworkingChessRequests::GetChessRating(3)->ShortUrl, "/autochess/scores/?period=3");
  // The last argument decides between creating (POST) and overwriting (PUT); the deck's index and
  // squad travel the same way in both.
  auto created = NetworkingChessRequests::SaveDeck({5, 6}, 1, true);
  auto saved = NetworkingChessRequests::SaveDeck({5, 6}, 1, false);
  EXPECT_EQ(created->Method, net::HttpMethod::POST);
  EXPECT_EQ(saved->Method, net::HttpMethod::PUT);
  EXPECT_EQ(Body(*created), R"({"index":1,"squad":[5,6]})");
  EXPECT_EQ(Body(*saved), Body(*created));
  EXPECT_EQ(saved->Sync, net::RequestSync::Mails);
}

TEST(ChessRequests, HistoryAsksForANegatedCountBeforeItsReferenceAndFailsQuietly) {
  auto first = NetworkingChessRequests::RequestHistory("u1", 25, std::nullopt);
  EXPECT_EQ(first->Method, net::HttpMethod::GET);
  EXPECT_EQ(first->ShortUrl, "autochess/room_users");
  // The count goes out negated, so a page of 25 is asked for as -25.
  EXPECT_EQ(Body(*first), R"({"user_id":"u1","count":-25})");
  EXPECT_EQ(Body(*NetworkingChessRequests::RequestHistory("u1", 10, std::string("r9"))),
            R"({"user_id":"u1","count":-10,"ref_room_user_id":"r9"})");
  // An empty reference counts as none: the key is left out, just as with nullopt.
  EXPECT_EQ(Body(*NetworkingChessRequests::RequestHistory("u1", 10, std::string())),
            R"({"user_id":"u1","count":-10})");
  EXPECT_TRUE(first->HasErrorHandler()) << "a failed page must not stop the request queue";

  net::RequestResult page;
  page.MessageHandler(R"({"room_users": [{"id": "r1", "created_at": "2026-03-01T10:00:00Z",
    "updated_at": "2026-03-01T10:30:00Z", "position": 0, "rating": 1500, "new_rating": 1530,
    "room": {"state": "finished"}}]})",
                      200);
  ASSERT_TRUE(first->Complete(page));
  ASSERT_TRUE(first->Result);
  // The reply holds no user id, so "u1" must have been carried over from the request.
  EXPECT_EQ(first->Result->UserId(), "u1");
  ASSERT_EQ(first->Result->Count(), 1u);
  EXPECT_EQ(first->Result->Last()->NewRating, 1530);

  auto users = NetworkingChessRequests::RequestUsers("u1", "r1");
  EXPECT_EQ(users->ShortUrl, "autochess/room_users/r1");
  EXPECT_EQ(Body(*users), R"({"user_id":"u1"})");
  EXPECT_TRUE(users->HasErrorHandler());
  net::RequestResult room;
  // The reply lists position 1 before position 0, so finding "A" first shows that the players are
  // ordered by position and not by arrival.
  room.MessageHandler(R"({"room": {"room_users": [{"name": "B", "position": 1, "heroes": {}},
    {"name": "A", "position": 0, "heroes": {}}]}})",
                      200);
  ASSERT_TRUE(users->Complete(room));
  ASSERT_TRUE(users->Result);
  ASSERT_EQ(users->Result->Users.size(), 2u);
  EXPECT_EQ(users->Result->Users[0].User.Name, "A");
}

TEST(ChessRequests, StatisticsReadTheUserStatsOfTheAskedPlayer) {
  // A bare instance is enough here: no notifier is set and OnInjected is not called.
  NetworkingChessRequests requests;
  auto stats = requests.RequestStats("u7", 3);
  EXPECT_EQ(stats->Method, net::HttpMethod::GET);
  EXPECT_EQ(stats->ShortUrl, "autochess/user_stats/u7");
  EXPECT_EQ(Body(*stats), R"({"period":3})");
  EXPECT_FALSE(stats->HasErrorHandler()) << "the request controller's own failure handling applies";
  net::RequestResult reply;
  reply.MessageHandler(R"({"user_stats": {"user": {"realm_id": 2, "user_info_ex": {"name": "Ann"}},
    "score": {"points": 1400}}})",
                       200);
  ASSERT_TRUE(stats->Complete(reply));
  ASSERT_TRUE(stats->Result);
  // The id comes from the request, since the reply names the player but gives no id; realm and
  // points are read from the reply.
  EXPECT_EQ(stats->Result->Player.ID, "u7");
  EXPECT_EQ(stats->Result->Player.RealmId, 2);
  EXPECT_EQ(stats->Result->Player.ChessRank.Points, 1400);
}

class TokenTest : public ::testing::Test, public generic::Tracked {
 protected:
  TokenTest() {
    // The notifier has to be set before OnInjected, which prepares the object to receive events
    // such as RestoreChessToken.
    requests.NetworkingNotifier = &notifier;
    requests.OnInjected();
    notifier.Subscribe<model::NetworkingChessEvents::ChessQueueTokenNotFound>(
        generic::Handler<>::Closure([this] { events.push_back("not found"); }));
    notifier.Subscribe<model::NetworkingChessEvents::ChessQueueTokenReceived>(
        generic::Handler<>::Closure([this] { events.push_back("received"); }));
  }
  // The body of the destructor runs before the members are destroyed, so OnDispose still finds a
  // living notifier.
  ~TokenTest() override { requests.OnDispose(); }

  framework::Notifier<model::INetworkingEvent> notifier;
  NetworkingChessRequests requests;
  std::vector<std::string> events;
};

TEST_F(TokenTest, ATokenFoundBecomesTheCurrentOneAndA404ClearsIt) {
  notifier.Notify<model::NetworkingChessEvents::RestoreChessToken>(std::string("t1"));
  EXPECT_EQ(requests.ChessTokenId(), std::optional<std::string>("t1"));
  auto check = requests.CheckChessQueueToken("t2", nullptr);
  EXPECT_EQ(check->ShortUrl, "/autochess/queue_tokens/t2");
  net::RequestResult result;
  result.MessageHandler(R"({"queue_token":{"id":"t2","users":[]}})", 200);
  ASSERT_TRUE(check->Complete(result));
  EXPECT_EQ(requests.ChessTokenId(), std::optional<std::string>("t2"));

  // Gone on the server: cleared and told, with no callback of the caller's to run.
  auto gone = requests.CheckChessQueueToken("t2", nullptr);
  gone->Fail(model::NetworkingException("gone", net::HttpMethod::GET, "/autochess/queue_tokens/t2", 404));
  gone->DispatchFailed();
  EXPECT_FALSE(requests.ChessTokenId());
  // The list covers everything since the fixture was built, so it includes the event from before
  // the first check.
  EXPECT_EQ(events, (std::vector<std::string>{"received", "received", "not found"}));

  // Another failure keeps the token and reaches the caller.
  notifier.Notify<model::NetworkingChessEvents::RestoreChessToken>(std::string("t3"));
  int calls = 0;
  // The counter is captured by reference, which works because DispatchFailed runs the callback
  // inside this test.
  auto busy = requests.CheckChessQueueToken("t3", [&](const model::NetworkingException&) { ++calls; });
  busy->Fail(model::NetworkingException("busy", net::HttpMethod::GET, "", 500));
  busy->DispatchFailed();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(requests.ChessTokenId(), std::optional<std::string>("t3"));
}

}  // namespace
}  // namespace orvik::features::autochess
