#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "local_server/game/chess/chess_queue.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/chess/chess_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/match/match_server.h"
#include "local_server/world/standings.h"
#include "model/mail/letters.h"
#include "model/networking/chess_queue_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

class ChessResultsTest : public PlayTest {
 protected:
  ChessResultsTest() { _matchPort = 0; }
  void SetUp() override {
    PlayTest::SetUp();
    ReachAutochess(_player.account);
  }

  model::ChessQueueToken RandomToken() {
    auto token = model::ChessQueueToken::Parse(Ok(HttpMethod::Post, "/api/autochess/queue_tokens", "{}"));
    EXPECT_TRUE(token);
    return token ? *token : model::ChessQueueToken{};
  }
  // Lets every open room play to its end: the player never connects, the bots play on.
  void PlayRoomsOut() {
    _clock.Advance(generic::TimeSpan::FromHours(3));
    _server->Match()->Hub().Advance();
  }
  // A journal the store's results take the place of goes once the store's next sync has put them on
  // the disk, a second or two: whether it is gone by then, the hub's passes run meanwhile.
  bool GoneOnceSynced(const std::function<bool()>& gone) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gone() && std::chrono::steady_clock::now() < deadline) {
      _server->Match()->Hub().Advance();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return gone();
  }
};

// A standing of the period that no match wrote, as one put in by hand or kept from elsewhere: the best
// the session and the statistics give is never below the rating itself.
TEST_F(ChessResultsTest, ThePeriodsBestIsNeverBelowItsRating) {
  {
    RouteContext context = Direct();
    world::AddPoints(context, game::chess::kChessBoard, 1, 0, _player.account, 55);
  }
  Json info = Resume()["profile"]["autochess_score_info"];
  EXPECT_EQ(info["points"].AsInt(), 55);
  EXPECT_EQ(info["max_points"].AsInt(), 55);
  Json stats =
      Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account + "?period=1")["user_stats"];
  EXPECT_EQ(stats["score"]["points"].AsInt(), 55);
  EXPECT_EQ(stats["score"]["max_points"].AsInt(), 55);
}

TEST_F(ChessResultsTest, AFinishedMatchGivesTheRatingTheHistoryAndTheStatistics) {
  model::ChessQueueToken token = RandomToken();
  PlayRoomsOut();

  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-25");
  ASSERT_EQ(history["room_users"].Size(), 1u);
  const Json& row = history["room_users"][0];
  EXPECT_EQ(row["room"]["state"].AsString(), "finished");
  EXPECT_EQ(row["room"]["id"].AsString(), token.RoomId);
  EXPECT_FALSE(row["room"]["private"].AsBool());
  std::int64_t position = row["position"].AsInt();
  ASSERT_GE(position, 0);
  ASSERT_LT(position, 8);
  EXPECT_EQ(row["rating"].AsInt(), 0);
  std::int64_t rating = std::max<std::int64_t>(0, game::chess::RatingChange(static_cast<int>(position) + 1));
  EXPECT_EQ(row["new_rating"].AsInt(), rating);
  EXPECT_LT(generic::DateTime::Parse(row["created_at"].AsString()),
            generic::DateTime::Parse(row["updated_at"].AsString()));

  // The final boards of all eight, the player's own place among them.
  Json room = Ok(HttpMethod::Get, "/api/autochess/room_users/" + row["id"].AsString());
  const Json& users = room["room"]["room_users"];
  ASSERT_EQ(users.Size(), 8u);
  std::set<std::int64_t> places;
  int named = 0;
  for (const Json& user : users.AsArray()) {
    places.insert(user["position"].AsInt());
    EXPECT_TRUE(user["heroes"].Contains("worth"));
    EXPECT_TRUE(user["heroes"]["heroes"].IsArray());
    named += user["user_info"]["name"].AsString().empty() ? 0 : 1;
  }
  EXPECT_EQ(places.size(), 8u) << "every participant has a place of his own";
  EXPECT_GE(named, 7) << "the world's bots by their names";
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/room_users/00000000-0000-0000-0000-000000000001"), 404);

  // The standings hold the player's row among the world's bots, the session his score.
  Json scores = Ok(HttpMethod::Get, "/api/autochess/scores/?period=1");
  EXPECT_EQ(scores["period"].AsInt(), 1);
  bool own = false;
  std::int64_t lastPlace = 0;
  for (const Json& score : scores["scores"].AsArray()) {
    EXPECT_GT(score["rank"].AsInt(), lastPlace);
    lastPlace = score["rank"].AsInt();
    if (score["user_id"].AsString() != _player.account) continue;
    own = true;
    EXPECT_EQ(score["points"].AsInt(), rating);
  }
  EXPECT_TRUE(own);
  Json info = Resume()["profile"]["autochess_score_info"];
  EXPECT_EQ(info["points"].AsInt(), rating);
  EXPECT_EQ(info["max_points"].AsInt(), rating);
  EXPECT_GT(info["rank"].AsInt(), 0);

  Json stats =
      Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account + "?period=1")["user_stats"];
  EXPECT_EQ(stats["games"].AsInt(), 1);
  EXPECT_EQ(stats["wins"].AsInt(), position == 0 ? 1 : 0);
  EXPECT_EQ(stats["top4"].AsInt(), position < 4 ? 1 : 0);
  // Each of the eight places with its count, the one reached once and the others none.
  ASSERT_EQ(stats["place"].Size(), 16u);
  for (std::int64_t place = 1; place <= 8; ++place) {
    EXPECT_EQ(stats["place"][static_cast<std::size_t>(2 * place - 2)].AsInt(), place);
    EXPECT_EQ(stats["place"][static_cast<std::size_t>(2 * place - 1)].AsInt(), place == position + 1 ? 1 : 0);
  }
  EXPECT_EQ(stats["score"]["points"].AsInt(), rating);
  EXPECT_TRUE(stats["user"]["user_info_ex"].Contains("name"));
  // Another period has none of it.
  EXPECT_EQ(
      Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account + "?period=2")["user_stats"]["games"]
          .AsInt(),
      0);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/user_stats/nobody"), 404);
}

