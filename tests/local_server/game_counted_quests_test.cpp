// The quest kinds the server counts on its own, each counted in the transaction of the route that does
// the thing: over tables whose newbie list holds a task of every such kind and whose daily table holds a
// few, every counted thing done as an outside client moves its kinds by exactly its amount, in the daily
// tasks, the newbie tasks and the achievements alike, while a refusal and a retried request move nothing.

#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/quests/quests_config.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/pvp/pvp_routes.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "model/formulas/bank_item_params.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server::testing {
namespace {

using config::QuestType;
using generic::Json;
using platform::HttpMethod;

// Every kind the server counts, each with a newbie task of id 300 + its value.
const std::vector<QuestType> kServerKinds = {
    QuestType::ResetClickerSkills,     QuestType::DoPvpBattle,           QuestType::DoArenaBattle,
    QuestType::WinPvpBattle,           QuestType::OpenArenaChest,        QuestType::KillDailyBoss,
    QuestType::PerformTimeWarp,        QuestType::PerformDarkRitual,     QuestType::PerformLightRitual,
    QuestType::PurchasePackForBottles, QuestType::PurchasePackForShards, QuestType::CollectInfluencePoints};
// The daily table: a few of them, all drawn, since a cycle draws five of distinct kinds.
const std::vector<QuestType> kDailyKinds = {QuestType::DoPvpBattle, QuestType::WinPvpBattle,
                                            QuestType::KillDailyBoss};
constexpr std::int64_t kTarget = 100000;

std::int32_t NewbieId(QuestType type) { return 300 + static_cast<std::int32_t>(type); }
std::int32_t DailyId(QuestType type) { return 600 + static_cast<std::int32_t>(type); }

// The shipped tables with those quests, and achievement chains for the statistics these routes count.
std::filesystem::path CountedKindTables(const std::filesystem::path& shipped) {
  static const ScratchFolder folder{[&shipped] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("gloomdelver-quest-tables-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::copy(shipped, made, std::filesystem::copy_options::recursive);
    const char* header =
        "id;type;descrid;iconid;group;loot;isenabled;progress;param1;param2;param3;paramd1;minlevel\n";
    std::ofstream newbies(made / "quests.newbies.csv", std::ios::trunc);
    newbies << header;
    for (QuestType type : kServerKinds)
      newbies << NewbieId(type) << ';' << generic::EnumToString(type) << ";Q;q;4;L:10:1;1;" << kTarget
              << ";;;;;0\n";
    std::ofstream dailies(made / "quests.dailies.csv", std::ios::trunc);
    dailies << header;
    for (QuestType type : kDailyKinds)
      dailies << DailyId(type) << ';' << generic::EnumToString(type) << ";Q;q;2;L:10:1;1;" << kTarget
              << ";;;;;0\n";
    // Lots the shipped bank lacks: the souls' transfer, the cooldowns' reset and a pack for green shards.
    std::ofstream lots(made / "bank.lots.csv", std::ios::app);
    lots << "901;901;L;L;loot_30;3;10;5;5;0;0;;;1,2,3;;0;0;1\n"
            "902;902;L;L;loot_60;3;10;5;6;0;0;;;1,2,3;;0;0;1\n"
            "903;903;L;L;loot_56;3;31;5;13;L:56:1;0;;;1,2,3;;0;0;1\n";
    std::ofstream achievements(made / "achievements.achievements.csv", std::ios::app);
    achievements << "1301;A;A;a;13;100000;1;1.01;0;1\n801;A;A;a;8;100000;1;1.01;0;1\n";
    std::ofstream stats(made / "achievements.stats.csv", std::ios::app);
    stats << "13;-;\n8;-;\n";
    return made;
  }()};
  return folder.path;
}

using Progress = std::map<std::int64_t, std::int64_t>;

class CountedQuestsTest : public PlayTest {
 protected:
  std::filesystem::path TablesFolder() const override { return CountedKindTables(ShippedTables()); }

  void SetUp() override {
    PlayTest::SetUp();
    _seed = static_cast<std::int32_t>(Resume()["seed"].AsInt());
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = 41;
    game::SavePlayer(context, player);
    world::SetMembership(context, _player.account,
                         world::ClanMembership{world::BotPopulation::Of(context).Clans().front().id});
  }

  // Every quest's progress and every statistic's, by config id (statistics under their negative ids).
  Progress Now() {
    Progress now;
    const Json quests = Ok(HttpMethod::Get, "/api/profile/quests");
    for (const Json& quest : quests["quests"].AsArray())
      if (quest["config_id"].AsInt() > 2) now[quest["config_id"].AsInt()] = quest["progress"].AsInt();
    const Json achievements = Ok(HttpMethod::Get, "/api/profile/achievements");
    for (const Json& stat : achievements["achievements"].AsArray())
      now[-stat["config_id"].AsInt()] =
          static_cast<std::int64_t>(generic::Quad::ParseDictionary(stat["actual_progress"]));
    return now;
  }

