// A login plays on one realm of its group at a time, with a player of its own on each.
#include "game_fixture.h"
#include "local_server/game/chat/realm_cards.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

// Tests here speak to the server over its routes as a client would. SetLevel and the new king's
// setup alone write straight to the store, through Direct().
class RealmPlayersTest : public GameServerTest {
 protected:
  std::string Session(const Player& player) { return StartSession(player)["session_id"].AsString(); }
  // Gives the status instead of asserting it, so that refused moves can be tested too. A move
  // shows in the next StartSession: that reply carries the other realm's player and the session to
  // go on with.
  int MoveTo(const Player& player, const std::string& session, int realm) {
    return Send(HttpMethod::Put, "/api/account", R"({"active_realm_id":)" + std::to_string(realm) + "}",
                Headers(player, session))
        .status;
  }
  // With mode=1 the list holds both realms of the group, realm 1 at index 0 and realm 2 at index
  // 1. The status check is an EXPECT because a gtest ASSERT cannot stand in a function that
  // returns a value.
  Json ServerList(const Player& player, const std::string& session) {
    auto result = Send(HttpMethod::Get, "/api/realms?mode=1", "", Headers(player, session));
    EXPECT_EQ(result.status, 200) << result.BodyText();
    return JsonOf(result)["realms"];
  }
  // Stores a progress package whose only content is the marker, to be looked for in a later
  // session's state. The marker is pasted into the JSON unescaped, so keep it to plain letters. A
  // failed ASSERT leaves this helper alone, hence the ASSERT_NO_FATAL_FAILURE around its calls.
  void KeepProgress(const Player& player, const std::string& session, const std::string& marker) {
    const std::string package =
        R"([{"kind":1,"seq_num":1,"state":{"usr_data":{"marker":")" + marker + R"("}}}])";
    ASSERT_EQ(Send(HttpMethod::Put, "/api/session", package, Headers(player, session, "1")).status, 200);
  }
  // Takes a player's id, which equals the login's account only on the home realm. An UPDATE that
  // matches no row changes nothing and reports no error, so the player must have his progress row
  // already.
  void SetLevel(const std::string& player, int level) {
    RouteContext context = Direct();
    context.db.Prepare("UPDATE game_progress SET max_reached_level = ? WHERE account_uid = ?")
        .Bind(1, static_cast<std::int64_t>(level))
        .Bind(2, player)
        .Run();
  }
};