// A player whose match ends in the last hours of the first season.
class ChessSeasonEndTest : public ChessResultsTest {
 protected:
  void SetUp() override {
    _clock.Set(generic::DateTime(2026, 3, 31, 20, 0));
    ChessResultsTest::SetUp();
  }
};

// A match that ended before the season's end counts in that season, though nobody asked for its
// results until the next season had begun, and counts there once.
TEST_F(ChessSeasonEndTest, AMatchEndedBeforeTheSeasonsEndCountsInItWhenRecordedAfter) {
  auto period = [&] {
    RouteContext context = Direct();
    return game::chess::CurrentChessPeriod(context);
  };
  RandomToken();
  PlayRoomsOut();
  ASSERT_EQ(period(), 1);
  _clock.Advance(generic::TimeSpan::FromHours(2));
  ASSERT_EQ(period(), 2);
  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-25");
  ASSERT_EQ(history["room_users"].Size(), 1u);
  const std::int64_t rating = history["room_users"][0]["new_rating"].AsInt();
  auto points = [&](int period) {
    const Json stats = Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account +
                                               "?period=" + std::to_string(period))["user_stats"];
    return std::pair{stats["games"].AsInt(), stats["score"]["points"].AsInt()};
  };
  EXPECT_EQ(points(1), std::pair(std::int64_t{1}, rating)) << "the season it ended in";
  EXPECT_EQ(points(2), std::pair(std::int64_t{0}, std::int64_t{0})) << "not the next";
}

// A seat taken in the season's last hour, its match played out after the end, counts in the new season
// only.
TEST_F(ChessSeasonEndTest, AMatchBegunBeforeTheSeasonsEndAndEndedAfterCountsInTheNext) {
  // Two minutes before the end: the match's first rounds alone take longer.
  _clock.Advance(generic::TimeSpan::FromHours(3) + generic::TimeSpan::FromMinutes(58));
  Resume();
  RandomToken();
  PlayRoomsOut();
  auto games = [&](int period) {
    return Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account +
                                   "?period=" + std::to_string(period))["user_stats"]["games"]
        .AsInt();
  };
  EXPECT_EQ(games(1), 0);
  EXPECT_EQ(games(2), 1);
}