  // What moved from `before` to now, and by how much.
  Progress Moved(const Progress& before) {
    Progress moved;
    for (const auto& [id, value] : Now()) {
      auto was = before.find(id);
      const std::int64_t delta = value - (was == before.end() ? 0 : was->second);
      if (delta != 0) moved[id] = delta;
    }
    return moved;
  }

  // A kind's expected move: its newbie task and, when the daily table holds it, its daily task.
  static void Expect(Progress& moved, QuestType type, std::int64_t amount) {
    moved[NewbieId(type)] = amount;
    if (std::find(kDailyKinds.begin(), kDailyKinds.end(), type) != kDailyKinds.end())
      moved[DailyId(type)] = amount;
  }

  // Sends the request, remembering it so that it can be sent again under its request id.
  int Send(HttpMethod method, const std::string& path, const std::string& body = "") {
    _last = {method, path, body, std::to_string(++_counter)};
    return Again();
  }
  int Again() {
    return GameServerTest::Send(_last.method, _last.path, _last.body, Headers(_player, _session, _last.id))
        .status;
  }

  std::string LotBody(std::int32_t lot) {
    auto params = model::bank_item_params::Encode(lot, _session, _seed, 1);
    Json body = Json::MakeObject();
    body.Set("task", params.task);
    body.Set("stat", params.stat);
    return generic::WriteJson(body);
  }
  // Buys a bank lot of that kind sold for that game currency, paying its price first unless `paid` is false.
  int BuyLot(config::BankItemType kind, bool paid = true,
             config::LootType currency = config::LootType::Bottle) {
    for (const auto& lot : Data().Bank().Entries()) {
      if (lot->BankItemType != kind || !lot->IsEnabled || lot->IsRealMoney() || lot->PriceAmount <= 0 ||
          lot->CurrencyId != Unique(currency))
        continue;
      if (paid) Grant(lot->CurrencyId, lot->PriceAmount);
      return Send(HttpMethod::Post, "/api/bank_lots/" + std::to_string(static_cast<int>(kind)) + "/consume",
                  LotBody(lot->ID()));
    }
    ADD_FAILURE() << "no lot of kind " << static_cast<int>(kind);
    return 0;
  }

  // A fight is started with a damage hero in play; a lost one takes him out of it.
  void DamageHeroInPlay() {
    RouteContext context = Direct();
    if (game::HasActiveDamageHero(context, _player.account)) return;
    for (const auto& hero : Data().Heroes().GetAllHeroes())
      if (hero->Type == config::HeroType::DPS && !Hero(hero->ID)) return PutHero(ActiveHero(hero->ID, 1));
  }
  // A random run's opponent turns up after a kill.
  void StartRun() {
    DamageHeroInPlay();
    RouteContext context = Direct();
    game::pvp::NoteKills(context, _player.account, 1);
    Ok(HttpMethod::Post, "/api/pvp/random/start");
  }
  int FinishRun(int result) {
    StartRun();
    _clock.Advance(generic::TimeSpan::FromSeconds(20));
    return Send(HttpMethod::Post, "/api/pvp/random/finish", R"({"result":)" + std::to_string(result) + "}");
  }
  int FinishArena(int result) {
    DamageHeroInPlay();
    Ok(HttpMethod::Post, "/api/pvp/arena/start", R"({"name":"Skarn","flag":"ITA"})");
    _clock.Advance(generic::TimeSpan::FromSeconds(20));
    return Send(HttpMethod::Post, "/api/pvp/arena/finish", R"({"result":)" + std::to_string(result) + "}");
  }
  std::int64_t Influence() {
    RouteContext context = Direct();
    return game::clans::LoadMemberInfluence(context, _player.account).points;
  }
  int WinDailyBoss() {
    const Json boss = Ok(HttpMethod::Post, "/api/daily_boss/track");
    const std::string body =
        R"({"config_id":)" + std::to_string(boss["daily_boss"]["config_id"].AsInt()) + "}";
    Ok(HttpMethod::Post, "/api/daily_boss/start", body);
    _clock.Advance(generic::TimeSpan::FromSeconds(20));
    return Send(HttpMethod::Post, "/api/daily_boss/win", body);
  }

