// What a deleted player held where others meet him, on his day and after it: his listings and wishes
// withdrawn with nothing delivered to his mail, his rows gone from the standings still open while the
// closed weeks keep him, his private autochess room closed to those who waited in it, his count among
// a chat's speakers dropped, his realm title freed and his league deck out of every fight. Each is
// asked as the other players' games ask it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "attack_fixture.h"
#include "config/battler/battler_config.h"
#include "config/ratings/weekly_ratings_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/market/market_store.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/standings.h"
#include "model/clans/clan_members.h"
#include "model/formulas/league_attacks.h"
#include "model/mail/letters.h"
#include "model/networking/chess_queue_records.h"
#include "model/players/player_kinds.h"
#include "model/players/player_records.h"
#include "model/ratings/rating_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;
using platform::HttpMethod;

// From the shipped tables: iron's minimum price is 100, so the bots never buy five for 5,000.
constexpr std::int32_t kIron = 101;
constexpr std::int32_t kBottle = 10;
constexpr std::int32_t kDoubloon = 39;
// Loot that may go with a letter, from a writer of 100 influence.
constexpr std::int32_t kGem = 50;

class AccountDeletionHoldingsTest : public PlayTest {
 protected:
  AccountDeletionHoldingsTest() { _matchPort = 0; }

  void SetUp() override {
    _clock.Set(generic::DateTime(2026, 4, 1, 12, 0));  // a Wednesday of week 500
    PlayTest::SetUp();
    MakeTrader(_player);
    _day = _clock.UtcNow() + TimeSpan::FromDays(game::kDeletionDays);
    Ok(HttpMethod::Delete, "/api/profile");
  }

  // Another player of the server, in a session of his own.
  struct Other {
    Player player;
    std::string session;
    int counter = 500;
  };
  Other NewOther() {
    Other other{NewPlayer(), {}};
    other.session = StartSession(other.player)["session_id"].AsString();
    MakeTrader(other.player);
    return other;
  }
  platform::HttpResult As(Other& other, HttpMethod method, const std::string& path,
                          const std::string& body = "") {
    return Send(method, path, body, Headers(other.player, other.session, std::to_string(++other.counter)));
  }
  Json OkAs(Other& other, HttpMethod method, const std::string& path, const std::string& body = "") {
    auto result = As(other, method, path, body);
    EXPECT_EQ(result.status, 200) << path << ": " << result.BodyText();
    return JsonOf(result);
  }
  void MakeTrader(const Player& player) {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, player.account);
    record.maxReachedLevel = 60;
    game::SavePlayer(context, record);
    game::clans::SaveMemberInfluence(context, player.account, {.points = 100});
  }

  // The clock moved on: the deleted player's game renews its token and plays on on its session
  // until the day; the others sign in again.
  void Later(TimeSpan span, std::initializer_list<Other*> others) {
    _clock.Advance(span);
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    for (Other* other : others) {
      other->player.token = backend::IssueToken(context, other->player.account);
      other->session = StartSession(other->player)["session_id"].AsString();
    }
  }
  // Just before the day, and just after it: the first request of the other carries the deletion out.
  void ToTheDayBefore(std::initializer_list<Other*> others) {
    Later(_day - _clock.UtcNow() - TimeSpan::FromHours(1), others);
  }
  void PastTheDay(std::initializer_list<Other*> others) {
    Later(_day - _clock.UtcNow() + TimeSpan::FromMinutes(1), others);
  }

  std::int64_t Count(const std::string& sql, const std::string& id) {
    auto count = Direct().db.Prepare(sql);
    count.Bind(1, id);
    count.Step();
    return count.Int(0);
  }
  std::int64_t LettersTo(const Player& player) {
    return Count("SELECT COUNT(*) FROM world_letters WHERE recipient = ?", player.account);
  }

  // A league deck of two of his own hero cards, attack and defence alike.
  void SaveDeck() {
    std::string party = "[";
    for (const std::int32_t battlerId : {1001, 1002}) {
      const auto hero = Data().Battler().FindByBattlerId(battlerId);
      ASSERT_TRUE(hero);
      PutHero(ActiveHero(hero->ID, 10));
      party += "[" + std::to_string(Data().Battler().GetHeroEntry(battlerId)->LootID) + ",1],";
    }
    party += "[0,0]]";
    Ok(HttpMethod::Post, "/api/battler/deck", R"({"attack":[)" + party + R"(],"defence":[)" + party + "]}");
  }

  generic::DateTime _day;
};

