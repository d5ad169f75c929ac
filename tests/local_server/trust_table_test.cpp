// The trust table of docs/local_server.md against the server's own route table and the match server's
// commands: every route and command has its row, every row its route, and every route that changes
// something refuses, as an outside client sends them, a hostile sender and the hostile values of each
// field its row names, with the store left as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "generic/enums/enums.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "model/chess/chess_enums.h"
#include "trust_table.h"

namespace orvik::local_server::testing {
namespace {

// The routes and commands whose rows are still to be written: this list only shrinks, and a route
// added later is on no list, so it fails until its row is written.
const std::set<std::string> kRowsStillToWrite{
    "POST /bootstrap(?:/.*)?",
    "GET /api/time",
    "GET (?:/api)?/remote_assets",
    "GET /content/(.+)",
    "GET /bundles/(?:[^/]+/)*([^/]+)",
    "GET /api/ping",
    "POST /api/session",
    "PUT /api/session",
    "PUT /api/session/metadata",
    "GET /api/accounts/([0-9A-Fa-f-]{36})",
    "GET /api/profile",
    "PUT /api/profile",
    "DELETE /api/profile",
    "PUT /api/clicker/progress",
    "POST /api/profile/heroes/upgrade_levels",
    "POST /api/profile/heroes/revive_many",
    "POST /api/profile/heroes/perform_dark_ritual",
    "GET /api/profile/heroes",
    "POST /api/profile/heroes/(\\d+)",
    "POST /api/profile/heroes/(\\d+)/activate",
    "POST /api/profile/heroes/(\\d+)/upgrade_stars",
    "POST /api/profile/heroes/(\\d+)/upgrade_rarity",
    "POST /api/profile/heroes/(\\d+)/upgrade_valor",
    "POST /api/profile/heroes/(\\d+)/activate_infinity_gem",
    "POST /api/profile/heroes/(\\d+)/upgrade_guild",
    "POST /api/profile/heroes/(\\d+)/reset_guild",
    "POST /api/profile/heroes/(\\d+)/upgrade_guild_hidden",
    "POST /api/profile/heroes/(\\d+)/insert_rune",
    "POST /api/profile/heroes/(\\d+)/remove_rune",
    "POST /api/profile/heroes/(\\d+)/upgrade_blessing",
    "POST /api/profile/heroes/(\\d+)/reset_blessing",
    "POST /api/profile/heroes/(\\d+)/upgrade_talent",
    "POST /api/profile/heroes/(\\d+)/reset_talents",
    "POST /api/profile/heroes/disenchant",
    "POST /api/clicker/abilities/(\\d+)/activate",
    "POST /api/profile/artifacts/(\\d+)",
    "POST /api/profile/artifacts/(\\d+)/upgrade",
    "PUT /api/profile/artifacts/reroll",
    "GET /api/profile/artifacts/reroll",
    "DELETE /api/profile/artifacts",
    "POST /api/profile/items/collect_pending",
    "POST /api/profile/items/(\\d+)/consume",
    "GET /api/profile/recipes",
    "POST /api/recipe_shares/?",
    "POST /api/recipe_shares/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/learn",
    "POST /api/profile/recipes/craft",
    "POST /api/profile/recipes/(\\d+)/mark",
    "POST /api/profile/recipes/(\\d+)/unmark",
    "GET /api/profile/quests",
    "POST /api/profile/quests/update_many",
    "POST /api/profile/quests/(\\d+)/complete",
    "POST /api/profile/mines/occupy_many",
    "POST /api/profile/mines/withdraw_many",
    "POST /api/profile/mines/(\\d+)/occupy",
    "POST /api/profile/mines/(\\d+)/withdraw",
    "POST /api/profile/caves/(\\d+)/start",
    "POST /api/profile/caves/(\\d+)/complete",
    "GET /api/profile/achievements",
    "POST /api/profile/achievements/update_many",
    "GET /api/day_rewards",
    "POST /api/day_rewards/consume",
    "GET /api/battler/scores",
    "POST /api/battler/scores",
    "POST /api/battler/deck/activate_shield",
    "POST /api/battler/deck",
    "PUT /api/battler/deck",
    "POST /api/battler/deck_locks",
    "POST /api/battler/attacks",
    "POST /api/users/([A-Za-z0-9_-]{1,64})/battler/deck/try",
    "GET /api/battler/battles/([0-9]{1,18})",
    "POST /api/battler/battles/([0-9]{1,18})/share",
    "POST /api/battler/attacks/([0-9]{1,18})/consume_reward",
    "GET /api/users/([A-Za-z0-9_-]{1,64})/battler/attacks",
    "GET /api/profile/scores/?",
    "POST /api/pvp/random/start",
    "POST /api/pvp/random/finish",
    "POST /api/pvp/expendables/(\\d+)/consume",
    "POST /api/pvp/arena/start/?",
    "POST /api/pvp/arena/finish/?",
    "POST /api/pvp/arena/skip/?",
    "POST /api/pvp/pending_chests/([0-9A-Za-z-]+)/start_unlock/?",
    "POST /api/pvp/pending_chests/([0-9A-Za-z-]+)/unlock/?",
    "POST /api/pvp/pending_chests/([0-9A-Za-z-]+)/crack/?",
    "POST /api/pvp/abilities/(\\d+)/upgrade",
    "POST /api/pvp/rating/start",
    "POST /api/pvp/rating/kill",
    "POST /api/pvp/rating/finish",
    "POST /api/daily_boss/track",
    "POST /api/daily_boss/start",
    "POST /api/daily_boss/win",
    "POST /api/daily_boss/lose",
    "POST /api/daily_boss/purchase",
    "POST /api/clans/join_newbie",
    "GET /api/clans/([0-9A-Za-z-]+)/?",
    "PUT /api/clans/([0-9A-Za-z-]+)/?",
    "POST /api/clans/([0-9A-Za-z-]+)/users/?",
    "DELETE /api/clans/([0-9A-Za-z-]+)/users/([0-9A-Za-z-]+)",
    "PUT /api/clans/([0-9A-Za-z-]+)/users/([0-9A-Za-z-]+)",
    "POST /api/clans/([0-9A-Za-z-]+)/request_ownership/?",
    "POST /api/clans/?",
    "GET /api/clans/?",
    "GET /api/users/([0-9A-Za-z-]+)/?",
    "GET /api/profile/messages/?",
    "POST /api/profile/messages/?",
    "DELETE /api/profile/messages/destroy_many/?",
    "PUT /api/profile/messages/([0-9A-Za-z-]+)/read/?",
    "PUT /api/profile/messages/([0-9A-Za-z-]+)/(mark|unmark)/?",
    "DELETE /api/profile/message_threads/([0-9A-Za-z-]+)/?",
    "POST /api/clans/([0-9A-Za-z-]+)/clan_messages/?",
    "POST /api/operator/letters/?",
    "GET /api/clans/([0-9A-Za-z-]+)/sciences/?",
    "POST /api/clans/([0-9A-Za-z-]+)/sciences/([0-9]+)/upgrade/?",
    "POST /api/clans/([0-9A-Za-z-]+)/sciences/refresh/?",
    "POST /api/clans/([0-9A-Za-z-]+)/sciences/skip/?",
    "GET /api/clans/([0-9A-Za-z-]+)/clan_hero_shares/?",
    "POST /api/clans/([0-9A-Za-z-]+)/clan_hero_shares/?",
    "DELETE /api/clans/([0-9A-Za-z-]+)/clan_hero_shares/([0-9A-Za-z-]+)",
    "POST /api/bank_lots/(\\d+)/consume",
    "POST /api/promo_codes/redeem",
    "POST /api/offers/([A-Za-z0-9_]+)/purchase",
    "POST /api/clicker/offers/(\\d+)/consume",
    "POST /api/max_sdk_impressions/?",
    "GET /api/realms/(\\d{1,9})/titles",
    "POST /api/realm/titles",
    "GET /api/realms",
    "GET /api/realms/(\\d{1,9})/entities",
    "GET /api/realms/(\\d{1,9})/dark_castles",
    "GET /api/realms/(\\d{1,9})/clan_mines",
    "GET /api/clans/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/mines",
    "GET "
    "/api/realms/(\\d{1,9})/entities/"
    "([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})",
    "GET "
    "/api/realms/(\\d{1,9})/entities/"
    "([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/parties",
    "POST "
    "/api/realms/(\\d{1,9})/entities/"
    "([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/parties",
    "DELETE "
    "/api/realms/(\\d{1,9})/entities/"
    "([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/parties/(\\d{1,18})",
    "GET "
    "/api/realms/(\\d{1,9})/entities/"
    "([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/sieges",
    "GET /api/realms/(\\d{1,9})/chronicle_events",
    "PUT /api/realms/(\\d{1,9})/shield",
    "GET "
    "/api/clan_wars/battles/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/"
    "logs",
    "PUT /api/account",
    "GET /api/boss_sieges/sieges",
    "GET /api/boss_sieges/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "POST /api/boss_sieges/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/join",
    "POST /api/boss_sieges/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/attack",
    "GET /api/boss_sieges/attacks/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "GET /api/boss_sieges/scores/?",
    "POST /api/boss_sieges/deck",
    "PUT /api/boss_sieges/deck",
    "PUT /api/boss_sieges/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/share",
    "POST /api/boss_sieges/deck/refill",
    "GET /api/royal_hunt/sieges",
    "GET /api/royal_hunt/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "POST /api/royal_hunt/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/join",
    "POST /api/royal_hunt/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/attack",
    "GET /api/royal_hunt/attacks/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "GET /api/royal_hunt/scores/?",
    "POST /api/royal_hunt/deck",
    "PUT /api/royal_hunt/deck",
    "PUT /api/royal_hunt/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/share",
    "GET /api/labyrinth/sieges",
    "GET /api/labyrinth/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "POST /api/labyrinth/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/join",
    "POST /api/labyrinth/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/attack",
    "GET /api/labyrinth/attacks/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "GET /api/labyrinth/scores/?",
    "POST /api/labyrinth/deck",
    "PUT /api/labyrinth/deck",
    "POST /api/labyrinth/deck/refill",
    "GET /api/profile/labyrinth",
    "POST /api/profile/labyrinth/start",
    "POST /api/profile/labyrinth/select",
    "POST /api/profile/labyrinth/consume",
    "POST /api/profile/labyrinth/summon",
    "POST /api/profile/labyrinth/save",
    "GET /api/royal_hunt/lairs",
    "GET /api/royal_hunt/lairs/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})",
    "POST "
    "/api/royal_hunt/lairs/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/"
    "summon_boss",
    "POST "
    "/api/royal_hunt/lairs/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/"
    "upgrade",
    "POST "
    "/api/royal_hunt/lairs/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/"
    "build_portal",
    "POST "
    "/api/royal_hunt/lairs/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/"
    "ruin",
    "GET "
    "/api/royal_hunt/lairs/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/"
    "upgrade_logs",
    "POST /api/boss_sieges/sieges/track",
    "POST /api/boss_sieges/sieges/summon",
    "POST /api/chat_messages/?",
    "GET /api/profile/blacklist/?",
    "POST /api/profile/blacklist/?",
    "DELETE /api/profile/blacklist/([^/]+)",
    "GET /api/auction_house/lots/?",
    "POST /api/auction_house/lots/?",
    "POST /api/auction_house/lots/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/purchase",
    "POST /api/auction_house/lots/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/cancel",
    "GET /api/profile/auction_lots/?",
    "GET /api/auction_house/requests/best_deal/?",
    "GET /api/auction_house/requests/?",
    "POST /api/auction_house/requests/?",
    "DELETE /api/auction_house/requests/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "POST /api/autochess/deck",
    "PUT /api/autochess/deck",
    "GET /api/autochess/scores/?",
    "GET /api/autochess/room_users",
    "GET /api/autochess/room_users/([0-9a-fA-F-]{32,36})",
    "GET /api/autochess/user_stats/([^/]{1,64})",
    "POST /api/autochess/queue_tokens",
    "GET /api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})",
    "POST /api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})/start",
    "DELETE /api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})",
    "GET /api/autochess/rooms/([0-9a-fA-F-]{32,36})",
    "MATCH None",
    "MATCH Connect",
    "MATCH Disconnect",
    "MATCH BuyCard",
    "MATCH MoveCard",
    "MATCH SellCard",
    "MATCH BuyExp",
    "MATCH RefreshShop",
    "MATCH ChooseBonusItem",
    "MATCH SwitchShopLock",
    "MATCH BtlWatchingInfo",
    "MATCH ReadyForBattle",
    "MATCH StartSpectating",
    "MATCH ChooseBonusItem2",
    "MATCH InternalShopRefresh",
    "MATCH SpectatorConnect",
    "MATCH Ping",
};

std::filesystem::path Document() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root != nullptr ? root : ".") / "docs" / "local_server.md";
}