  struct Request {
    HttpMethod method = HttpMethod::Get;
    std::string path;
    std::string body;
    std::string id;
  };
  Request _last;
  std::int32_t _seed = 0;
};

// Each counted thing, what it moves, and how it is refused: done through its route, it moves its kinds by
// exactly their amounts and nothing else; the same request sent again under its id is answered again and
// moves nothing more.
TEST_F(CountedQuestsTest, EveryCountedThingMovesItsKindsOnceByItsAmount) {
  std::int64_t influence = 0;
  struct Case {
    const char* what;
    std::function<int()> act;
    std::vector<std::pair<QuestType, std::int64_t>> kinds;
    std::vector<std::int64_t> stats;
  };
  const std::vector<Case> cases = {
      {"a won PvP run",
       [&] { return FinishRun(0); },
       {{QuestType::DoPvpBattle, 1}, {QuestType::WinPvpBattle, 1}},
       {13}},
      {"a lost PvP run", [&] { return FinishRun(1); }, {{QuestType::DoPvpBattle, 1}}, {}},
      {"a won arena fight",
       [&] {
         const std::int64_t before = Influence();
         const int status = FinishArena(0);
         influence = Influence() - before;
         return status;
       },
       {{QuestType::DoArenaBattle, 1},
        {QuestType::DoPvpBattle, 1},
        {QuestType::WinPvpBattle, 1},
        {QuestType::CollectInfluencePoints, -1}},
       {13}},
      {"a lost arena fight",
       [&] { return FinishArena(1); },
       {{QuestType::DoArenaBattle, 1}, {QuestType::DoPvpBattle, 1}},
       {}},
      {"a won daily boss", [&] { return WinDailyBoss(); }, {{QuestType::KillDailyBoss, 1}}, {}},
      {"a time warp",
       [&] { return BuyLot(config::BankItemType::TimeWarp); },
       {{QuestType::PerformTimeWarp, 1}},
       {}},
      {"a pack bought for bottles",
       [&] { return BuyLot(config::BankItemType::Packs); },
       {{QuestType::PurchasePackForBottles, 1}},
       {}},
      {"a pack bought for green shards",
       [&] { return BuyLot(config::BankItemType::Packs, true, config::LootType::GreenShard); },
       {{QuestType::PurchasePackForShards, 1}},
       {}},
      {"a souls' transfer",
       [&] { return BuyLot(config::BankItemType::SoulsTransfer); },
       {{QuestType::PerformLightRitual, 1}},
       {}},
      {"a cooldowns' reset",
       [&] { return BuyLot(config::BankItemType::CooldownsReset); },
       {{QuestType::ResetClickerSkills, 1}},
       {}},
      {"a dark ritual",
       [&] { return Send(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual", "{}"); },
       {{QuestType::PerformDarkRitual, 1}},
       {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Progress before = Now();
    ASSERT_EQ(c.act(), 200);
    Progress expected;
    for (auto [type, amount] : c.kinds) Expect(expected, type, amount < 0 ? influence : amount);
    for (std::int64_t stat : c.stats) expected[-stat] = 1;
    if (influence == 0) expected.erase(NewbieId(QuestType::CollectInfluencePoints));
    EXPECT_EQ(Moved(before), expected);
    const Progress done = Now();
    EXPECT_EQ(Again(), 200) << "a retry is answered again";
    EXPECT_EQ(Moved(done), Progress{}) << "and counts nothing more";
    influence = 0;
  }
}

// A counted thing the server refuses counts nothing.
TEST_F(CountedQuestsTest, ARefusedThingCountsNothing) {
  const Progress before = Now();
  EXPECT_EQ(Send(HttpMethod::Post, "/api/pvp/random/finish", R"({"result":0})"), 409) << "no run is open";
  EXPECT_EQ(Send(HttpMethod::Post, "/api/pvp/arena/finish", R"({"result":0})"), 409) << "no fight runs";
  EXPECT_EQ(Send(HttpMethod::Post, "/api/daily_boss/win", R"({"config_id":1})"), 409) << "no fight runs";
  EXPECT_EQ(BuyLot(config::BankItemType::TimeWarp, false), 409) << "an unpaid warp";
  EXPECT_EQ(BuyLot(config::BankItemType::Packs, false), 409) << "an unpaid pack";
  StartRun();
  EXPECT_EQ(Send(HttpMethod::Post, "/api/pvp/random/finish", R"({"result":0})"), 409) << "a win too soon";
  EXPECT_EQ(Moved(before), Progress{});
}

// The kinds' counts reach the daily tasks of the cycle that runs: a new cycle starts from none.
TEST_F(CountedQuestsTest, TheDailyTasksOfANewCycleStartFromNone) {
  ASSERT_EQ(FinishRun(0), 200);
  EXPECT_EQ(Now()[DailyId(QuestType::WinPvpBattle)], 1);
  const Json quests = Ok(HttpMethod::Get, "/api/profile/quests");
  _clock.Set(generic::DateTime::Parse(quests["quests"][0]["expires_at"].AsString()));
  Progress next = Now();
  EXPECT_EQ(next[DailyId(QuestType::WinPvpBattle)], 0);
  EXPECT_EQ(next[NewbieId(QuestType::WinPvpBattle)], 1) << "the newbie list keeps its count";
  ASSERT_EQ(FinishRun(0), 200);
  EXPECT_EQ(Now()[DailyId(QuestType::WinPvpBattle)], 1);
}

}  // namespace
}  // namespace orvik::local_server::testing