// A listing of his stays for sale to no one from his day and a wish of his waits for nothing: the
// buyer finds the listing gone and pays nothing, and neither a sale, an expiry nor the bots' trading
// ever sends his mail anything, across days and a restart.
TEST_F(AccountDeletionHoldingsTest, HisListingsAndWishesAreWithdrawnAndNothingReachesHisMail) {
  Other buyer = NewOther();
  ToTheDayBefore({&buyer});
  Grant(kBottle, 20);
  Grant(kIron, 10);
  Grant(kDoubloon, 1000);
  const std::string lot = Ok(HttpMethod::Post, "/api/auction_house/lots",
                             R"({"config_id":101,"quantity":5,"price":5000})")["lot"]["id"]
                              .AsString();
  Ok(HttpMethod::Post, "/api/auction_house/requests", R"({"config_id":102,"price":150,"quantity":2})");
  auto listed = [&] {
    const Json shown = OkAs(buyer, HttpMethod::Get, "/api/auction_house/lots/?count=-50&filter[]=101");
    for (const Json& row : shown["lots"].AsArray())
      if (row["id"].AsString() == lot) return true;
    return false;
  };
  ASSERT_TRUE(listed()) << "for sale to others until the day";

  PastTheDay({&buyer});
  EXPECT_FALSE(listed());
  {
    RouteContext context = Direct();
    game::GrantItem(context, buyer.player.account, kDoubloon, 10000);
  }
  const auto doubloons = [&] {
    RouteContext context = Direct();
    return game::ItemAmount(context, buyer.player.account, kDoubloon);
  };
  const std::int64_t before = doubloons();
  EXPECT_EQ(As(buyer, HttpMethod::Post, "/api/auction_house/lots/" + lot + "/purchase").status, 404);
  EXPECT_EQ(doubloons(), before) << "the buyer pays nothing";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM market_lots WHERE seller = ? AND state = 0", _player.account), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM market_wishes WHERE owner = ? AND state = 0", _player.account), 0);
  // A seller of leather finds no wish of his to sell to.
  EXPECT_FALSE(OkAs(buyer, HttpMethod::Get, "/api/auction_house/requests/best_deal?config_id=102&quantity=1")
                   .Contains("best_deal"));

  const std::int64_t letters = LettersTo(_player);
  for (int day = 0; day < 3; ++day) {
    Later(TimeSpan::FromDays(1), {&buyer});
    listed();
    OkAs(buyer, HttpMethod::Get, "/api/profile/messages");
    if (day == 1) RestartServer();
  }
  EXPECT_EQ(LettersTo(_player), letters) << "no sale, expiry or wish filled reaches him";
}

// His rows leave the week's open boards on his day, and the season's of autochess, so that the
// rankings the others read and the week's close no longer hold him; the week that closed before keeps
// his place as it froze.
TEST_F(AccountDeletionHoldingsTest, HeDropsOutOfTheOpenStandingsAndTheClosedWeeksKeepHim) {
  Other other = NewOther();
  Ok(HttpMethod::Put, "/api/clicker/progress",
     R"({"begin":1,"end":6,"begp":0,"endp":0,"mobs":5,"bosses":0})");
  ToTheDayBefore({&other});
  const auto standsIn = [&](const std::string& query) {
    const auto rating = model::RatingData::Parse(OkAs(other, HttpMethod::Get, "/api/profile/scores" + query));
    EXPECT_TRUE(rating && rating->Score);
    for (const auto& row : *rating->Score)
      if (row.Id == _player.account) return true;
    return false;
  };
  ASSERT_TRUE(standsIn("?period=500")) << "the closed week holds his levels";

  // His points of this week on each board that a week or a season ranks.
  RouteContext context = Direct();
  const std::int32_t week = world::Calendar::Period(context);
  ASSERT_EQ(week, 502);
  const std::int32_t rating = game::GameData::Of(context).WeeklyRatings().GetRatingId(week);
  ASSERT_GT(rating, 0);
  const std::int32_t season = game::chess::CurrentChessPeriod(context);
  const std::vector<std::tuple<std::string, std::int32_t, std::int32_t>> boards{
      {game::ratings::kWeeklyBoard, week, rating},
      {world::kLeagueBoard, week, 1},
      {std::string(game::sieges::RulesOf(game::sieges::SiegeKind::Labyrinth).board), week, 1},
      {game::chess::kChessBoard, season, 0}};
  for (const auto& [board, period, group] : boards)
    world::AddPoints(context, board, period, group, _player.account, 100000);
  ASSERT_TRUE(standsIn(""));

  PastTheDay({&other});
  EXPECT_FALSE(standsIn("")) << "the open week ranks him no more";
  EXPECT_TRUE(standsIn("?period=500")) << "the closed week keeps him";
  for (const auto& [board, period, group] : boards)
    EXPECT_FALSE(world::StandingOf(context, board, period, _player.account)) << board;
  EXPECT_TRUE(world::StandingOf(context, game::ratings::kWeeklyBoard, 500, _player.account));

  // The week's close rewards him nothing.
  const std::int64_t letters = LettersTo(_player);
  Later(world::Calendar::WeeklyReset(context) - _clock.UtcNow() + TimeSpan::FromMinutes(1), {&other});
  standsIn("");
  EXPECT_EQ(LettersTo(_player), letters);
}

