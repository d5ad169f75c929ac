// A realm's castles and mines are numbered from the realm's own id, not from its place in the realm
// table: a realm added to the table before another leaves every other realm's castles and mines, and
// gets ids of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "attack_fixture.h"
#include "game_fixture.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "model/clans/clan.h"

namespace orvik::local_server::testing {
namespace {

class RealmNumbersTest : public GameServerTest {
 protected:
  RealmNumbersTest() { _tables = Tables("first", {1, 3}); }
  ~RealmNumbersTest() override {
    for (const std::string& name : _made) std::filesystem::remove_all(Folder(name));
  }

  std::filesystem::path TablesFolder() const override { return _tables; }

  static std::filesystem::path Folder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("gloomdelver-realm-tables-" + std::to_string(::getpid()) + "-" + name);
  }

  // The shipped tables with a realm table of these realms, the first written as the shipped first
  // realm and each other as the shipped second, each under its own id.
  // The loaded tables are kept by their folder for the process, so each table is a folder of its own.
  std::filesystem::path Tables(const std::string& name, const std::vector<int>& realms) {
    _made.push_back(name);
    const std::filesystem::path folder = Folder(name);
    std::filesystem::remove_all(folder);
    std::filesystem::copy(ShippedTables(), folder, std::filesystem::copy_options::recursive);
    std::ifstream shipped(ShippedTables() / "realms.main.csv");
    std::string header, first, second;
    std::getline(shipped, header);
    std::getline(shipped, first);
    std::getline(shipped, second);
    std::ofstream table(folder / "realms.main.csv", std::ios::trunc);
    table << header << "\n" << realms[0] << first.substr(first.find(';')) << "\n";
    for (std::size_t i = 1; i < realms.size(); ++i)
      table << realms[i] << second.substr(second.find(';')) << "\n";
    return folder;
  }

  // A realm's castles and today's mines: id, number and first holder of each.
  std::vector<std::string> Held(std::int32_t realm) {
    RouteContext context = Direct();
    std::vector<std::string> held;
    for (const auto& entity : game::realm::Entities(context, realm))
      held.push_back(entity.id + " " + std::to_string(entity.number) + " " + entity.owner);
    for (const auto& mine : game::realm::Mines(context, realm))
      held.push_back(mine.id + " " + std::to_string(mine.number) + " " + mine.owner);
    return held;
  }

  // Every castle's and mine's id and number across these realms, each once.
  void ExpectEachOfItsOwn(const std::vector<int>& realms) {
    std::set<std::string> ids, numbers;
    std::size_t count = 0;
    for (int realm : realms) {
      const std::vector<std::string> held = Held(realm);
      ASSERT_EQ(held.size(), 4u + 6u) << "realm " << realm;
      for (const std::string& line : held) {
        std::istringstream parts(line);
        std::string id, number;
        parts >> id >> number;
        ids.insert(id);
        numbers.insert(number);
        ++count;
        EXPECT_EQ(number.find('-'), std::string::npos) << "realm " << realm << ": " << line;
      }
    }
    EXPECT_EQ(ids.size(), count) << "each castle and mine an id of its own";
    EXPECT_EQ(numbers.size(), count) << "each castle and mine a number of its own";
  }

  int MoveTo(const Player& player, const std::string& session, std::int64_t realm) {
    return Send(platform::HttpMethod::Put, "/api/account",
                R"({"active_realm_id":)" + std::to_string(realm) + "}", Headers(player, session))
        .status;
  }

  std::vector<std::string> _made;
  std::filesystem::path _tables;
};

// Ids far apart, ids past those whose mines' numbers once ran out of 32 bits (about 2,147 on), past the
// castles' groups (65,537 and on), the highest a realm can have, and a home realm above another.
TEST_F(RealmNumbersTest, AnyRealmIdTheTableAllowsNumbersItsCastlesAndMinesApartFromEveryOther) {
  const std::vector<std::vector<int>> tables = {
      {1, 5, 100, 2147, 2148, 2200, 5000},
      {1, 65536, 65537, 65538, 70000, 2147483647},
      {7, 3, 6, 8},
  };
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(i);
    // A fresh store: the home realm's rows are kept as the home realm's, whichever realm that is.
    _tables = Tables("table-" + std::to_string(i), tables[i]);
    _direct.reset();
    _server.reset();
    std::filesystem::remove_all(_root / "server");
    StartServer();
    ExpectEachOfItsOwn(tables[i]);
    // A restart reads them back as they were made.
    std::vector<std::vector<std::string>> before;
    for (int realm : tables[i]) before.push_back(Held(realm));
    RestartServer();
    for (std::size_t r = 0; r < tables[i].size(); ++r) EXPECT_EQ(Held(tables[i][r]), before[r]);
  }
}