// A match that ended before the season's end counts in it though the clock passed the end in one
// step before the match server looked again: it ended at its last battle's end, not when it was seen.
TEST_F(ChessSeasonEndTest, AMatchEndedBeforeTheSeasonsEndCountsInItThoughTheClockJumpedPastTheEnd) {
  RandomToken();
  _clock.Advance(generic::TimeSpan::FromHours(5));
  _server->Match()->Hub().Advance();
  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-1");
  ASSERT_EQ(history["room_users"].Size(), 1u);
  EXPECT_LT(generic::DateTime::Parse(history["room_users"][0]["updated_at"].AsString()),
            generic::DateTime(2026, 4, 1, 0, 0));
  auto games = [&](int period) {
    return Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account +
                                   "?period=" + std::to_string(period))["user_stats"]["games"]
        .AsInt();
  };
  EXPECT_EQ(games(1), 1);
  EXPECT_EQ(games(2), 0);
}

// A match ended before the season's end and unrecorded when the server restarted; the first request
// of the next season plays it again from its journal, counts it in its season before the season
// closes, and its rewards follow from the standing with it. A match of the new season counts there.
TEST_F(ChessSeasonEndTest, AMatchLeftUnrecordedByARestartCountsInItsSeasonBeforeTheSeasonCloses) {
  {
    // Above every bot of the season, whatever the match takes.
    RouteContext context = Direct();
    world::AddPoints(context, game::chess::kChessBoard, 1, 0, _player.account, 2000);
  }
  RandomToken();
  _clock.Advance(generic::TimeSpan::FromHours(3));
  _server->Match()->Hub().Advance();
  RestartServer();
  _clock.Advance(generic::TimeSpan::FromHours(2));
  Resume();
  RandomToken();
  PlayRoomsOut();

  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-2");
  ASSERT_EQ(history["room_users"].Size(), 2u);
  const Json& first = history["room_users"][1];
  EXPECT_EQ(first["room"]["state"].AsString(), "finished");
  EXPECT_EQ(first["rating"].AsInt(), 2000);
  const std::int64_t closing = first["new_rating"].AsInt();
  auto stats = [&](int period) {
    return Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account +
                                   "?period=" + std::to_string(period))["user_stats"];
  };
  EXPECT_EQ(stats(1)["games"].AsInt(), 1);
  EXPECT_EQ(stats(1)["score"]["points"].AsInt(), closing);
  EXPECT_EQ(stats(2)["games"].AsInt(), 1);
  EXPECT_EQ(history["room_users"][0]["rating"].AsInt(), 0) << "the new season starts afresh";
  RouteContext context = Direct();
  EXPECT_TRUE(world::IsFrozen(context, game::chess::kChessBoard, 1));
  EXPECT_EQ(world::StandingOf(context, game::chess::kChessBoard, 1, _player.account)->points, closing)
      << "the season closed with the match in it";
  // The season's letters name the place the standing with the match gave.
  bool told = false;
  const Json inbox = Ok(HttpMethod::Get, "/api/profile/messages");
  for (const Json& letter : inbox["inbox"].AsArray()) {
    if (letter["type"].AsString() != "autochess") continue;
    const Json body = generic::ParseJson(letter["body"].AsString());
    if (body["subtype"].AsString() == "place") told = body["place"].AsInt() == 1;
  }
  EXPECT_TRUE(told);
}