// Every route of the program's server, as its route table lists them, and every command that the match
// server reads from a seat's connection.
std::vector<std::string> RegisteredKeys() {
  RouteTable routes;
  backend::InstallBackend(routes);
  game::InstallGame(routes);
  std::vector<std::string> keys;
  for (const RouteTable::Route& route : routes.Routes()) keys.push_back(route.method + " " + route.pattern);
  for (const generic::EnumEntry& entry :
       generic::EnumTableOf<model::chess::ChessClientCommandType>().Entries())
    keys.push_back("MATCH " + std::string(entry.name));
  return keys;
}

// Every test of this program, as `Suite.Name`.
std::set<std::string> TestsOfThisProgram() {
  std::set<std::string> names;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j)
      names.insert(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
  }
  return names;
}

TEST(TrustTableTest, EveryRouteAndCommandHasARowAndEveryRowNamesOne) {
  const TrustTable table = ReadTrustTable(Document());
  const std::vector<std::string> registered = RegisteredKeys();
  const std::set<std::string> known(registered.begin(), registered.end());
  std::map<std::string, int> rows;
  for (const TrustRow& row : table.rows) {
    EXPECT_EQ(rows[row.Key()]++, 0) << "two rows for " << row.Key() << " (line " << row.line << ")";
    EXPECT_TRUE(known.contains(row.Key())) << "line " << row.line << ": no route or command " << row.Key();
    EXPECT_FALSE(kRowsStillToWrite.contains(row.Key()))
        << row.Key() << " has its row now: strike it from kRowsStillToWrite";
  }
  for (const std::string& key : registered) {
    if (kRowsStillToWrite.contains(key)) continue;
    EXPECT_TRUE(rows.contains(key)) << key << " has no row in the trust table of docs/local_server.md";
  }
  for (const std::string& key : kRowsStillToWrite)
    EXPECT_TRUE(known.contains(key)) << "kRowsStillToWrite names no route or command: " << key;
}

