// The trust table of docs/local_server.md against the server's own route table and the match server's
// commands: every route and command has its row, every row its route, and every route that changes
// something refuses, as an outside client sends them, a hostile sender and the hostile values of each
// field its row names, with the store left as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_items_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/sieges/labyrinth_config.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/world/calendar.h"
#include "local_server/world/letter_store.h"
#include "model/chess/chess_enums.h"
#include "trust_table.h"

namespace orvik::local_server::testing {
namespace {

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

// Every test of the match server's program, as `Suite.Name`, read from its sources.
std::set<std::string> MatchServerTests() {
  std::set<std::string> names;
  const std::regex test(R"(\bTEST(?:_F|_P)?\((\w+),\s*(\w+)\))");
  for (const auto& file : std::filesystem::directory_iterator(Document().parent_path().parent_path() /
                                                              "tests" / "local_server" / "match")) {
    if (file.path().extension() != ".cpp") continue;
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), test), end; it != end; ++it)
      names.insert((*it)[1].str() + "." + (*it)[2].str());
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
  }
  for (const std::string& key : registered)
    EXPECT_TRUE(rows.contains(key)) << key << " has no row in the trust table of docs/local_server.md";
}

TEST(TrustTableTest, EveryRowIsWellFormedAndTheTestsItNamesExist) {
  const TrustTable table = ReadTrustTable(Document());
  for (const std::string& error : table.errors) ADD_FAILURE() << error;
  const std::set<std::string> tests = TestsOfThisProgram();
  const std::set<std::string> matchTests = MatchServerTests();
  EXPECT_FALSE(matchTests.empty());
  for (const TrustRow& row : table.rows) {
    std::vector<std::string> named = NamedTests(row);
    EXPECT_TRUE(row.Walked() || !named.empty())
        << "line " << row.line << ": the attack cell says \"walk\" or names a test";
    // The match server's own tests are another program's, found in its sources.
    for (const std::string& test : named)
      EXPECT_TRUE((row.method == "MATCH" ? matchTests : tests).contains(test))
          << "line " << row.line << ": no test " << test;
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
  // From the shipped tables: bottles, which found a clan and are a listing's deposit; iron, listed at
  // 100 an item at least; doubloons, which pay for wishes.
  static constexpr std::int32_t kBottle = 10;
  static constexpr std::int32_t kIron = 101;
  static constexpr std::int32_t kDoubloon = 39;
  // The ids a number in the path is swept over: the ids of the shipped tables' heroes, abilities,
  // chests, quests, mines and caves.
  static constexpr int kIdsSwept = 40;
  // A hero of the shipped tables hired for gold, and the gold the caller holds: past any hire's price.
  static constexpr std::int32_t kHero = 2;
  // The shipped tables' valor elixir, which raises a hero's valor by one.
  static constexpr std::int32_t kValorElixir = 67;
  static inline const generic::Quad kPurse{1e300};

  // The store as the walk compares it: a statistics batch refused for what it holds still counts its
  // bytes against its address's shares, as its reading cost the writer, and stores nothing of it.
  StoreSnapshot Snapshot() {
    StoreSnapshot snapshot = AttackTest::Snapshot();
    std::erase_if(snapshot["client_rates"],
                  [](const std::string& row) { return row.starts_with("|'statistics_"); });
    return snapshot;
  }

  TrustWalkTest() {
    _operatorToken = kOperator;
    _matchPort = 0;  // the autochess routes need their match server
  }

  // A player with two sessions begun, the second the current one, and the ids of what it holds that
  // others must not reach.
  struct Caller {
    Player player;
    std::string staleSession;
    std::string session;
    std::vector<std::string> holdings;
    // Latin letters of the caller's own, for the names and tags that must be no one else's.
    std::string tag;
    // What the route's path names first, when it needs the caller's own: the clan he leads, his hero,
    // his letter or thread, his listing or wish, or another's listing for him to buy.
    std::string pathId;
    // The values of the body's fields, by name, that the route needs of what the caller holds: the
    // player his letter goes to and the letter it answers, the opponent who challenged him.
    std::map<std::string, std::string> given;
  };

  // The first "id" of the reply's objects.
  static std::string IdIn(const OutsideReply& reply) {
    const generic::Json json = reply.Json();
    if (const auto* object = json.IfObject())
      for (const auto& [key, value] : *object)
        if (const auto* id = value["id"].IfString()) return *id;
    return {};
  }

  // A caller past the market's and the clans' gates who leads a private clan, lists goods, wishes for some
  // and has a letter: the other player whose ids every route is sent.
  Caller NewHolder() {
    Caller holder = NewCaller();
    {
      RouteContext context = Direct();
      game::PlayerRecord record = game::LoadOrCreatePlayer(context, holder.player.account);
      record.maxReachedLevel = 60;
      game::SavePlayer(context, record);
      game::clans::SaveMemberInfluence(context, holder.player.account, {.points = 100});
      game::GrantItem(context, holder.player.account, kBottle, 1000);
      game::GrantItem(context, holder.player.account, kIron, 5);
      game::GrantItem(context, holder.player.account, kDoubloon, 1000);
    }
    const HeaderList headers = Rightful("session", holder);
    const std::string clan = IdIn(
        Client().Post("/api/clans",
                      R"({"name":"Holders","prefix":"HLD","country":"FIN","privacy":3,"description":"",)"
                      R"("min_level":0,"min_influence":0,"min_science":0,"emblem":"3_2_5_7","currency":)" +
                          std::to_string(kBottle) + "}",
                      headers));
    const std::string lot = IdIn(
        Client().Post("/api/auction_house/lots",
                      R"({"config_id":)" + std::to_string(kIron) + R"(,"quantity":1,"price":100})", headers));
    const std::string wish = IdIn(
        Client().Post("/api/auction_house/requests",
                      R"({"config_id":)" + std::to_string(kIron) + R"(,"quantity":1,"price":100})", headers));
    Client().Post("/api/operator/letters",
                  R"({"notice":"admin_gift","items":{"50":1},"expires_in_days":7,"to":[")" +
                      holder.player.account + R"("]})",
                  {{"x-operator-token", kOperator}});
    for (const std::string& id : {clan, lot, wish}) {
      EXPECT_FALSE(id.empty()) << "the holder's clan, listing or wish was not made";
      holder.holdings.push_back(id);
    }
    auto letters = _direct->Prepare("SELECT id, thread_id FROM world_letters WHERE recipient = ?");
    letters.Bind(1, holder.player.account);
    EXPECT_TRUE(letters.Step()) << "the holder has no letter";
    holder.holdings.push_back(letters.Text(0));
    // A notice of the operator's starts no thread.
    if (!letters.Text(1).empty()) holder.holdings.push_back(letters.Text(1));
    return holder;
  }

  // A fresh caller past the market's and the clans' gates, with the goods the shipped tables' ids of
  // `kValidValues` name and gold: what a valid request of the market, the clans, the bank and the heroes
  // spends. A route whose path names what the caller must hold finds him holding it, made through the
  // game's own routes as the game makes it, and its path names that: a clan he founded and leads, a hero
  // he hired, a letter another player sent him (and its thread), a listing or a wish of his own, or
  // another player's listing for him to buy. The labyrinth's routes find him holding a hero that opens it,
  // and a letter's sending finds another player to send it to.
  Caller NewStocked(const TrustRow& row) {
    Caller caller = NewStockedPlayer();
    caller.tag = "W";
    for (int n = _stocked++, i = 0; i < 4; ++i, n /= 26) caller.tag += static_cast<char>('A' + n % 26);
    const std::string& pattern = row.pattern;
    if (pattern.starts_with("/api/clans/(")) {
      caller.pathId = FoundClan(caller);
      EXPECT_FALSE(caller.pathId.empty()) << "the walk's caller founded no clan for " << row.Key();
    } else if (pattern.starts_with("/api/profile/heroes/(")) {
      // A hire, or a hero bought into play, names a hero not held yet; the rest the hero he hired.
      caller.pathId = std::to_string(kHero);
      if (row.pattern != R"(/api/profile/heroes/(\d+))" && !row.pattern.ends_with("/activate"))
        Hire(caller, kHero);
      StockHeroUpgrade(caller, pattern);
    } else if (pattern.starts_with("/api/profile/labyrinth")) {
      Hire(caller, LabyrinthHero());
    } else if (pattern.starts_with("/api/profile/messages") || pattern.starts_with("/api/profile/message_")) {
      const Caller peer = NewStockedPlayer();
      caller.given["recipient_id"] = "\"" + peer.player.account + "\"";
      const OutsideReply sent = Client().Post(
          "/api/profile/messages",
          R"({"recipient_id":")" + caller.player.account + R"(","body":"Hello","attachments":[]})",
          Rightful("session", peer));
      EXPECT_EQ(sent.status, 200) << "the walk's caller was sent no letter: " << sent.body.substr(0, 200);
      auto letters = _direct->Prepare("SELECT id, thread_id FROM world_letters WHERE recipient = ?");
      letters.Bind(1, caller.player.account);
      if (letters.Step()) {
        caller.given["in_reply_to"] = "\"" + letters.Text(0) + "\"";
        caller.pathId =
            pattern.starts_with("/api/profile/message_threads") ? letters.Text(1) : letters.Text(0);
      }
      EXPECT_FALSE(caller.pathId.empty()) << "the walk's caller holds no letter for " << row.Key();
    } else if (pattern.starts_with("/api/auction_house/lots/(") ||
               pattern.starts_with("/api/auction_house/requests/(")) {
      // A purchase is of another player's listing; a cancel of the caller's own, and so is a wish's end.
      const bool purchase = pattern.ends_with("/purchase");
      const Caller seller = purchase ? NewStockedPlayer() : caller;
      const std::string market = pattern.starts_with("/api/auction_house/lots/") ? "lots" : "requests";
      caller.pathId =
          IdIn(Client().Post("/api/auction_house/" + market,
                             R"({"config_id":)" + std::to_string(kIron) + R"(,"quantity":1,"price":100})",
                             Rightful("session", seller)));
      EXPECT_FALSE(caller.pathId.empty()) << "the walk's caller found no listing or wish for " << row.Key();
    } else if (pattern.starts_with("/api/pvp/random/")) {
      // A run is begun by a damage hero in play against the opponent whose challenge the caller holds;
      // no route of the server challenges a player, so the letter is left as the server's rules post it.
      Hire(caller, DamageHero());
      const std::string name = ArenaName();
      Challenge(caller, name);
      caller.given["name"] = "\"" + name + "\"";
      if (pattern.ends_with("/finish")) Sent(caller, "/api/pvp/random/start", R"({"name":")" + name + "\"}");
    } else if (pattern.starts_with("/api/pvp/arena/")) {
      // The arena is a clan's: the caller founds his own and fights with a damage hero in play, against
      // an opponent of the names table.
      Hire(caller, DamageHero());
      FoundClan(caller);
      const std::string name = "\"" + ArenaName() + "\"";
      caller.given["name"] = name;
      if (pattern.starts_with("/api/pvp/arena/finish"))
        Sent(caller, "/api/pvp/arena/start", R"({"name":)" + name + "}");
    } else if (pattern.starts_with("/api/pvp/expendables/(")) {
      // The first expendable of the shipped table, one of which the caller holds.
      const auto expendables = game::GameData::Load(TablesFolder(), std::nullopt)->PVPItems().Expendables();
      EXPECT_FALSE(expendables.empty()) << "the shipped tables hold no expendable";
      if (!expendables.empty()) {
        caller.pathId = std::to_string(expendables.front()->LootID);
        RouteContext context = Direct();
        game::GrantItem(context, caller.player.account, expendables.front()->LootID, 1);
      }
    } else if (pattern.starts_with("/api/daily_boss/") && pattern != "/api/daily_boss/track") {
      // Today's boss, as the game tracks it before it fights; a defeat is told of a fight begun, and the
      // tries are bought once the day's free fight is spent.
      const OutsideReply tracked = Client().Post("/api/daily_boss/track", "{}", Rightful("session", caller));
      const generic::Json reply = tracked.Json();
      const auto* id = reply["daily_boss"]["config_id"].IfInt();
      EXPECT_NE(id, nullptr) << "the walk's caller tracked no daily boss: " << tracked.body.substr(0, 200);
      const std::string boss = R"({"config_id":)" + std::to_string(id != nullptr ? *id : 0) + "}";
      caller.given["config_id"] = std::to_string(id != nullptr ? *id : 0);
      if (pattern != "/api/daily_boss/start") Sent(caller, "/api/daily_boss/start", boss);
      if (pattern == "/api/daily_boss/purchase") Sent(caller, "/api/daily_boss/lose", boss);
    } else if (pattern == "/api/clicker/progress") {
      // A report of the main game's play, as the game sends one a few seconds in: a kill at the level
      // being played and nothing else, no custom game's.
      for (const char* none : {"eid", "bosses", "souls", "gild", "loot"}) caller.given[none] = "0";
      caller.given["gold"] = caller.given["tgold"] = GoldJson(generic::Quad::Zero);
      HasPlayed(caller.player, 60);
    } else if (pattern.starts_with("/api/pvp/rating/")) {
      // The week's boss at the caller's run, its free variant of the first step, fought by the damage hero
      // he hired: a kill and the fight's end are told of a fight begun.
      const std::int32_t hero = DamageHero();
      Hire(caller, hero);
      {
        RouteContext context = Direct();
        game::SaveRunLevels(context, caller.player.account, {60, 60, -1});
      }
      caller.given["boss_id"] = std::to_string(FreeRatingBoss(60));
      caller.given["hero_id"] = std::to_string(hero);
      if (pattern != "/api/pvp/rating/start")
        Sent(caller, "/api/pvp/rating/start",
             R"({"boss_id":)" + caller.given["boss_id"] + R"(,"min_level":1})");
    } else if (pattern == "/api/profile/heroes/upgrade_levels") {
      // The hero he hired, raised a level, as the game sends its batch: the levels of each hero as a text.
      Hire(caller, kHero);
      caller.given["data"] = R"("{\")" + std::to_string(kHero) + R"(\":[2]}")";
    }
    return caller;
  }

  // What a hero's upgrade spends, as the game has it when it offers the upgrade: the next rarity's
  // currency, a valor elixir, the souls and the gild point of a gild; a gild's and a blessing's reset
  // follow the gild or the blessing they undo, bought through their routes.
  void StockHeroUpgrade(Caller& caller, const std::string& pattern) {
    RouteContext context = Direct();
    const game::GameData& data = *game::GameData::Load(TablesFolder(), std::nullopt);
    const std::string path = "/api/profile/heroes/" + std::to_string(kHero);
    if (pattern.ends_with("/upgrade_rarity")) {
      const auto hero = data.Heroes().GetHeroEntry(kHero);
      const auto next = hero ? data.Heroes().GetNextRarityEntry(hero->InitialRarity) : nullptr;
      EXPECT_NE(next, nullptr) << "the hero " << kHero << " has no rarity to rise to";
      if (next == nullptr) return;
      caller.given["loot_id"] = std::to_string(next->Currency);
      game::GrantItem(context, caller.player.account, next->Currency, next->Cost);
    } else if (pattern.ends_with("/upgrade_valor")) {
      caller.given["loot_id"] = std::to_string(kValorElixir);
      game::GrantItem(context, caller.player.account, kValorElixir, 1);
    } else if (pattern.ends_with("/upgrade_guild") || pattern.ends_with("/reset_guild")) {
      const std::int64_t souls = data.Global().GildSoulsCost() + data.Global().DegildSoulsCost();
      game::GrantItem(context, caller.player.account, game::UniqueLootId(context, config::LootType::Soul),
                      souls);
      game::GrantItem(context, caller.player.account,
                      game::UniqueLootId(context, config::LootType::GildPoint), 1);
      if (pattern.ends_with("/reset_guild")) Sent(caller, path + "/upgrade_guild", R"({"count":1})");
    } else if (pattern.ends_with("/reset_blessing")) {
      Sent(caller, path + "/upgrade_blessing", R"({"cap":1})");
    }
  }

  // The caller founds a clan of his own tag through the clans' route, as the game founds it: its id.
  std::string FoundClan(const Caller& caller) {
    const std::string& tag = caller.tag;
    return IdIn(Client().Post("/api/clans",
                              R"({"name":"Walkers )" + tag + R"(","prefix":")" + tag +
                                  R"(","country":"FIN","privacy":1,"description":"","min_level":0,)"
                                  R"("min_influence":0,"min_science":0,"emblem":"3_2_5_7","currency":)" +
                                  std::to_string(kBottle) + "}",
                              Rightful("session", caller)));
  }

  // What the game sends before the walked request, through its route: a fight's start before its end.
  void Sent(const Caller& caller, const std::string& path, const std::string& body) {
    const OutsideReply begun = Client().Post(path, body, Rightful("session", caller));
    EXPECT_EQ(begun.status, 200) << "the walk's caller was refused " << path << ": "
                                 << begun.body.substr(0, 200);
  }

  // A challenge to a PvP run from that opponent, posted as the server posts a letter of its own.
  void Challenge(const Caller& caller, const std::string& sender) {
    RouteContext context = Direct();
    world::Letter letter{.type = "system", .sender = world::LetterParty{"", sender, "", 0}};
    letter.body.Set("subtype", 3);
    const std::string id = world::PostLetter(context, caller.player.account, letter);
    context.db.Prepare("UPDATE world_letters SET type = 'pvp_random' WHERE id = ?").Bind(1, id).Run();
  }

  // The first damage hero of the shipped tables, and the first opponent of the arena's names.
  std::int32_t DamageHero() {
    for (const auto& hero : game::GameData::Load(TablesFolder(), std::nullopt)->Heroes().GetAllHeroes())
      if (hero->Type == config::HeroType::DPS) return hero->ID;
    ADD_FAILURE() << "the shipped tables have no damage hero";
    return kHero;
  }
  // The free variant of the rating boss's first step at that level.
  std::int32_t FreeRatingBoss(std::int32_t level) {
    const config::RatingBossTier* tier =
        game::GameData::Load(TablesFolder(), std::nullopt)->RatingBosses().SearchBosses(0, level, 1);
    if (tier != nullptr)
      for (const auto& entry : *tier)
        if (entry != nullptr && entry->IsEnabled && entry->BottlesCost <= 0) return entry->ID;
    ADD_FAILURE() << "the shipped tables have no free rating boss at level " << level;
    return 0;
  }
  std::string ArenaName() {
    const auto& names = game::GameData::Load(TablesFolder(), std::nullopt)->PVP().Names();
    return names.empty() ? "walk" : names.begin()->first;
  }

  // A fresh player stocked as the walk's caller is, with no state of any route's.
  Caller NewStockedPlayer() {
    Caller caller = NewCaller();
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, caller.player.account);
    record.maxReachedLevel = 60;
    record.gold = kPurse;
    game::SavePlayer(context, record);
    game::clans::SaveMemberInfluence(context, caller.player.account, {.points = 100});
    game::GrantItem(context, caller.player.account, kBottle, 1000);
    game::GrantItem(context, caller.player.account, kIron, 5);
    game::GrantItem(context, caller.player.account, kDoubloon, 1000);
    return caller;
  }

  // Hires the hero for gold through the game's own route, as the game hires him.
  void Hire(const Caller& caller, std::int32_t hero) {
    const OutsideReply hired =
        Client().Post("/api/profile/heroes/" + std::to_string(hero), R"({"gold":)" + GoldJson(kPurse) + "}",
                      Rightful("session", caller));
    EXPECT_EQ(hired.status, 200) << "the walk's caller hired no hero " << hero << ": "
                                 << hired.body.substr(0, 200);
  }

  // A hero that opens this week's labyrinth, from the shipped tables.
  std::int32_t LabyrinthHero() {
    RouteContext context = Direct();
    const game::GameData& data = *game::GameData::Load(TablesFolder(), std::nullopt);
    const std::int32_t config = data.Labyrinths().GetSiegeId(world::Calendar::Period(context), 0);
    const auto entry = config ? data.Labyrinths().GetSiegeEntry(config) : nullptr;
    EXPECT_NE(entry, nullptr) << "no labyrinth runs this week";
    if (entry == nullptr || !entry->UnlockHeroes || entry->UnlockHeroes->empty()) return kHero;
    return entry->UnlockHeroes->front();
  }

  // Gold as the game writes it in a request: the significand's bits twice and the exponent.
  static std::string GoldJson(generic::Quad gold) {
    const auto bits = generic::SerializeQuad(gold);
    return R"({"b":)" + std::to_string(bits[0]) + R"(,"s":)" + std::to_string(bits[0]) + R"(,"e":)" +
           std::to_string(bits[1]) + "}";
  }
  int _stocked = 0;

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
    // Another player's clan, listing, wish and letter, each as a string and all as a list.
    std::vector<std::string> held;
    std::string heldList = "[" + others;
    for (const std::string& id : other.holdings) {
      held.push_back("\"" + id + "\"");
      heldList += ",\"" + id + "\"";
    }
    heldList += "]";
    std::vector<std::string> values;
    if (kind == "int") {
      values = {"null",  "\"x\"", "1.5", "-1", "2147483648", "9223372036854775808",
                "1e300", "true",  "[]",  "{}"};
    } else if (kind == "number") {
      values = {"null", "\"x\"", "-1", "1e308", "-1e308", "[]", "{}"};
    } else if (kind == "string") {
      values = {"null", "5", big, "[]", "{}"};
      values.insert(values.end(), held.begin(), held.end());
    } else if (kind == "text") {
      values = {"null", "5", "\"\\u0000\"", "\"\\u001b[2J\"", "\"a\\u0085b\"", big, "[]"};
    } else if (kind == "bool") {
      values = {"null", "\"true\"", "2", "[]"};
    } else if (kind == "object") {
      values = {"null", "5", "\"x\"", "[]"};
    } else if (kind == "list") {
      std::string many = "[";
      for (int i = 0; i < 20000; ++i) many += i == 0 ? "1" : ",1";
      values = {"null", "5", "\"x\"", "{}", "[null]", "[{}]", many + "]", heldList};
    } else if (kind == "uid" || kind == "guid") {
      values = {"null", "5", "\"x\"", others, "\"00000000-0000-0000-0000-000000000000\"", big, "[]"};
      values.insert(values.end(), held.begin(), held.end());
    }
    return values;
  }

  // The hostile values of a field of the path, the query or a header.
  static std::vector<std::string> HostileText(const std::string& kind, const Caller& other) {
    if (kind == "int" || kind == "number")
      return {"0", "-1", "2147483648", "99999999999999999999", "1e300", "x", ""};
    std::vector<std::string> texts;
    if (kind == "uid" || kind == "guid") {
      texts = {other.player.account, "00000000-0000-0000-0000-000000000000",
               "ffffffff-ffff-ffff-ffff-ffffffffffff", "x", ""};
    } else if (kind == "bool") {
      return {"2", "x", ""};
    } else {
      texts = {"", std::string(4000, 'a'), "%00", "..%2F..%2Fsecret.txt"};
    }
    // Another player's clan, listing, wish and letter.
    texts.insert(texts.end(), other.holdings.begin(), other.holdings.end());
    return texts;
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

  // One hostile request.
  struct Attack {
    std::string what;  // the field and its value, or the sender
    std::string method;
    std::string path;
    std::string body;
    HeaderList headers;
    bool mustRefuse = false;  // a 4xx, not only no failure
    int times = 2;            // each is sent twice, but for the sweep of ids
    bool defaulted = false;   // an optional field left out or null: taken at its default
  };

  // The row's hostile requests for the caller: its hostile senders first, then, for a walked row, each
  // field alone at each of its kind's hostile values.
  static std::vector<Attack> AttacksOf(const TrustRow& row, const Caller& caller, const Caller& other) {
    const std::vector<std::string> values{"1", "00000000-0000-0000-0000-000000000001", "a", "mark"};
    const std::string path = PathOf(row.pattern, values).value_or("/");
    std::vector<Attack> attacks;
    // A read takes no body: one refuses it before its sender or any field is read.
    const std::string empty = row.method == "GET" ? "" : "{}";
    for (const auto& [what, headers] : Hostile(row.who, caller, other))
      attacks.push_back({what, row.method, path, empty, headers, true});
    const HeaderList rightful = Rightful(row.who, caller);
    // A route that reads its body refuses one that is no JSON, whatever else its row says.
    const bool readsBody = std::any_of(row.reads.begin(), row.reads.end(),
                                       [](const TrustField& f) { return f.where == "body"; });
    if (readsBody && row.method != "GET")
      attacks.push_back({"a body that is no JSON", row.method, path, "{\"", rightful, true});
    if (!row.Walked()) return attacks;
    attacks.push_back({"a body that is a list", row.method, path, "[]", rightful});
    for (const TrustField& field : row.reads) {
      const std::string name = field.where + "." + field.name;
      if (field.where == "body") {
        attacks.push_back({name + " absent", row.method, path, "{}", rightful});
        for (const std::string& json : HostileJson(field.kind, other))
          attacks.push_back(
              {name + " = " + json.substr(0, 40), row.method, path, BodyWith(field.name, json), rightful});
        continue;
      }
      // A number in the path takes every id the tables use for the smaller kinds, asked for with
      // nothing else: a fresh player who holds nothing gets nothing of any of them.
      if (field.where == "path" && field.kind == "int")
        for (int id = 1; id <= kIdsSwept; ++id)
          if (auto idPath = PathWith(row.pattern, std::atoi(field.name.c_str()), std::to_string(id), values))
            attacks.push_back(
                {name + " = " + std::to_string(id), row.method, *idPath, empty, rightful, false, 1});
      for (const std::string& text : HostileText(field.kind, other)) {
        const std::string what = name + " = " + text.substr(0, 40);
        if (field.where == "path") {
          if (auto hostilePath = PathWith(row.pattern, std::atoi(field.name.c_str()), text, values))
            attacks.push_back({what, row.method, *hostilePath, empty, rightful});
        } else if (field.where == "query") {
          attacks.push_back(
              {what, row.method, path + "?" + field.name + "=" + Encoded(text), empty, rightful});
        } else if (field.where == "header") {
          attacks.push_back({what, row.method, path, empty, With(rightful, field.name, text)});
        }
      }
    }
    return attacks;
  }

  // A plausible value of a field of the body, as JSON text, for the caller: what the game itself sends
  // there, taken from the caller's own holdings and the shipped tables where the route needs more than
  // its kind.
  static std::string ValidJson(const TrustField& field, const Caller& caller) {
    if (!caller.tag.empty() && field.name == "prefix") return "\"" + caller.tag + "\"";
    if (!caller.tag.empty() && field.name == "name" && field.kind == "text")
      return "\"Walker" + caller.tag + "\"";
    // A letter of the clan's goes to its members: the caller leads his clan alone.
    if (field.name == "recipients") return "[\"" + caller.player.account + "\"]";
    if (auto given = caller.given.find(field.name); given != caller.given.end()) return given->second;
    // Gold as the game writes it, the bits twice and the exponent, and as much as the caller holds.
    if (field.name == "gold" || field.name == "tgold") return GoldJson(kPurse);
    if (auto given = kValidValues.find(field.name); given != kValidValues.end()) return given->second;
    if (field.kind == "int" || field.kind == "number") return "1";
    if (field.kind == "text") return "\"Walker\"";
    if (field.kind == "bool") return "true";
    if (field.kind == "object") return "{}";
    if (field.kind == "list") return "[]";
    if (field.kind == "uid") return "\"" + caller.player.account + "\"";
    if (field.kind == "guid") return "\"6f1e2d3c-4b5a-4968-8776-655443322110\"";
    return "\"walk\"";
  }

  // A plausible value of a field of the path, the query or a header.
  static std::string ValidText(const TrustField& field, const Caller& caller) {
    if (field.where == "path" && field.name == "1" && !caller.pathId.empty()) return caller.pathId;
    if (auto given = kValidTexts.find(field.name); given != kValidTexts.end()) return given->second;
    if (field.kind == "int" || field.kind == "number") return "1";
    if (field.kind == "bool") return "true";
    if (field.kind == "uid") return caller.player.account;
    if (field.kind == "guid") return "6f1e2d3c-4b5a-4968-8776-655443322110";
    return "walk";
  }

  // The values the routes' fields of these names need beyond their kinds', by name.
  static inline const std::map<std::string, std::string> kValidValues{
      {"metadata", R"("{\"username\":\"Walker\"}")"},
      {"data", "{}"},
      {"country", "\"FIN\""},
      {"avatar_url", "null"},
      {"emblem", "\"3_2_5_7\""},
      {"config_id", std::to_string(kIron)},
      {"quantity", "1"},
      {"price", "100"},
      {"currency", std::to_string(kBottle)},
  };
  static inline const std::map<std::string, std::string> kValidTexts{
      {"sort_column", "name"},
      {"sort_order", "desc"},
      {"country", "FIN"},
  };
  // The fields of the body that a route reads at their default when left out or null, as the game's
  // own requests send them: such a pair may be taken to another effect than the valid request's.
  static inline const std::set<std::string> kOptional{
      "POST /api/boss_sieges/deck squad_no",
      "PUT /api/boss_sieges/deck squad_no",
      "POST /api/royal_hunt/deck squad_no",
      "PUT /api/royal_hunt/deck squad_no",
      "POST /api/labyrinth/deck squad_no",
      "PUT /api/labyrinth/deck squad_no",
      "POST /api/profile/messages/? attachments",
      "POST /api/profile/messages/? in_reply_to",
      // A report of no custom game's, no gold, souls, gild point, drops or packs leaves them out.
      "PUT /api/clicker/progress eid",
      "PUT /api/clicker/progress gold",
      "PUT /api/clicker/progress tgold",
      "PUT /api/clicker/progress souls",
      "PUT /api/clicker/progress loot",
      "PUT /api/clicker/progress packs",
  };
  // The fields of the body whose every number within the route's bounds, or every player, is the
  // sender's to choose, left out or null at their default: a clan's leader asks any level, influence or
  // science of who joins, a letter goes to any other player, and a report tells where in its levels its
  // kills began and ended (-1, none yet) and whether they earned the gild point.
  static inline const std::set<std::string> kChosen{
      "PUT /api/clicker/progress begp",
      "PUT /api/clicker/progress endp",
      "PUT /api/clicker/progress gild",
      "POST /api/profile/messages/? recipient_id",
      "PUT /api/clans/([0-9A-Za-z-]+)/? min_level",
      "PUT /api/clans/([0-9A-Za-z-]+)/? min_influence",
      "PUT /api/clans/([0-9A-Za-z-]+)/? min_science",
      "POST /api/clans/? min_level",
      "POST /api/clans/? min_influence",
      "POST /api/clans/? min_science",
  };

  // A body of the values at their dotted names, nested as the names say; a value of `std::nullopt`
  // leaves its name out.
  static std::string BodyOf(const std::vector<std::pair<std::string, std::string>>& values) {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> nested;
    std::vector<std::string> order;
    std::string body = "{";
    for (const auto& [dotted, json] : values) {
      const std::size_t dot = dotted.find('.');
      if (dot == std::string::npos) {
        body += (body.size() > 1 ? ",\"" : "\"") + dotted + "\":" + json;
        continue;
      }
      const std::string head = dotted.substr(0, dot);
      if (!nested.contains(head)) order.push_back(head);
      nested[head].emplace_back(dotted.substr(dot + 1), json);
    }
    for (const std::string& head : order)
      body += (body.size() > 1 ? ",\"" : "\"") + head + "\":" + BodyOf(nested[head]);
    return body + "}";
  }

  // The row's valid request for the caller: every field it names at a plausible value. With
  // `hostile`, the field at that index takes the value given instead (left out when it is empty and
  // the field is the body's).
  static Attack ValidRequest(const TrustRow& row, const Caller& caller,
                             std::optional<std::size_t> hostile = {}, const std::string& value = {}) {
    const std::vector<std::string> values{"1", "00000000-0000-0000-0000-000000000001", "a", "mark"};
    std::vector<std::pair<std::string, std::string>> body;
    std::string query;
    HeaderList headers = Rightful(row.who, caller);
    std::optional<std::string> path = PathOf(row.pattern, values);
    std::map<int, std::string> given;
    bool unreached = false;
    for (std::size_t i = 0; i < row.reads.size(); ++i) {
      const TrustField& field = row.reads[i];
      const bool replaced = hostile == i;
      if (field.where == "body") {
        if (replaced && value.empty()) continue;
        body.emplace_back(field.name, replaced ? value : ValidJson(field, caller));
      } else if (field.where == "query") {
        query += (query.empty() ? "?" : "&") + field.name + "=" +
                 Encoded(replaced ? value : ValidText(field, caller));
      } else if (field.where == "header") {
        headers = With(headers, field.name, replaced ? value : ValidText(field, caller));
      } else if (field.where == "path") {
        const int group = std::atoi(field.name.c_str());
        const std::string text = replaced ? value : ValidText(field, caller);
        if (PathWith(row.pattern, group, text, values)) {
          given[group] = text;
        } else if (replaced) {
          unreached = true;  // the value does not reach the route
        }
      }
    }
    // Every group of the path at its valid value, or the one replaced at its hostile one.
    if (!given.empty()) path = PathWith(row.pattern, given, values);
    if (unreached) path.reset();
    // A read takes no body: one refuses it before any field is read.
    Attack attack{"the valid request", row.method, path.value_or("") + query,
                  row.method == "GET" ? "" : BodyOf(body), headers};
    if (!path) attack.path.clear();
    return attack;
  }

  // The row's valid request with one field replaced by each hostile value of its kind, a value of
  // another JSON type, null, or left out: the fields that a field alone never reached, since its route
  // refused the request for another that was missing.
  static std::vector<Attack> PairsOf(const TrustRow& row, const Caller& caller, const Caller& other) {
    std::vector<Attack> attacks;
    for (std::size_t i = 0; i < row.reads.size(); ++i) {
      const TrustField& field = row.reads[i];
      const std::string name = field.where + "." + field.name;
      std::vector<std::string> hostile;
      if (field.where == "body") {
        hostile = HostileJson(field.kind, other);
        hostile.emplace_back();  // left out
        // A value of another JSON type than the kind's own.
        hostile.push_back(field.kind == "object" ? "true" : "{\"a\":1}");
      } else if (field.where == "path" || field.where == "query" || field.where == "header") {
        hostile = HostileText(field.kind, other);
      }
      for (const std::string& value : hostile) {
        Attack attack = ValidRequest(row, caller, i, value);
        if (attack.path.empty()) continue;
        attack.what = name + " = " +
                      (value.empty() && field.where == "body" ? "absent" : value.substr(0, 40)) +
                      ", the rest valid";
        attack.times = 1;
        attack.defaulted = ((value.empty() || value == "null") && field.where == "body" &&
                            kOptional.contains(row.Key() + " " + field.name)) ||
                           (field.where == "body" &&
                            (value.empty() || value == "null" || value[0] == '-' ||
                             std::isdigit(static_cast<unsigned char>(value[0])) ||
                             (field.kind == "uid" && value == "\"" + other.player.account + "\"")) &&
                            kChosen.contains(row.Key() + " " + field.name));
        attacks.push_back(std::move(attack));
      }
    }
    return attacks;
  }

  // Sends the attack (twice, as a rule); what went wrong, if anything: a failure on the server's side, or an
  // answer that is no refusal where one is due.
  std::vector<std::string> Send(const Attack& attack) const {
    std::vector<std::string> faults;
    for (int time = 0; time < attack.times; ++time) {
      OutsideReply reply = Client().Send(attack.method, attack.path, attack.body, attack.headers);
      const bool refused = reply.status >= 400 && reply.status < 500;
      if (reply.status == 0 || reply.status >= 500 || (attack.mustRefuse && !refused))
        faults.push_back(attack.what + ": answered " + std::to_string(reply.status) + " " +
                         reply.body.substr(0, 200));
    }
    return faults;
  }

  // Walks the row with a fresh caller: what went wrong. A read may write what its first visit or a
  // rollover makes, so of a read only its hostile senders must leave the store as it was.
  // What the store's file has been through: it moves whenever another connection commits a change,
  // so an unmoved one says the store is as it was without reading it whole.
  std::int64_t DataVersion() {
    auto version = _direct->Prepare("PRAGMA data_version");
    return version.Step() ? version.Int(0) : -1;
  }

  // Sends the attacks; the faults found, and whether the store may have changed over the first `held`.
  bool SendAll(const std::vector<Attack>& attacks, std::size_t held, std::vector<std::string>* faults) {
    const std::int64_t version = DataVersion();
    bool moved = false;
    for (std::size_t i = 0; i < attacks.size(); ++i) {
      for (std::string& fault : Send(attacks[i]))
        if (faults) faults->push_back(std::move(fault));
      if (i + 1 == held) moved = DataVersion() != version;
    }
    return moved;
  }

  std::vector<std::string> Walk(const TrustRow& row, const Caller& other) {
    const bool read = row.method == "GET";
    const Caller caller = NewCaller();
    const std::vector<Attack> attacks = AttacksOf(row, caller, other);
    // The hostile senders come first; of a read, only they are held to an unchanged store.
    const auto held = static_cast<std::size_t>(
        read ? std::count_if(attacks.begin(), attacks.end(), [](const Attack& a) { return a.mustRefuse; })
             : attacks.size());
    std::vector<std::string> faults;
    if (!SendAll(attacks, held, &faults)) return faults;
    // A commit came: again with another fresh caller, the store compared whole, and when it differs a
    // look after each request names the first that changed it.
    const Caller again = NewCaller();
    const std::vector<Attack> retried = AttacksOf(row, again, other);
    StoreSnapshot start = Snapshot();
    SendAll(std::vector<Attack>(retried.begin(), retried.begin() + static_cast<std::ptrdiff_t>(held)), held,
            nullptr);
    if (StoreDifference(start, Snapshot()).empty()) return faults;
    const Caller third = NewCaller();
    const std::vector<Attack> named = AttacksOf(row, third, other);
    start = Snapshot();
    bool found = false;
    for (std::size_t i = 0; i < held; ++i) {
      const std::int64_t version = DataVersion();
      Send(named[i]);
      if (DataVersion() == version) continue;
      StoreSnapshot now = Snapshot();
      const std::string change = StoreDifference(start, now);
      if (change.empty()) continue;
      faults.push_back(named[i].what + ": changed " + change.substr(0, 400));
      found = true;
      start = std::move(now);
    }
    if (!found) faults.push_back("the store changed, by no one request when sent again");
    return faults;
  }

  // What changed in the store besides the clients' counts: what a request counts against its client's
  // rates and shares, taken or refused, is no record of what it did.
  static std::string ChangeOf(const StoreSnapshot& before, const StoreSnapshot& after) {
    std::istringstream lines(StoreDifference(before, after));
    std::string change;
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with("client_rates:") && !line.starts_with("address_shares:")) change += line + "\n";
    return change;
  }

  // Sends the valid request and the pairs after it: the faults on the server's side, and the pairs
  // after which the store's file moved.
  std::set<std::size_t> SendPairs(const Attack& valid, const std::vector<Attack>& pairs, std::string* answer,
                                  std::vector<std::string>* faults) {
    const OutsideReply reply = Client().Send(valid.method, valid.path, valid.body, valid.headers);
    if (reply.status < 200 || reply.status >= 300)
      *answer = std::to_string(reply.status) + " " + reply.body.substr(0, 120);
    if (reply.status == 0 || reply.status >= 500) faults->push_back("the valid request: answered " + *answer);
    std::set<std::size_t> moved;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const std::int64_t version = DataVersion();
      for (std::string& fault : Send(pairs[i])) faults->push_back(std::move(fault));
      if (DataVersion() != version) moved.insert(i);
    }
    return moved;
  }

  // Walks the row's valid request and its pairs with a fresh caller: what went wrong, and in `answer`
  // the valid request's answer when it was not taken. Each pair must leave the store as the valid
  // request left it, refused, or taken as that request was, to the same effect; a read only may not
  // fail on the server's side, and a route whose fields stay on trust may store what they hold.
  std::vector<std::string> WalkPairs(const TrustRow& row, const Caller& other, bool onTrust,
                                     std::string* answer) {
    const Caller caller = NewStocked(row);
    const Attack valid = ValidRequest(row, caller);
    *answer = "no path";
    if (valid.path.empty()) return {};
    answer->clear();
    std::vector<std::string> faults;
    const std::set<std::size_t> moved = SendPairs(valid, PairsOf(row, caller, other), answer, &faults);
    if (row.method == "GET" || onTrust || moved.empty()) return faults;
    // The file moved: again with another fresh caller, the store compared after each pair that moved it.
    const Caller again = NewStocked(row);
    const std::vector<Attack> pairs = PairsOf(row, again, other);
    const Attack validAgain = ValidRequest(row, again);
    Client().Send(validAgain.method, validAgain.path, validAgain.body, validAgain.headers);
    StoreSnapshot base = Snapshot();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const std::int64_t version = DataVersion();
      Send(pairs[i]);
      if (!moved.contains(i) && DataVersion() == version) continue;
      StoreSnapshot now = Snapshot();
      if (pairs[i].defaulted) {
        base = std::move(now);
        continue;
      }
      const std::string change = ChangeOf(base, now);
      if (!change.empty()) faults.push_back(pairs[i].what + ": changed " + change.substr(0, 400));
      base = std::move(now);
    }
    return faults;
  }
};