// Two players end their last matches of the season among the world's bots, and nothing asks for
// the results before the season is over. The first request after the end records the matches in their
// season, fixes its standing and posts each player the rewards of his place and score, once.
TEST_F(ChessSeasonEndTest, TheFirstRequestAfterTheSeasonsEndPostsEachPlayersRewardsOnce) {
  const Player other = NewPlayer();
  ReachAutochess(other.account);
  std::string otherSession = StartSession(other)["session_id"].AsString();
  int otherCounter = 0;
  auto otherOk = [&](HttpMethod method, const std::string& path, const std::string& body = "") {
    auto result = Send(method, path, body, Headers(other, otherSession, std::to_string(++otherCounter)));
    EXPECT_EQ(result.status, 200) << path << ": " << result.BodyText();
    return JsonOf(result);
  };
  {
    // The first player climbed above every bot this season; the other reached the first score reward.
    RouteContext context = Direct();
    world::AddPoints(context, game::chess::kChessBoard, 1, 0, _player.account, 2000);
    world::AddPoints(context, game::chess::kChessBoard, 1, 0, other.account, 150);
  }
  RandomToken();
  otherOk(HttpMethod::Post, "/api/autochess/queue_tokens", "{}");
  PlayRoomsOut();
  _clock.Advance(generic::TimeSpan::FromHours(2));

  // Each letter as its subtype, figure and attached loot.
  using Told = std::tuple<std::string, std::int64_t, std::int64_t>;
  auto letters = [&](const Json& inbox) {
    std::vector<Told> told;
    for (const Json& letter : inbox["inbox"].AsArray()) {
      if (letter["type"].AsString() != "autochess") continue;
      const Json body = generic::ParseJson(letter["body"].AsString());
      const std::string subtype = body["subtype"].AsString();
      EXPECT_EQ(body["period"].AsInt(), 1);
      EXPECT_EQ(letter["items"].Size(), 1u);
      told.emplace_back(subtype, body[subtype].AsInt(), letter["items"]["10"].AsInt());
    }
    std::sort(told.begin(), told.end());
    return told;
  };
  const std::vector<Told> mine = letters(Ok(HttpMethod::Get, "/api/profile/messages"));
  EXPECT_EQ(mine, (std::vector<Told>{{"place", 1, 300}, {"score", 100, 50}, {"score", 300, 150}}));

  const Json closed = otherOk(HttpMethod::Get, "/api/autochess/scores?period=1");
  std::int64_t otherPlace = 0, otherPoints = 0;
  for (const Json& row : closed["scores"].AsArray()) {
    if (row["user_id"].AsString() == _player.account) EXPECT_EQ(row["rank"].AsInt(), 1);
    if (row["user_id"].AsString() != other.account) continue;
    otherPlace = row["rank"].AsInt();
    otherPoints = row["points"].AsInt();
  }
  ASSERT_GT(otherPlace, 1) << "both matches stand in the season they ended in";
  std::vector<Told> theirs{{"score", 100, 50}};
  if (otherPlace <= 8) theirs.insert(theirs.begin(), Told{"place", otherPlace, 100});
  if (otherPoints >= 300) theirs.emplace_back("score", 300, 150);
  EXPECT_EQ(letters(otherOk(HttpMethod::Get, "/api/profile/messages")), theirs);

  {
    // The closed season's standing no longer moves.
    RouteContext context = Direct();
    const std::int64_t points =
        world::StandingOf(context, game::chess::kChessBoard, 1, other.account)->points;
    EXPECT_EQ(world::AddPoints(context, game::chess::kChessBoard, 1, 0, other.account, 500), points);
  }
  RestartServer();
  Resume();
  otherSession = StartSession(other)["session_id"].AsString();
  EXPECT_EQ(letters(Ok(HttpMethod::Get, "/api/profile/messages")), mine) << "posted once";
  EXPECT_EQ(letters(otherOk(HttpMethod::Get, "/api/profile/messages")), theirs);
  EXPECT_EQ(otherOk(HttpMethod::Get, "/api/autochess/scores?period=1")["scores"], closed["scores"]);
}

// The request that closes the season is refused after its route looked at the match too: the close
// and the results it recorded roll back, and the next request records and closes them again.
TEST_F(ChessSeasonEndTest, ASeasonsCloseOutlivesARefusalOfTheRequestThatMadeIt) {
  model::ChessQueueToken token = RandomToken();
  PlayRoomsOut();
  _clock.Advance(generic::TimeSpan::FromHours(2));
  _server->Match()->Hub().Advance();
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/queue_tokens/" + token.Id), 404);
  const Json stats =
      Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account + "?period=1")["user_stats"];
  EXPECT_EQ(stats["games"].AsInt(), 1);
  RouteContext context = Direct();
  EXPECT_TRUE(world::IsFrozen(context, game::chess::kChessBoard, 1));
}