TEST(TrustTableTest, EveryRowIsWellFormedAndTheTestsItNamesExist) {
  const TrustTable table = ReadTrustTable(Document());
  for (const std::string& error : table.errors) ADD_FAILURE() << error;
  const std::set<std::string> tests = TestsOfThisProgram();
  for (const TrustRow& row : table.rows) {
    // The match server's own tests are another program's.
    if (row.method == "MATCH") continue;
    std::vector<std::string> named = NamedTests(row);
    EXPECT_TRUE(row.Walked() || !named.empty())
        << "line " << row.line << ": the attack cell says \"walk\" or names a test";
    for (const std::string& test : named)
      EXPECT_TRUE(tests.contains(test)) << "line " << row.line << ": no test " << test;
  }
}

TEST(TrustTableTest, APathIsMadeForEveryPattern) {
  const std::vector<std::string> values{"1", "00000000-0000-0000-0000-000000000001", "a", "mark"};
  EXPECT_EQ(PathOf(R"(/api/profile/heroes/(\d+)/activate)", values), "/api/profile/heroes/1/activate");
  EXPECT_EQ(PathOf("/api/clans/?", values), "/api/clans");
  EXPECT_EQ(PathOf("(?:/api)?/remote_assets", values), "/remote_assets");
  EXPECT_EQ(PathOf("/api/profile/messages/([0-9A-Za-z-]+)/(mark|unmark)/?", values),
            "/api/profile/messages/1/mark");
  EXPECT_EQ(PathWith(R"(/api/pvp/abilities/(\d+)/upgrade)", 1, "2147483648", values),
            "/api/pvp/abilities/2147483648/upgrade");
  EXPECT_EQ(PathWith(R"(/api/pvp/abilities/(\d+)/upgrade)", 1, "-1", values), std::nullopt);
  for (const std::string& key : RegisteredKeys()) {
    if (key.starts_with("MATCH ")) continue;
    const std::string pattern = key.substr(key.find(' ') + 1);
    EXPECT_TRUE(PathOf(pattern, values).has_value()) << "no path for " << key;
  }
}