// The faults that the walk finds on routes whose rules are being mended now: each line the route, the
// field (or the sender) whose hostile value breaks it, and why. A fault off this list fails the walk,
// and so does a line whose fault is gone: strike it then.
struct KnownFault {
  std::string route;
  std::string field;
  std::string why;
};
const std::vector<KnownFault> kKnownFaults{};

// The walked routes whose valid request, every field at a plausible value, a fresh caller's own is
// taken, stocked as `NewStocked` stocks him (a route of a clan's own finds him leading it alone, one of a
// hero, a letter, a listing, a wish or a fight finds him holding it): each must be taken still. The others
// are refused before or after the hostile field is read, and each pair is held to the store as that
// refusal left it. They need what the walk's one plausible value of each field cannot name, or state
// that no route gives a fresh player at once:
// - a hero's stars, hidden gilds, runes and talents: the items their tables ask for, a rune of the
//   runes' table and one socketed before, a talent of the hero's own tree; the dark ritual, the ascension
//   ability unlocked by its hero at its level; a recycling, heroes and whole shard sets at an altar of
//   the player's level;
// - the labyrinth's choice of path, chest, boss and save: a step of a run begun further than its start;
// - a PvP chest's unlocking and cracking: a chest won; the arena's skip: the lock that lost fights
//   leave; the daily boss's win: the least time after its start, on the server's clock, which every route
//   of the walk's family shares;
// - the sieges, the royal hunt's lairs, the league's battles and attacks, and the autochess queue: a
//   clan's siege, a lair, a league's battle and a match of other players;
// - the clans' routes past the leader's own (joining, ranks, the lead, sciences, the camp's heroes, a
//   clan letter to others): a second member; the realm's titles and shield: the king's clan;
// - a chest, an artifact, a recipe, a quest's skip, a mine, a cave, a bank lot, an offer, a promo code, a
//   chat or a blacklisted player: the id or name of one that the caller holds or the tables offer him at
//   his level, which the walk's one value of each kind does not name.
const std::set<std::string> kValidTaken{
    "PATCH /api/v2/profile",
    "POST /api/v2/chats/([^/]+)/messages",
    "POST /api/v2/players/search",
    "POST /bootstrap(?:/.*)?",
    "PUT /api/session/metadata",
    "PUT /api/account",
    "POST /api/profile/heroes/revive_many",
    "PUT /api/profile/artifacts/reroll",
    "DELETE /api/profile/artifacts",
    "POST /api/profile/items/collect_pending",
    "POST /api/profile/quests/update_many",
    "POST /api/profile/mines/withdraw_many",
    "POST /api/profile/achievements/update_many",
    "POST /api/day_rewards/consume",
    "POST /api/max_sdk_impressions/?",
    "POST /api/daily_boss/track",
    "POST /api/battler/deck",
    "PUT /api/battler/deck",
    "DELETE /api/profile/messages/destroy_many/?",
    "POST /api/boss_sieges/deck",
    "PUT /api/boss_sieges/deck",
    "POST /api/royal_hunt/deck",
    "PUT /api/royal_hunt/deck",
    "POST /api/labyrinth/deck",
    "PUT /api/labyrinth/deck",
    "POST /api/autochess/deck",
    "PUT /api/autochess/deck",
    "POST /api/auction_house/lots/?",
    "POST /api/auction_house/requests/?",
    "GET /api/v2/profile",
    "GET /api/v2/profile/link_token",
    "GET /api/v2/social/identity",
    "GET /api/v2/chats/([^/]+)",
    "GET /api/v2/chats/([^/]+)/messages",
    "GET /api/v2/in_app_purchases",
    "GET /api/v2/in_app_purchases/unfinished",
    "GET /api/v2/remote_resources",
    "GET /api/v2/ping",
    "GET /api/v2/players/([^/]+)",
    "GET /api/time",
    "GET (?:/api)?/remote_assets",
    "GET /api/ping",
    "GET /api/accounts/([0-9A-Fa-f-]{36})",
    "GET /api/realms",
    "GET /api/realms/(\\d{1,10})/titles",
    "GET /api/realms/(\\d{1,10})/entities",
    "GET /api/realms/(\\d{1,10})/dark_castles",
    "GET /api/realms/(\\d{1,10})/clan_mines",
    "GET /api/clans/([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/mines",
    "POST /api/clans/?",
    "GET /api/clans/?",
    "GET /api/clans/([0-9A-Za-z-]+)/?",
    "PUT /api/clans/([0-9A-Za-z-]+)/?",
    "DELETE /api/clans/([0-9A-Za-z-]+)/users/([0-9A-Za-z-]+)",
    "GET /api/clans/([0-9A-Za-z-]+)/sciences/?",
    "POST /api/clans/([0-9A-Za-z-]+)/sciences/refresh/?",
    "GET /api/clans/([0-9A-Za-z-]+)/clan_hero_shares/?",
    "GET /api/realms/(\\d{1,10})/chronicle_events",
    "GET /api/auction_house/lots/?",
    "GET /api/auction_house/requests/best_deal/?",
    "GET /api/auction_house/requests/?",
    "GET /api/users/([A-Za-z0-9_-]{1,64})/battler/attacks",
    "GET /api/users/([0-9A-Za-z-]+)/?",
    "GET /api/boss_sieges/sieges",
    "GET /api/boss_sieges/scores/?",
    "GET /api/royal_hunt/sieges",
    "GET /api/royal_hunt/scores/?",
    "GET /api/labyrinth/sieges",
    "GET /api/labyrinth/scores/?",
    "GET /api/royal_hunt/lairs",
    "GET /api/autochess/scores/?",
    "GET /api/autochess/room_users",
    "GET /api/autochess/user_stats/([^/]{1,64})",
    "GET /api/profile",
    "PUT /api/profile",
    "GET /api/profile/heroes",
    "GET /api/profile/artifacts/reroll",
    "GET /api/profile/recipes",
    "GET /api/profile/quests",
    "GET /api/profile/achievements",
    "GET /api/day_rewards",
    "GET /api/profile/scores/?",
    "GET /api/profile/messages/?",
    "GET /api/profile/blacklist/?",
    "GET /api/profile/auction_lots/?",
    "PUT /api/clicker/progress",
    "POST /api/profile/heroes/upgrade_levels",
    "POST /api/profile/heroes/(\\d+)",
    "POST /api/profile/heroes/(\\d+)/activate",
    "POST /api/profile/heroes/(\\d+)/activate_infinity_gem",
    "POST /api/profile/heroes/(\\d+)/upgrade_blessing",
    "POST /api/profile/heroes/(\\d+)/reset_talents",
    "POST /api/profile/heroes/(\\d+)/upgrade_rarity",
    "POST /api/profile/heroes/(\\d+)/upgrade_valor",
    "POST /api/profile/heroes/(\\d+)/upgrade_guild",
    "POST /api/profile/heroes/(\\d+)/reset_guild",
    "POST /api/profile/heroes/(\\d+)/reset_blessing",
    "GET /api/profile/labyrinth",
    "POST /api/profile/labyrinth/start",
    "POST /api/profile/messages/?",
    "PUT /api/profile/messages/([0-9A-Za-z-]+)/read/?",
    "PUT /api/profile/messages/([0-9A-Za-z-]+)/(mark|unmark)/?",
    "DELETE /api/profile/message_threads/([0-9A-Za-z-]+)/?",
    "POST /api/auction_house/lots/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/purchase",
    "POST /api/auction_house/lots/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/cancel",
    "DELETE /api/auction_house/requests/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",
    "POST /api/pvp/random/start",
    "POST /api/pvp/random/finish",
    "POST /api/pvp/arena/start/?",
    "POST /api/pvp/arena/finish/?",
    "POST /api/pvp/abilities/(\\d+)/upgrade",
    "POST /api/pvp/expendables/(\\d+)/consume",
    "POST /api/pvp/rating/start",
    "POST /api/pvp/rating/kill",
    "POST /api/pvp/rating/finish",
    "POST /api/daily_boss/start",
    "POST /api/daily_boss/lose",
    "POST /api/daily_boss/purchase",
};