// The lobby checks its token once the ended room has gone and is told 404, which rolls back the
// request's writes: the results it recorded on the way are recorded again by the next request.
TEST_F(ChessResultsTest, AMatchsResultsOutliveARefusedRequestThatRecordedThem) {
  model::ChessQueueToken token = RandomToken();
  PlayRoomsOut();
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  _server->Match()->Hub().Advance();
  ASSERT_FALSE(_server->Match()->Hub().Snapshot(*model::chess::Guid::TryParse(token.RoomId)))
      << "the ended room is gone, its results still to record";
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/queue_tokens/" + token.Id), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/queue_tokens/" + token.Id), 404);

  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-25");
  ASSERT_EQ(history["room_users"].Size(), 1u);
  const Json& row = history["room_users"][0];
  EXPECT_EQ(row["room"]["state"].AsString(), "finished");
  std::int64_t position = row["position"].AsInt();
  EXPECT_GE(position, 0) << "the place the match gave";
  EXPECT_EQ(row["new_rating"].AsInt(),
            std::max<std::int64_t>(0, game::chess::RatingChange(static_cast<int>(position) + 1)));
  // Recorded once; the hub lets the room go once a request finds it in the store.
  EXPECT_EQ(
      Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account + "?period=1")["user_stats"]["games"]
          .AsInt(),
      1);
  EXPECT_TRUE(_server->Match()->Hub().FinishedRooms().empty());
}

TEST_F(ChessResultsTest, HistoryPagesGoBackFromTheReferenceAndStartTimesStayDistinct) {
  // Three matches at the same moment: each start is the player's own.
  std::vector<std::string> tokens;
  for (int i = 0; i < 3; ++i) {
    model::ChessQueueToken token = RandomToken();
    EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + token.Id), 200);
  }
  Json all = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-25");
  ASSERT_EQ(all["room_users"].Size(), 3u);
  std::set<std::string> starts;
  for (const Json& row : all["room_users"].AsArray()) starts.insert(row["created_at"].AsString());
  EXPECT_EQ(starts.size(), 3u);
  EXPECT_GT(all["room_users"][0]["created_at"].AsString(), all["room_users"][1]["created_at"].AsString())
      << "newest first";
  Json older = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account +
                                       "&count=-1&ref_room_user_id=" + all["room_users"][0]["id"].AsString());
  ASSERT_EQ(older["room_users"].Size(), 1u);
  EXPECT_EQ(older["room_users"][0]["id"].AsString(), all["room_users"][1]["id"].AsString());
}

// A count at the ends of its 32-bit range asks for a page as any other: the largest page, older or
// newer. Before, the magnitude of -2147483648 overflowed, and the first player to ask it took the whole
// server down with every match in it.
TEST_F(ChessResultsTest, ACountAtTheEndsOfItsRangeReadsTheLargestPage) {
  for (int i = 0; i < 3; ++i) {
    model::ChessQueueToken token = RandomToken();
    EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + token.Id), 200);
  }
  for (const char* count : {"-2147483648", "-2147483647", "2147483647"}) {
    SCOPED_TRACE(count);
    Json page =
        Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=" + count);
    EXPECT_EQ(page["room_users"].Size(), 3u);
  }
  EXPECT_EQ(
      Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-25")["room_users"]
          .Size(),
      3u);
}

TEST_F(ChessResultsTest, ARandomMatchOutlivesARestartOfTheServer) {
  model::ChessQueueToken token = RandomToken();
  RestartServer();
  // The session names the token still, and its check seats the player in the same room again.
  EXPECT_EQ(Resume()["autochess"]["queue_token_id"].AsString(), token.Id);
  auto again = model::ChessQueueToken::Parse(Ok(HttpMethod::Get, "/api/autochess/queue_tokens/" + token.Id));
  ASSERT_TRUE(again && again->ConnectId);
  EXPECT_EQ(again->RoomId, token.RoomId);
  ASSERT_EQ(again->Users.size(), token.Users.size());
  for (std::size_t i = 0; i < token.Users.size(); ++i) EXPECT_EQ(again->Users[i].ID, token.Users[i].ID);

  // A match given up is not handed back, and a finished one is over.
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + token.Id), 200);
  RestartServer();
  Resume();
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/queue_tokens/" + token.Id), 404);
  model::ChessQueueToken next = RandomToken();
  PlayRoomsOut();
  Ok(HttpMethod::Get, "/api/autochess/scores");
  RestartServer();
  Resume();
  EXPECT_EQ(Status(HttpMethod::Get, "/api/autochess/queue_tokens/" + next.Id), 404);
}