TEST_F(RealmNumbersTest, APlayerOfTheHighestRealmIdReachesItsCastlesAndMinesByTheirAddresses) {
  _tables = Tables("highest", {1, 2147483647});
  RestartServer();
  Player player = NewPlayer();
  const std::string session = StartSession(player)["session_id"].AsString();
  EXPECT_EQ(MoveTo(player, session, 2147483648), 400) << "no realm id runs past 32 bits";
  ASSERT_EQ(MoveTo(player, session, 2147483647), 200);
  generic::Json started = StartSession(player);
  EXPECT_EQ(started["realm"]["id"].AsInt(), 2147483647);
  const std::string fresh = started["session_id"].AsString();
  for (const char* list : {"entities", "clan_mines", "dark_castles", "chronicle_events", "titles"}) {
    auto reply = Send(platform::HttpMethod::Get, std::string("/api/realms/2147483647/") + list, "",
                      Headers(player, fresh));
    EXPECT_EQ(reply.status, 200) << list << ": " << reply.BodyText();
  }
  auto home = Send(platform::HttpMethod::Get, "/api/realms/1/entities", "", Headers(player, fresh));
  EXPECT_EQ(home.status, 404) << "another realm's castles are none of his";
  // An id past every realm's, in 32 bits unsigned or in ten digits, names no realm, as one nobody
  // holds does.
  for (const char* realm : {"2147483648", "4294967295", "9999999999", "0"}) {
    for (const char* list : {"entities", "titles"}) {
      auto past = Send(platform::HttpMethod::Get, std::string("/api/realms/") + realm + "/" + list, "",
                       Headers(player, fresh));
      EXPECT_EQ(past.status, 404) << realm << " " << list << ": " << past.BodyText();
    }
  }
}

// A realm's own row rules what its players may do where the game reads that realm's row: the second
// realm's stricter chat rule asks for level 40 in its common channel, where the home realm asks 20.
TEST_F(RealmNumbersTest, EachRealmsPlayersWriteByTheirOwnRealmsChatRule) {
  _tables = Tables("rules", {1, 2});
  {
    // The chat rule is the row's twenty-third cell.
    std::ifstream in(_tables / "realms.main.csv");
    std::string header, home, second;
    std::getline(in, header);
    std::getline(in, home);
    std::getline(in, second);
    in.close();
    std::size_t cell = 0;
    for (int i = 0; i < 22; ++i) cell = second.find(';', cell) + 1;
    second.replace(cell, second.find(';', cell) - cell, "1");
    std::ofstream(_tables / "realms.main.csv", std::ios::trunc) << header << "\n"
                                                                << home << "\n"
                                                                << second << "\n";
  }
  RestartServer();
  Player home = NewPlayer(), mover = NewPlayer();
  StartSession(home);
  ASSERT_EQ(MoveTo(mover, StartSession(mover)["session_id"].AsString(), 2), 200);
  const std::string moverPlayer = StartSession(mover)["profile"]["id"].AsString();
  {
    RouteContext context = Direct();
    for (const std::string& player : {home.account, moverPlayer}) {
      auto record = game::LoadOrCreatePlayer(context, player);
      record.maxReachedLevel = 30;
      game::SavePlayer(context, record);
    }
  }
  auto write = [&](const Player& writer, const std::string& chat) {
    generic::Json body = generic::Json::MakeObject();
    body.Set("chat_id", chat);
    body.Set("message", "hail");
    body.Set("uid", backend::NewGuid());
    const std::string session = StartSession(writer)["session_id"].AsString();
    return Send(platform::HttpMethod::Post, "/api/chat_messages", generic::WriteJson(body),
                Headers(writer, session))
        .status;
  };
  EXPECT_EQ(write(home, "REALM_1_GLOBAL"), 200);
  EXPECT_EQ(write(mover, "REALM_2_GLOBAL"), 403) << "the second realm's rule asks for level 40";
  {
    RouteContext context = Direct();
    auto record = game::LoadOrCreatePlayer(context, moverPlayer);
    record.maxReachedLevel = 40;
    game::SavePlayer(context, record);
  }
  EXPECT_EQ(write(mover, "REALM_2_GLOBAL"), 200);
}