// The routes whose fields stay on trust within their bounds (the docs' "what stays on trust"): a pair
// there may store what its field holds, and is only held to no failure on the server's side.
const std::set<std::string> kOnTrust{
    "POST /api/max_sdk_impressions/?",
    "PUT /api/session/metadata",
};

// The families of routes the walk takes a server each, so that they are walked side by side: a route
// is of the first family whose prefix its pattern begins with, and of the last when of none.
struct Family {
  std::string name;
  std::vector<std::string> prefixes;
};
const std::vector<Family> kFamilies{
    {"Backend",
     {"/api/v2/", "/oauth/", "/files/", "/bootstrap", "/content/", "/bundles/", "(?:/api)?/", "/api/time",
      "/api/ping", "/api/session", "/api/accounts", "/api/operator"}},
    {"Clans", {"/api/clans", "/api/realm", "/api/auction_house", "/api/clan"}},
    {"Sieges", {"/api/boss_sieges", "/api/royal_hunt", "/api/labyrinth", "/api/sieges", "/api/outposts"}},
    {"Fights", {"/api/pvp", "/api/battler", "/api/users", "/api/autochess", "/api/daily_boss"}},
    {"Heroes",
     {"/api/clicker", "/api/profile/heroes", "/api/profile/artifacts", "/api/profile/items",
      "/api/profile/recipes", "/api/recipe_shares", "/api/profile/labyrinth"}},
    {"Profile", {}},
};