// A match that ended while nothing asked for its results, the server restarted since, is recorded by
// the player's next session, whose profile tells its rating: kept or given up, the match's place is
// his. Each restart had left it unrecorded, and the session told no standing.
TEST_F(ChessResultsTest, AMatchEndedBeforeARestartIsRecordedByTheNextSession) {
  auto stats = [&] {
    return Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account + "?period=1")["user_stats"];
  };
  for (const bool givenUp : {false, true}) {
    SCOPED_TRACE(givenUp ? "the token given up" : "the token kept");
    const std::int64_t before = stats()["games"].AsInt();
    model::ChessQueueToken token = RandomToken();
    if (givenUp) EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + token.Id), 200);
    PlayRoomsOut();
    RestartServer();
    const Json info = Resume()["profile"]["autochess_score_info"];
    EXPECT_GT(info["rank"].AsInt(), 0) << "the session tells the standing the match gave";
    Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-1");
    ASSERT_EQ(history["room_users"].Size(), 1u);
    const Json& row = history["room_users"][0];
    EXPECT_EQ(row["room"]["id"].AsString(), token.RoomId);
    EXPECT_EQ(row["room"]["state"].AsString(), "finished");
    EXPECT_GE(row["position"].AsInt(), 0);
    EXPECT_EQ(info["points"].AsInt(), row["new_rating"].AsInt());
    EXPECT_EQ(stats()["games"].AsInt(), before + 1);
  }
}

// What the match server keeps on disk is what someone will read. A restart finds the journals of rooms
// the store never recorded (their opening requests rolled back, each a stranger's to make) and of a
// match recorded as ended: the next requests remove them, while a match recorded as running keeps its
// journal for its player's session to play it to its end. Before, they stayed for ever.
TEST_F(ChessResultsTest, JournalsNobodyWillReadAreRemovedAndARunningMatchsStays) {
  const std::filesystem::path folder = _root / "server" / "matches";
  auto journals = [&] {
    std::set<std::string> rooms;
    for (const auto& file : std::filesystem::directory_iterator(folder))
      rooms.insert(file.path().stem().string());
    return rooms;
  };
  auto fileOf = [&](const std::string& room) {
    return folder / (model::chess::Guid::TryParse(room)->ToString() + ".journal");
  };
  const model::ChessQueueToken ended = RandomToken();
  PlayRoomsOut();
  const std::filesystem::path endedCopy = _root / "ended.journal";
  std::filesystem::copy_file(fileOf(ended.RoomId), endedCopy);
  // One request records the match, the next finds it recorded.
  Ok(HttpMethod::Get, "/api/autochess/scores");
  Ok(HttpMethod::Get, "/api/autochess/scores");
  ASSERT_TRUE(GoneOnceSynced([&] { return !std::filesystem::exists(fileOf(ended.RoomId)); }))
      << "a match recorded lets its journal go";
  const model::ChessQueueToken running = RandomToken();
  // The ended match's journal as a kill before its letting go left it, and rooms nobody recorded.
  std::filesystem::copy_file(endedCopy, fileOf(ended.RoomId));
  std::vector<std::string> strays;
  for (int i = 0; i < 40; ++i) {
    strays.push_back(model::chess::Guid::Random().ToString());
    std::filesystem::copy_file(fileOf(running.RoomId), fileOf(strays.back()));
  }
  RestartServer();
  // A request of another player reads a few dozen of them, and the next the rest.
  Ok(HttpMethod::Get, "/api/autochess/scores");
  Ok(HttpMethod::Get, "/api/autochess/scores");
  GoneOnceSynced([&] { return journals().size() <= 1; });
  const std::set<std::string> kept = journals();
  EXPECT_EQ(kept, std::set<std::string>{model::chess::Guid::TryParse(running.RoomId)->ToString()})
      << "the running match's journal, and nothing else";
  auto again =
      model::ChessQueueToken::Parse(Ok(HttpMethod::Get, "/api/autochess/queue_tokens/" + running.Id));
  ASSERT_TRUE(again && again->ConnectId) << "the running match is played again from its journal";
  EXPECT_EQ(again->RoomId, running.RoomId);
}