// A day that no request came after before the week's end: the first request of the next week carries
// the deletion out before it closes the week, which then ranks and rewards him no more than if it had
// been carried out on the day.
TEST_F(AccountDeletionHoldingsTest, AWeekEndedWithNoRequestSinceHisDayClosesWithoutHim) {
  Other other = NewOther();
  ToTheDayBefore({&other});
  RouteContext context = Direct();
  const std::int32_t week = world::Calendar::Period(context);
  ASSERT_EQ(week, 502);
  const std::int32_t rating = game::GameData::Of(context).WeeklyRatings().GetRatingId(week);
  ASSERT_GT(rating, 0);
  world::AddPoints(context, game::ratings::kWeeklyBoard, week, rating, _player.account, 100000);
  world::AddPoints(context, world::kLeagueBoard, week, 1, _player.account, 100000);
  const std::int64_t letters = LettersTo(_player);

  // Nobody plays from the hour before his day until the next week has begun.
  Later(world::Calendar::WeeklyReset(context) - _clock.UtcNow() + TimeSpan::FromDays(1), {&other});
  ASSERT_EQ(world::Calendar::Period(context), week + 1);
  EXPECT_TRUE(world::IsFrozen(context, game::ratings::kWeeklyBoard, week));
  EXPECT_FALSE(world::StandingOf(context, game::ratings::kWeeklyBoard, week, _player.account));
  EXPECT_FALSE(world::StandingOf(context, world::kLeagueBoard, week, _player.account));
  EXPECT_FALSE(world::StandingOf(context, world::kLeagueBoard, week + 1, _player.account))
      << "nor carried into the next week's league";
  const auto rows = model::RatingData::Parse(OkAs(other, HttpMethod::Get, "/api/profile/scores?period=502"));
  ASSERT_TRUE(rows && rows->Score);
  for (const auto& row : *rows->Score) EXPECT_NE(row.Id, _player.account);
  EXPECT_EQ(LettersTo(_player), letters) << "no reward of the week he did not finish";
}

// A private autochess room he opened closes on his day for the guest who waited in it, and he counts
// among no chat's speakers, while his lines stay.
TEST_F(AccountDeletionHoldingsTest, HisPrivateRoomClosesAndHeSpeaksInNoChat) {
  Other guest = NewOther();
  ToTheDayBefore({&guest});
  ReachAutochess(_player.account);
  ReachAutochess(guest.player.account);
  auto own = model::ChessQueueToken::Parse(
      Ok(HttpMethod::Post, "/api/autochess/queue_tokens", R"({"private": true})"));
  ASSERT_TRUE(own && own->Key);
  auto joined = model::ChessQueueToken::Parse(OkAs(guest, HttpMethod::Post, "/api/autochess/queue_tokens",
                                                   R"({"room_key": ")" + *own->Key + R"("})"));
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->Users.size(), 2u);
  Direct()
      .db.Prepare("INSERT INTO chat_speakers (chat_id, account_uid, last_at) VALUES ('GLOBAL_EN', ?, '')")
      .Bind(1, _player.account)
      .Run();

  PastTheDay({&guest});
  EXPECT_EQ(As(guest, HttpMethod::Get, "/api/autochess/queue_tokens/" + joined->Id).status, 404)
      << "the room he owned is closed";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chess_private_members WHERE account = ?", guest.player.account), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_speakers WHERE account_uid = ?", _player.account), 0);
  // The guest opens a room of his own again.
  EXPECT_TRUE(model::ChessQueueToken::Parse(
      OkAs(guest, HttpMethod::Post, "/api/autochess/queue_tokens", R"({"private": true})")));
}