const Family& FamilyOf(const TrustRow& row) {
  for (const Family& family : kFamilies)
    for (const std::string& prefix : family.prefixes)
      if (row.pattern.starts_with(prefix)) return family;
  return kFamilies.back();
}

class TrustWalkFamilyTest : public TrustWalkTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TrustWalkFamilyTest, EveryRouteRefusesHostileSendersAndValuesAndChangesNothing) {
  const TrustTable table = ReadTrustTable(Document());
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();
  const Caller other = NewHolder();
  std::set<const KnownFault*> seen;
  std::set<std::string> routes;
  int walked = 0;
  for (const TrustRow& row : table.rows) {
    // A match command is walked by the match server's own tests.
    if (row.method == "MATCH" || FamilyOf(row).name != GetParam()) continue;
    routes.insert(row.Key());
    std::vector<std::string> faults = Walk(row, other);
    // A walked row again as a valid request with one hostile field.
    if (row.Walked()) {
      std::string refused;
      for (std::string& fault : WalkPairs(row, other, kOnTrust.contains(row.Key()), &refused))
        faults.push_back(std::move(fault));
      if (kValidTaken.contains(row.Key()) && !refused.empty())
        faults.push_back("the valid request: answered " + refused);
    }
    for (const std::string& fault : faults) {
      auto known = std::find_if(kKnownFaults.begin(), kKnownFaults.end(), [&](const KnownFault& entry) {
        return entry.route == row.Key() && fault.starts_with(entry.field);
      });
      if (known != kKnownFaults.end()) {
        seen.insert(&*known);
      } else {
        ADD_FAILURE() << row.Key() << " (line " << row.line << "): " << fault;
      }
    }
    ++walked;
  }
  for (const KnownFault& entry : kKnownFaults)
    if (routes.contains(entry.route))
      EXPECT_TRUE(seen.contains(&entry))
          << entry.route << " " << entry.field << " holds now: strike it from kKnownFaults";
  EXPECT_GT(walked, 10);
}