TEST_F(RealmPlayersTest, ANewRealmStartsAFreshPlayerAndTheOldOneIsThereOnReturn) {
  Player player = NewPlayer();
  std::string session = Session(player);
  ASSERT_NO_FATAL_FAILURE(KeepProgress(player, session, "home"));
  // Only the home player is given a level, so the best profile asked for at the end can be none
  // but his.
  SetLevel(player.account, 40);

  Json list = ServerList(player, session);
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_EQ(list[0]["id"].AsInt(), 1);
  EXPECT_EQ(list[1]["id"].AsInt(), 2);
  EXPECT_EQ(list[0]["profile"]["max_reached_level"].AsInt(), 40);
  // Find tells a missing key from an empty value: the realm is listed, but without any profile.
  EXPECT_EQ(list[1].Find("profile"), nullptr) << "no player on the second realm yet";
  ASSERT_TRUE(list[1]["owner_info"].IsObject() && list[1]["shield"].IsObject());

  ASSERT_EQ(MoveTo(player, session, 2), 200);
  Json second = StartSession(player);
  const std::string newcomer = second["profile"]["id"].AsString();
  EXPECT_NE(newcomer, player.account) << "the second realm's player is a player of its own";
  EXPECT_EQ(second["profile"]["realm_id"].AsInt(), 2);
  EXPECT_EQ(second["realm"]["id"].AsInt(), 2);
  EXPECT_TRUE(second["profile"]["account_first"].AsBool());
  EXPECT_EQ(second["state"]["data"]["usr_data"].Find("marker"), nullptr) << "nothing of the home realm";
  // From here on requests go under the second realm's session; the earlier one belongs to the home
  // player.
  session = second["session_id"].AsString();
  ASSERT_NO_FATAL_FAILURE(KeepProgress(player, session, "second"));
  // The same request under the same session answers 200 for realm 2 below, so the realm id alone
  // makes this one a 404.
  EXPECT_EQ(Send(HttpMethod::Get, "/api/realms/1/entities", "", Headers(player, session)).status, 404)
      << "the realm's routes are those of the realm played on";
  EXPECT_EQ(Send(HttpMethod::Get, "/api/realms/2/entities", "", Headers(player, session)).status, 200);

  list = ServerList(player, session);
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_EQ(list[0]["profile"]["id"].AsString(), player.account);
  EXPECT_EQ(list[1]["profile"]["id"].AsString(), newcomer);

  ASSERT_EQ(MoveTo(player, session, 1), 200);
  Json home = StartSession(player);
  EXPECT_EQ(home["profile"]["id"].AsString(), player.account);
  EXPECT_EQ(home["profile"]["realm_id"].AsInt(), 1);
  // Had the two players shared one state, the later package would have left "second" here.
  EXPECT_EQ(home["state"]["data"]["usr_data"]["marker"].AsString(), "home");
  EXPECT_FALSE(home["profile"]["account_first"].AsBool());

  // The account's best profile is its strongest player, of the two it has.
  auto best = Send(HttpMethod::Get, "/api/accounts/" + player.account, "", Headers(player));
  ASSERT_EQ(best.status, 200);
  EXPECT_EQ(JsonOf(best)["total_profiles"].AsInt(), 2);
  EXPECT_EQ(JsonOf(best)["best_profile"]["max_reached_level"].AsInt(), 40);
  EXPECT_EQ(JsonOf(best)["best_profile"]["realm_id"].AsInt(), 1);
}

// The realms' list names each realm's king with his own avatar: the leaders of the NPC clans that rule
// the two realms wear two faces, where both had come out as one.
TEST_F(RealmPlayersTest, EachRealmsKingWearsAFaceOfHisOwn) {
  Player player = NewPlayer();
  const Json list = ServerList(player, Session(player));
  ASSERT_EQ(list.Size(), 2u);
  std::vector<std::pair<std::string, std::string>> kings;
  for (const Json& realm : list.AsArray()) {
    // The king is taken from the first place among the admins; the role check next to it fails if
    // that order ever changes.
    const Json& king = realm["owner_info"]["admins"][0];
    ASSERT_EQ(king["role"].AsInt(), static_cast<std::int64_t>(model::ClanRank::Leader));
    kings.emplace_back(king["user"]["id"].AsString(), king["user"]["avatar_url"].AsString());
    EXPECT_FALSE(kings.back().second.empty()) << "realm " << realm["id"].AsInt() << "'s king has an avatar";
  }
  // Compared before the faces, since one king listed twice would make the avatars say nothing.
  ASSERT_NE(kings[0].first, kings[1].first) << "two kings";
  EXPECT_NE(kings[0].second, kings[1].second) << "of two faces";
}

TEST_F(RealmPlayersTest, EachRealmHasChatChannelsOfItsOwnOpenOnlyToItsPlayers) {
  Player home = NewPlayer();
  Player mover = NewPlayer();
  Session(home);
  const std::string session = Session(mover);
  ASSERT_EQ(MoveTo(mover, session, 2), 200);
  StartSession(mover);
  // Sends the login's tokens and no session, so the realm the reader plays on has to be found from
  // the login.
  auto read = [this](const Player& reader, const std::string& chat) {
    return Send(HttpMethod::Get, "/api/v2/chats/" + chat + "/messages?limit=5", "",
                {{"x-auth-token", reader.token}, {"x-app-token", "test-app-token"}})
        .status;
  };
  EXPECT_EQ(read(home, "REALM_1_GLOBAL"), 200);
  EXPECT_EQ(read(mover, "REALM_2_GLOBAL"), 200);
  EXPECT_EQ(read(mover, "REALM_2_LOCAL_DE"), 200);
  EXPECT_EQ(read(home, "REALM_2_GLOBAL"), 403) << "realm 2's chat is not realm 1's";
  EXPECT_EQ(read(mover, "REALM_1_GLOBAL"), 403);
  EXPECT_EQ(read(mover, "REALM_0_GLOBAL"), 200) << "the first-run game's chat is everyone's";
}