// The whole server, one for the walk, and a fresh player a route.
class TrustWalkTest : public AttackTest {
 protected:
  static constexpr const char* kOperator = "trust-walk-operator";

  TrustWalkTest() { _operatorToken = kOperator; }

  // A player with two sessions begun, the second the current one.
  struct Caller {
    Player player;
    std::string staleSession;
    std::string session;
  };
  Caller NewCaller() {
    Caller caller;
    caller.player = NewPlayer();
    caller.staleSession = OpenSession(caller.player.token);
    caller.session = OpenSession(caller.player.token);
    return caller;
  }

  // The headers of a sender that the route takes.
  static HeaderList Rightful(const std::string& who, const Caller& caller) {
    if (who == "app") return {{"x-app-token", kAppToken}};
    if (who == "app+token") return {{"x-app-token", kAppToken}, {"x-auth-token", caller.player.token}};
    if (who == "token") return {{"x-auth-token", caller.player.token}};
    if (who == "session") return {{"x-auth-token", caller.player.token}, {"x-session-id", caller.session}};
    if (who == "operator") return {{"x-operator-token", kOperator}};
    return {};
  }

  // The senders that the route must refuse: each credential it needs left out, forged, stale or
  // another player's.
  static std::vector<std::pair<std::string, HeaderList>> Hostile(const std::string& who, const Caller& caller,
                                                                 const Caller& other) {
    const std::string forged = "0123456789abcdef0123456789abcdef";
    if (who == "app") return {{"no app token", {}}, {"a wrong app token", {{"x-app-token", forged}}}};
    if (who == "app+token")
      return {{"no app token", {{"x-auth-token", caller.player.token}}},
              {"no auth token", {{"x-app-token", kAppToken}}},
              {"a forged auth token", {{"x-app-token", kAppToken}, {"x-auth-token", forged}}}};
    if (who == "token") return {{"no auth token", {}}, {"a forged auth token", {{"x-auth-token", forged}}}};
    if (who == "session")
      return {
          {"no auth token", {{"x-session-id", caller.session}}},
          {"a forged auth token", {{"x-auth-token", forged}, {"x-session-id", caller.session}}},
          {"no session", {{"x-auth-token", caller.player.token}}},
          {"a stale session", {{"x-auth-token", caller.player.token}, {"x-session-id", caller.staleSession}}},
          {"another player's session",
           {{"x-auth-token", caller.player.token}, {"x-session-id", other.session}}}};
    if (who == "operator")
      return {{"no operator token", {}}, {"a wrong operator token", {{"x-operator-token", forged}}}};
    return {};
  }