// A letter to him from his day is refused as one to a bot is, 409, and spends nothing of its writer's:
// nobody would read it or take its loot. Until the day it goes.
TEST_F(AccountDeletionHoldingsTest, ALetterToHimFromHisDayIsRefusedAndSpendsNothing) {
  Other writer = NewOther();
  {
    RouteContext context = Direct();
    game::GrantItem(context, writer.player.account, kGem, 10);
  }
  const std::string letter =
      R"({"recipient_id":")" + _player.account + R"(","body":"hello","attachments":[50,5]})";
  ToTheDayBefore({&writer});
  EXPECT_EQ(As(writer, HttpMethod::Post, "/api/profile/messages", letter).status, 200);

  PastTheDay({&writer});
  const StoreSnapshot before = SnapshotOf(Direct().db);
  const auto refused = As(writer, HttpMethod::Post, "/api/profile/messages", letter);
  EXPECT_EQ(refused.status, 409) << refused.BodyText();
  EXPECT_EQ(StoreDifference(before, SnapshotOf(Direct().db)), "");
  RouteContext context = Direct();
  EXPECT_EQ(game::ItemAmount(context, writer.player.account, kGem), 5);
}

// A realm title he holds is free for the king's leader to award again on his day, and none goes to
// him from then; his league deck defends for no one, so no fight against him puts him back in the
// week's league.
TEST_F(AccountDeletionHoldingsTest, HisTitleIsFreeAgainAndNoOneFightsOrCrownsHimFromHisDay) {
  Other king = NewOther();
  Other third = NewOther();
  const std::string clan = "c1a7b6e4-0000-4000-8000-000000000001";
  {
    RouteContext context = Direct();
    world::ClanRecord record;
    record.id = clan;
    record.name = "Delvers";
    record.prefix = "DLV";
    record.emblem = "3_2_5_7";
    world::SaveClan(context, record);
    world::SetMembership(context, king.player.account, {clan, model::ClanRank::Leader, {}, false});
    game::realm::Throne throne;
    throne.king = clan;
    game::realm::SaveThrone(context, throne);
    game::realm::AddChronicleEvent(context, 1, {0, clan, king.player.account, _clock.UtcNow()});
  }
  auto award = [&](std::int32_t title, const Player& to) {
    return As(king, HttpMethod::Post, "/api/realm/titles",
              R"({"config_id":)" + std::to_string(title) + R"(,"user_id":")" + to.account + R"("})")
        .status;
  };
  const std::string lock = R"({"target_user_id":")" + _player.account + R"("})";
  SaveDeck();
  ToTheDayBefore({&king, &third});
  ASSERT_EQ(award(1, _player), 200);
  ASSERT_EQ(award(1, third.player), 409) << "held until it runs out";
  ASSERT_EQ(As(third, HttpMethod::Post, "/api/battler/deck_locks", lock).status, 200);

  PastTheDay({&king, &third});
  const StoreSnapshot before = SnapshotOf(Direct().db);
  EXPECT_EQ(award(3, _player), 404) << "no title goes to him";
  EXPECT_EQ(As(third, HttpMethod::Post, "/api/battler/deck_locks", lock).status, 404);
  EXPECT_EQ(As(third, HttpMethod::Post, "/api/battler/attacks", lock).status, 404);
  EXPECT_EQ(StoreDifference(before, SnapshotOf(Direct().db)), "");
  EXPECT_EQ(award(1, third.player), 200) << "his title is free";
}