// A new king's news is told in the common channel of the realm he rules: a clan crowned in realm 2 is
// crowned there, not in realm 1's.
TEST_F(RealmPlayersTest, ANewKingIsToldInTheCommonChannelOfTheRealmHeRules) {
  Player home = NewPlayer();
  Player mover = NewPlayer();
  Session(home);
  const std::string session = Session(mover);
  ASSERT_EQ(MoveTo(mover, session, 2), 200);
  const std::string leader = StartSession(mover)["profile"]["id"].AsString();
  constexpr const char* kClan = "c1a7b6e4-0000-4000-8000-000000000002";
  {
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = kClan;
    clan.name = "Northmen";
    clan.prefix = "NTH";
    world::SaveClan(context, clan);
    // The leader is the mover's realm 2 player, not his login's account, which is the id of his
    // home player.
    world::SetMembership(context, leader, {kClan, model::ClanRank::Leader, {}, false});
    // The clan record above names no realm; the 2 given here is what points to the channel.
    game::chat::PostNewKing(context, 2, kClan);
  }
  // Counts the coronation cards for this clan among the 50 messages asked for. Each message is
  // JSON held as text inside the reply's JSON, so it is parsed a second time, and a record without
  // playerinfo is passed over.
  auto kings = [this](const Player& reader, const std::string& chat) {
    auto result = Send(HttpMethod::Get, "/api/v2/chats/" + chat + "/messages?limit=50", "",
                       {{"x-auth-token", reader.token}, {"x-app-token", "test-app-token"}});
    EXPECT_EQ(result.status, 200) << chat;
    int found = 0;
    const Json list = JsonOf(result);
    for (std::size_t i = 0; i < list.Size(); ++i) {
      const Json record = generic::ParseJson(list[i]["message"].AsString());
      const Json* info = record.Find("playerinfo");
      if (record["type"].AsString() == "realm" && info != nullptr &&
          (*info)["clanname"].AsString() == "Northmen")
        ++found;
    }
    return found;
  };
  // Exactly one, so news told twice fails as well.
  EXPECT_EQ(kings(mover, "REALM_2_GLOBAL"), 1) << "the king's own realm hears of him";
  EXPECT_EQ(kings(home, "REALM_1_GLOBAL"), 0) << "another realm's king is not realm 1's news";
}

TEST_F(RealmPlayersTest, AMoveToARealmOutsideTheGroupIsRefusedAndChangesNothing) {
  Player player = NewPlayer();
  const std::string session = Session(player);
  // Realm 0 lies below the group's two, 3 just past them and 99 far off. Just the refusal is
  // checked, not its status.
  for (int realm : {0, 3, 99}) EXPECT_NE(MoveTo(player, session, realm), 200) << realm;
  // Realm 2 could be moved to, but the field is not active_realm_id, so the request is refused as
  // malformed.
  EXPECT_EQ(Send(HttpMethod::Put, "/api/account", R"({"realm":2})", Headers(player, session)).status, 400);
  EXPECT_EQ(StartSession(player)["profile"]["id"].AsString(), player.account);
  // No profile on realm 2 shows that none of the refused moves made a player there.
  EXPECT_EQ(ServerList(player, StartSession(player)["session_id"].AsString())[1].Find("profile"), nullptr);
}

}  // namespace
}  // namespace orvik::local_server::testing