  // The hostile values of a field of the body, each as JSON text.
  static std::vector<std::string> HostileJson(const std::string& kind, const Caller& other) {
    const std::string big = "\"" + std::string(70000, 'a') + "\"";
    const std::string others = "\"" + other.player.account + "\"";
    if (kind == "int")
      return {"null", "\"1\"", "1.5", "-1", "2147483648", "9223372036854775808", "1e300", "true", "[]", "{}"};
    if (kind == "number") return {"null", "\"1\"", "-1", "1e308", "-1e308", "[]", "{}"};
    if (kind == "string") return {"null", "5", "\"\"", big, "[]", "{}"};
    if (kind == "text") return {"null", "5", "\"\\u0000\"", "\"\\u001b[2J\"", "\"\\u202e\"", big, "[]"};
    if (kind == "bool") return {"null", "\"true\"", "2", "[]"};
    if (kind == "object") return {"null", "5", "\"x\"", "[]", "{}"};
    if (kind == "list") {
      std::string many = "[";
      for (int i = 0; i < 20000; ++i) many += i == 0 ? "1" : ",1";
      return {"null", "5", "\"x\"", "{}", "[null]", "[{}]", "[[]]", many + "]"};
    }
    if (kind == "uid" || kind == "guid")
      return {"null", "5", "\"x\"", others, "\"00000000-0000-0000-0000-000000000000\"", big, "[]"};
    return {};
  }

  // The hostile values of a field of the path, the query or a header.
  static std::vector<std::string> HostileText(const std::string& kind, const Caller& other) {
    if (kind == "int" || kind == "number")
      return {"0", "-1", "2147483648", "99999999999999999999", "1e300", "x", ""};
    if (kind == "uid" || kind == "guid")
      return {other.player.account, "00000000-0000-0000-0000-000000000000",
              "ffffffff-ffff-ffff-ffff-ffffffffffff", "x", ""};
    if (kind == "bool") return {"2", "x", ""};
    return {"", std::string(4000, 'a'), "%00", "..%2F..%2Fsecret.txt"};
  }