// The store keeps which realm is its home: a realm put above it in the table takes none of what the
// store keeps under the home realm (its castles and chronicle, its players under the logins' own ids,
// its clans), and a table that drops the home realm is refused at start with nothing changed.
TEST_F(RealmNumbersTest, ARealmPutAboveTheHomeRealmTakesNothingOfIt) {
  Player home = NewPlayer(), mover = NewPlayer();
  StartSession(home);
  ASSERT_EQ(MoveTo(mover, StartSession(mover)["session_id"].AsString(), 3), 200);
  const std::string moverPlayer = StartSession(mover)["profile"]["id"].AsString();
  const std::string homeClan = "c1a7b6e4-0000-4000-8000-000000000001";
  const std::string moverClan = "c1a7b6e4-0000-4000-8000-000000000002";
  {
    RouteContext context = Direct();
    for (const auto& [id, realm, leader] :
         {std::tuple{homeClan, 1, home.account}, std::tuple{moverClan, 3, moverPlayer}}) {
      world::ClanRecord clan;
      clan.id = id;
      clan.name = "Clan of " + std::to_string(realm);
      clan.prefix = "C" + std::to_string(realm);
      clan.emblem = "3_2_5_7";
      clan.realm = realm;
      world::SaveClan(context, clan);
      world::SetMembership(context, leader, {id, model::ClanRank::Leader, {}, false});
    }
    game::realm::RealmEntity outpost = game::realm::Entities(context, 1)[1];
    outpost.owner = homeClan;
    game::realm::SaveEntity(context, outpost);
    game::realm::AddChronicleEvent(context, 1, {0, homeClan, home.account, _clock.UtcNow()});
  }
  const std::vector<std::string> heldBefore1 = Held(1), heldBefore3 = Held(3);
  auto clanRealm = [&](const Player& player, const std::string& clan) {
    const std::string session = StartSession(player)["session_id"].AsString();
    auto reply = Send(platform::HttpMethod::Get, "/api/clans/" + clan, "", Headers(player, session));
    return generic::ParseJson(reply.BodyText())["realm_id"].AsInt();
  };

  _tables = Tables("put-above", {9, 1, 3});
  RestartServer();
  EXPECT_EQ(Held(1), heldBefore1) << "the home realm's castles and mines as they were";
  EXPECT_EQ(Held(3), heldBefore3);
  EXPECT_EQ(Held(1)[1].substr(Held(1)[1].rfind(' ') + 1), homeClan);
  {
    RouteContext context = Direct();
    EXPECT_EQ(game::realm::Chronicle(context, 1, 10, {}).size(), 1u);
    EXPECT_EQ(game::realm::Chronicle(context, 9, 10, {}).size(), 0u) << "the realm put above starts afresh";
  }
  for (const auto& [player, realm, id] :
       {std::tuple{home, 1, home.account}, std::tuple{mover, 3, moverPlayer}}) {
    const generic::Json started = StartSession(player);
    EXPECT_EQ(started["realm"]["id"].AsInt(), realm);
    EXPECT_EQ(started["profile"]["id"].AsString(), id) << "the same player as before";
  }
  EXPECT_EQ(clanRealm(home, homeClan), 1);
  EXPECT_EQ(clanRealm(mover, moverClan), 3);
  EXPECT_EQ(StartSession(NewPlayer())["realm"]["id"].AsInt(), 1) << "a newcomer starts at home";

  // A table without the home realm would hand all of it to another: the store is refused, untouched.
  const StoreSnapshot before = SnapshotOf(*_direct);
  _tables = Tables("home-dropped", {9, 3});
  try {
    RestartServer();
    ADD_FAILURE() << "a table without the home realm was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no realm 1, the home realm of this store"), std::string::npos)
        << error.what();
  }
  {
    Database kept(_root / "server" / "server.sqlite");
    EXPECT_EQ(StoreDifference(before, SnapshotOf(kept)), "");
  }
  _tables = Tables("home-back", {3, 1});
  RestartServer();
  EXPECT_EQ(Held(1), heldBefore1);
  EXPECT_EQ(StartSession(home)["realm"]["id"].AsInt(), 1);
}

TEST_F(RealmNumbersTest, ARealmOfIdZeroOrBelowIsRefusedWhenTheTablesLoad) {
  for (int id : {0, -3}) {
    try {
      game::GameData::Load(Tables("refused" + std::to_string(-id), {1, id}), std::nullopt);
      ADD_FAILURE() << "realm " << id << " was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("realm " + std::to_string(id) + " cannot be served"),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