// A room opened by a request that was then rolled back is recorded by nobody: once the hub lets the
// ended room go, the next request removes its journal with its last snapshot. Before, both stayed, the
// journal on disk for ever.
TEST_F(ChessResultsTest, TheJournalOfARoomWhoseOpeningWasRolledBackGoes) {
  const std::filesystem::path folder = _root / "server" / "matches";
  RouteContext context = Direct();
  context.match = _server->Match();
  match::MatchHub& hub = _server->Match()->Hub();
  // The room is opened as the queue opens it, and the rows that record it are never written.
  const auto tokens =
      game::chess::OpenMatch(context, {_player.account}, {model::chess::Guid::Random().ToString()}, 77);
  ASSERT_EQ(tokens.size(), 1u);
  const std::filesystem::path file = folder / (tokens[0].ticket.roomId.ToString() + ".journal");
  ASSERT_TRUE(std::filesystem::exists(file));
  PlayRoomsOut();
  Ok(HttpMethod::Get, "/api/autochess/scores");
  EXPECT_TRUE(std::filesystem::exists(file))
      << "kept while the hub holds the room: its request may yet commit";
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  hub.Advance();
  Ok(HttpMethod::Get, "/api/autochess/scores");
  EXPECT_TRUE(GoneOnceSynced([&] { return !std::filesystem::exists(file); }));
  EXPECT_TRUE(hub.FinishedRooms().empty());
}

// More recorded matches end at once, between two requests, than the hub keeps the last snapshots of:
// the oldest fall out of its list, and the next requests play each again from its journal to its end
// and record it, so that every journal goes and every match counts. Before, their journals stayed on
// disk until each player's next session, which a stranger's many accounts never have.
TEST_F(ChessResultsTest, MatchesEndedPastTheHubsListAreRecordedAndTheirJournalsGo) {
  const std::filesystem::path folder = _root / "server" / "matches";
  RouteContext context = Direct();
  context.match = _server->Match();
  match::MatchHub& hub = _server->Match()->Hub();
  constexpr std::size_t kRooms = match::MatchHub::kFinishedKept + 3;
  for (std::size_t i = 0; i < kRooms; ++i)
    game::chess::OpenRecordedMatch(context, {_player.account}, {model::chess::Guid::Random().ToString()},
                                   1000 + i, false);
  PlayRoomsOut();
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  hub.Advance();
  ASSERT_EQ(hub.FinishedRooms().size(), match::MatchHub::kFinishedKept);
  for (int i = 0; i < 8 && !std::filesystem::is_empty(folder); ++i)
    Ok(HttpMethod::Get, "/api/autochess/scores");
  EXPECT_TRUE(GoneOnceSynced([&] { return std::filesystem::is_empty(folder); }))
      << "every journal goes once its match is recorded";
  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-50");
  for (const Json& row : history["room_users"].AsArray())
    EXPECT_EQ(row["room"]["state"].AsString(), "finished");
  EXPECT_EQ(
      Ok(HttpMethod::Get, "/api/autochess/user_stats/" + _player.account + "?period=1")["user_stats"]["games"]
          .AsInt(),
      static_cast<std::int64_t>(kRooms));
}