  // A body with the value at the dotted name, and nothing else.
  static std::string BodyWith(const std::string& dotted, const std::string& json) {
    std::string body = json;
    std::size_t end = dotted.size();
    while (true) {
      std::size_t dot = dotted.rfind('.', end - 1);
      std::size_t begin = dot == std::string::npos ? 0 : dot + 1;
      body = "{\"" + dotted.substr(begin, end - begin) + "\":" + body + "}";
      if (dot == std::string::npos) break;
      end = dot;
    }
    return body;
  }

  static std::string Encoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '%') {
        out += static_cast<char>(c);
      } else {
        static const char* kHex = "0123456789ABCDEF";
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    return out;
  }

  static HeaderList With(HeaderList headers, const std::string& name, const std::string& value) {
    headers.emplace_back(name, value);
    return headers;
  }

  // Sends one hostile request, twice: neither may fail on the server's side, and a refusal is a 4xx.
  void SendHostile(const std::string& what, const std::string& method, const std::string& path,
                   const std::string& body, const HeaderList& headers, bool mustRefuse) {
    for (int time = 0; time < 2; ++time) {
      OutsideReply reply = Client().Send(method, path, body, headers);
      EXPECT_NE(reply.status, 0) << what << ": no reply";
      EXPECT_LT(reply.status, 500) << what << ": " << reply.body.substr(0, 300);
      if (mustRefuse)
        EXPECT_TRUE(reply.status >= 400 && reply.status < 500)
            << what << " was answered " << reply.status << ": " << reply.body.substr(0, 300);
    }
  }
};

TEST_F(TrustWalkTest, EveryRouteThatChangesSomethingRefusesHostileSendersAndValues) {
  const TrustTable table = ReadTrustTable(Document());
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();
  const std::vector<std::string> values{"1", "00000000-0000-0000-0000-000000000001", "a", "mark"};
  const Caller other = NewCaller();
  int walked = 0;
  for (const TrustRow& row : table.rows) {
    // A match command is walked by the match server's own tests.
    if (row.method == "MATCH") continue;
    SCOPED_TRACE(row.Key() + " (line " + std::to_string(row.line) + ")");
    std::optional<std::string> path = PathOf(row.pattern, values);
    ASSERT_TRUE(path.has_value());
    const Caller caller = NewCaller();
    const StoreSnapshot before = Snapshot();
    for (const auto& [what, headers] : Hostile(row.who, caller, other))
      SendHostile(what, row.method, *path, "{}", headers, true);
    ExpectStoreUnchanged(before, row.Key() + ", a hostile sender");
    // A read may write what its first visit or a rollover makes, so of a read's fields only the
    // server's failures are looked for.
    const bool read = row.method == "GET";
    if (row.Walked()) {
      const HeaderList rightful = Rightful(row.who, caller);
      SendHostile("a body that is no JSON", row.method, *path, "{\"", rightful, false);
      SendHostile("a body that is a list", row.method, *path, "[]", rightful, false);
      for (const TrustField& field : row.reads) {
        const std::string name = field.where + "." + field.name;
        if (field.where == "body") {
          SendHostile(name + " absent", row.method, *path, "{}", rightful, false);
          for (const std::string& json : HostileJson(field.kind, other))
            SendHostile(name + " = " + json.substr(0, 40), row.method, *path, BodyWith(field.name, json),
                        rightful, false);
        } else {
          for (const std::string& text : HostileText(field.kind, other)) {
            const std::string what = name + " = " + text.substr(0, 40);
            if (field.where == "path") {
              if (auto hostilePath = PathWith(row.pattern, std::atoi(field.name.c_str()), text, values))
                SendHostile(what, row.method, *hostilePath, "{}", rightful, false);
            } else if (field.where == "query") {
              SendHostile(what, row.method, *path + "?" + field.name + "=" + Encoded(text), "{}", rightful,
                          false);
            } else if (field.where == "header") {
              SendHostile(what, row.method, *path, "{}", With(rightful, field.name, text), false);
            }
          }
        }
      }
    }
    if (!read) ExpectStoreUnchanged(before, row.Key());
    ++walked;
  }
  EXPECT_GT(walked, 0);
}

}  // namespace
}  // namespace orvik::local_server::testing