INSTANTIATE_TEST_SUITE_P(Backend, TrustWalkFamilyTest, ::testing::Values("Backend"));
INSTANTIATE_TEST_SUITE_P(Clans, TrustWalkFamilyTest, ::testing::Values("Clans"));
INSTANTIATE_TEST_SUITE_P(Fights, TrustWalkFamilyTest, ::testing::Values("Fights"));
INSTANTIATE_TEST_SUITE_P(Heroes, TrustWalkFamilyTest, ::testing::Values("Heroes"));
INSTANTIATE_TEST_SUITE_P(Profile, TrustWalkFamilyTest, ::testing::Values("Profile"));
INSTANTIATE_TEST_SUITE_P(Sieges, TrustWalkFamilyTest, ::testing::Values("Sieges"));

TEST(TrustTableTest, EveryRowIsOfAFamilyTheWalkTakesAndEveryListedRouteIsWalked) {
  const TrustTable table = ReadTrustTable(Document());
  std::set<std::string> walked;
  int walkedRows = 0;
  for (const TrustRow& row : table.rows) {
    if (row.Walked() && row.method != "MATCH") {
      walked.insert(row.Key());
      ++walkedRows;
    }
  }
  EXPECT_GT(walkedRows, 100);
  for (const std::set<std::string>* list : {&kValidTaken, &kOnTrust})
    for (const std::string& route : *list)
      EXPECT_TRUE(walked.contains(route)) << route << " is walked no more";
  for (const KnownFault& entry : kKnownFaults)
    EXPECT_TRUE(walked.contains(entry.route)) << entry.route << " is walked no more";
}

}  // namespace
}  // namespace orvik::local_server::testing