TEST_F(ChessResultsTest, AServerKilledMidMatchKeepsThePlacesItGaveAndTheirRatings) {
  model::ChessQueueToken token = RandomToken();
  auto roomId = model::chess::Guid::Parse(token.RoomId);
  // The player never comes: the bots play on until he is out and told his place.
  const model::chess::ClientSnapshot* mine = nullptr;
  model::chess::RoomSnapshot room;
  for (int minute = 0; minute < 180; ++minute) {
    _clock.Advance(generic::TimeSpan::FromMinutes(1));
    _server->Match()->Hub().Advance();
    room = *_server->Match()->Hub().Snapshot(roomId);
    for (const auto& client : room.Clients)
      if (client.Id == game::chess::ClientIdOf(_player.account)) mine = &client;
    if (mine != nullptr && mine->Position > 0) break;
  }
  ASSERT_TRUE(mine && mine->Position > 0);
  ASSERT_NE(room.State.State, model::chess::RoomState::Closed) << "the match goes on without him";
  const std::uint8_t place = mine->Position;
  RestartServer();

  // The match resumes where it stood: his place stands, the others play on from their round.
  auto again = model::ChessQueueToken::Parse(Ok(HttpMethod::Get, "/api/autochess/queue_tokens/" + token.Id));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->RoomId, token.RoomId);
  auto resumed = _server->Match()->Hub().Snapshot(roomId);
  ASSERT_TRUE(resumed);
  EXPECT_EQ(resumed->State.Round, room.State.Round);
  for (const auto& client : resumed->Clients)
    if (client.Id == game::chess::ClientIdOf(_player.account)) EXPECT_EQ(client.Position, place);

  // The match ends, and his place brings its rating.
  PlayRoomsOut();
  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-25");
  ASSERT_EQ(history["room_users"].Size(), 1u);
  const Json& row = history["room_users"][0];
  EXPECT_EQ(row["room"]["state"].AsString(), "finished");
  EXPECT_EQ(row["position"].AsInt(), place - 1);
  EXPECT_EQ(row["new_rating"].AsInt(), std::max<std::int64_t>(0, game::chess::RatingChange(place)));
}

// One account asking for room after room gets its few, then the 403 the lobby shows as a new game
// forbidden; giving a token up does not free its place while the match plays on, a restart opens no
// new room, and a finished match frees its place.
TEST_F(ChessResultsTest, AnAccountHasOnlyAFewRoomsOpenAtOnce) {
  std::vector<model::ChessQueueToken> tokens;
  for (int i = 0; i < 3; ++i) {
    tokens.push_back(RandomToken());
    EXPECT_EQ(Status(HttpMethod::Delete, "/api/autochess/queue_tokens/" + tokens.back().Id), 200);
  }
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(Status(HttpMethod::Post, "/api/autochess/queue_tokens", "{}"), 403) << "attempt " << i;
  }
  EXPECT_EQ(Status(HttpMethod::Post, "/api/autochess/queue_tokens", R"({"private": true})"), 403);
  EXPECT_EQ(_server->Match()->Hub().RoomCount(), 3u);
  Json history = Ok(HttpMethod::Get, "/api/autochess/room_users?user_id=" + _player.account + "&count=-50");
  EXPECT_EQ(history["room_users"].Size(), 3u) << "a refused request records nothing";

  RestartServer();
  Resume();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/autochess/queue_tokens", "{}"), 403);
  EXPECT_EQ(_server->Match()->Hub().RoomCount(), 3u) << "the three resumed, none opened anew";

  PlayRoomsOut();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/autochess/queue_tokens", "{}"), 200);
}

TEST_F(ChessResultsTest, AnOldGameIsAskedToUpdateBeforeItJoins) {
  for (auto [version, least, below] : std::vector<std::tuple<const char*, const char*, bool>>{
           {"1.9.0", "1.10", true}, {"1.10", "1.10.0", false}, {"2.0", "1.10", false}, {"", "0.1", true}}) {
    EXPECT_EQ(game::chess::VersionBelow(version, least), below) << version << " " << least;
  }
  ServerSettings settings = _server->Settings();
  settings.chessMinClientVersion = "99.0";
  RouteContext context{*_direct, _clock, settings};
  try {
    game::chess::RefuseAnOldClient(context, game::GameCall{_player.account, _session});
    ADD_FAILURE() << "the session named no version";
  } catch (const game::RefusalWithData& refusal) {
    EXPECT_EQ(refusal.status, 490);
    EXPECT_EQ(refusal.data["latest_version_label"].AsString(), "99.0");
  }
  settings.chessMinClientVersion.clear();
  EXPECT_NO_THROW(game::chess::RefuseAnOldClient(context, game::GameCall{_player.account, _session}));
}

}  // namespace
}  // namespace orvik::local_server::testing