// Where the others keep him (the profile they open, his rows in a closed week's rating and league, the letter
// he wrote them and the one they wrote him, his league fights, their blacklists) he shows from his day as the
// deleted player: the type that has the game show its own text for the name, and the key of that text for a
// name. Until the day he shows by the name he played under.
TEST_F(AccountDeletionHoldingsTest, OthersSeeHimAsTheDeletedPlayerWhereTheyKeepHim) {
  Other other = NewOther();
  const std::string name = "Brannoc";
  {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _player.account);
    record.name = name;
    game::SavePlayer(context, record);
  }
  Ok(HttpMethod::Put, "/api/clicker/progress",
     R"({"begin":1,"end":6,"begp":0,"endp":0,"mobs":5,"bosses":0})");
  SaveDeck();
  {
    // He has come as far as the league, which opens at its level.
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _player.account);
    record.maxReachedLevel = model::league_attacks::kLeagueLevel;
    game::SavePlayer(context, record);
  }
  const std::int32_t league = Data().Battler().GetAllLeagues().front()->ID;
  {
    RouteContext context = Direct();
    world::AddPoints(context, world::kLeagueBoard, world::Calendar::Period(context), league, _player.account,
                     100);
  }
  ToTheDayBefore({&other});
  std::string bot;
  {
    RouteContext context = Direct();
    bot = world::BotPopulation::Of(context).LeagueBots(league).back().id;
  }
  const std::string target = R"({"target_user_id":")" + bot + R"("})";
  Ok(HttpMethod::Post, "/api/battler/deck_locks", target);
  Ok(HttpMethod::Post, "/api/battler/attacks", target);
  Ok(HttpMethod::Post, "/api/profile/messages",
     R"({"recipient_id":")" + other.player.account + R"(","body":"farewell"})");
  OkAs(other, HttpMethod::Post, "/api/profile/messages",
       R"({"recipient_id":")" + _player.account + R"(","body":"hello"})");
  OkAs(other, HttpMethod::Post, "/api/profile/blacklist", R"({"user_id":")" + _player.account + R"("})");

  struct Shown {
    std::string where;
    std::string name;
    model::PlayerFlag type;
  };
  // Each place as the other's game reads it, with the game's own parsers.
  const auto seen = [&] {
    std::vector<Shown> shown;
    const model::Player profile =
        model::Player::Parse(OkAs(other, HttpMethod::Get, "/api/users/" + _player.account));
    shown.push_back({"profile", profile.Name, profile.PlayerType});
    const auto rating =
        model::RatingData::Parse(OkAs(other, HttpMethod::Get, "/api/profile/scores?period=500"));
    if (rating && rating->Score)
      for (const model::RatingItem& row : *rating->Score)
        if (row.Id == _player.account && row.Player)
          shown.push_back({"closed week", row.Player->Name, row.Player->PlayerType});
    const Json scores =
        OkAs(other, HttpMethod::Get, "/api/battler/scores?period=500&league_id=" + std::to_string(league));
    for (const Json& row : scores["leagues"][std::to_string(league)]["scores"].AsArray())
      if (row["user_id"] == Json(_player.account)) {
        const model::Player player = model::Player::Parse(row["user_info"]);
        shown.push_back({"closed league week", player.Name, player.PlayerType});
      }
    const Json mail = OkAs(other, HttpMethod::Get, "/api/profile/messages");
    const auto [inbox, sent] = model::LetterData::ParseDict(&mail, other.player.account);
    for (const auto& [where, list] : {std::pair{"his letter", inbox}, std::pair{"a letter to him", sent}})
      if (list)
        for (const auto& letter : *list)
          if (letter->Correspondent && letter->Correspondent->ID == _player.account)
            shown.push_back({where, letter->Correspondent->Name, letter->Correspondent->PlayerType});
    const Json fights =
        OkAs(other, HttpMethod::Get, "/api/users/" + _player.account + "/battler/attacks?count=-25");
    for (const Json& fight : fights["attacks"].AsArray())
      if (auto attacker = model::PlayerBattleData::Parse(fight["attacker"]);
          attacker && attacker->ID == _player.account)
        shown.push_back({"his fight", attacker->Name, attacker->PlayerType});
    const Json blacklist = OkAs(other, HttpMethod::Get, "/api/profile/blacklist");
    for (const Json& entry : blacklist.AsArray())
      if (entry["blocked_user"]["id"] == Json(_player.account)) {
        const model::Player blocked = model::Player::Parse(entry["blocked_user"]);
        shown.push_back({"a blacklist", blocked.Name, blocked.PlayerType});
      }
    return shown;
  };
  const std::vector<Shown> before = seen();
  ASSERT_EQ(before.size(), 7u);
  for (const Shown& place : before) {
    EXPECT_EQ(place.name, name) << place.where;
    EXPECT_EQ(place.type, model::PlayerFlag::None) << place.where;
  }

  PastTheDay({&other});
  const std::vector<Shown> after = seen();
  ASSERT_EQ(after.size(), 7u) << "the others keep every place";
  for (const Shown& place : after) {
    EXPECT_EQ(place.name, game::kDeletedPlayerName) << place.where;
    EXPECT_EQ(place.type, model::PlayerFlag::Deleted) << place.where;
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
