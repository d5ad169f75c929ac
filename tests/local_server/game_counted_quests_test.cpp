// The quest kinds the server counts on its own, each counted in the transaction of the route that does
// the thing: over tables whose newbie list holds a task of every such kind and whose daily table holds a
// few, every counted thing done as an outside client moves its kinds by exactly its amount, in the daily
// tasks, the newbie tasks and the achievements alike, while a refusal and a retried request move nothing.

#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/battler/battler_config.h"
#include "config/constants/global_config.h"
#include "config/craft/craft_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/quests/quests_config.h"
#include "local_server/game/arena/arena_routes.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/pvp/pvp_routes.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "model/formulas/bank_item_params.h"
#include "model/formulas/hero_recycle.h"
#include "model/formulas/league_attacks.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server::testing {
namespace {

using config::QuestType;
using generic::Json;
using platform::HttpMethod;

// Every kind the server counts, each with a newbie task of id 300 + its value.
const std::vector<QuestType> kServerKinds = {QuestType::ResetClickerSkills,
                                             QuestType::DoPvpBattle,
                                             QuestType::DoArenaBattle,
                                             QuestType::WinPvpBattle,
                                             QuestType::OpenArenaChest,
                                             QuestType::KillDailyBoss,
                                             QuestType::PerformTimeWarp,
                                             QuestType::PerformDarkRitual,
                                             QuestType::PerformLightRitual,
                                             QuestType::PurchasePackForBottles,
                                             QuestType::PurchasePackForShards,
                                             QuestType::CollectInfluencePoints,
                                             QuestType::UpgradeHeroGreenStars,
                                             QuestType::UseAltar,
                                             QuestType::UpgradeScience,
                                             QuestType::CollectSciencePoints,
                                             QuestType::CraftItems,
                                             QuestType::LearnRecipe,
                                             QuestType::JoinClan,
                                             QuestType::DoLeagueBattle,
                                             QuestType::DoSiegeBattle};
// The daily table: a few of them, all drawn, since a cycle draws five of distinct kinds.
const std::vector<QuestType> kDailyKinds = {QuestType::DoPvpBattle, QuestType::WinPvpBattle,
                                            QuestType::KillDailyBoss};
constexpr std::int64_t kTarget = 100000;

std::int32_t NewbieId(QuestType type) { return 300 + static_cast<std::int32_t>(type); }
std::int32_t DailyId(QuestType type) { return 600 + static_cast<std::int32_t>(type); }

// The shipped tables with those quests, and achievement chains for the statistics these routes count.
std::filesystem::path CountedKindTables(const std::filesystem::path& shipped) {
  static const ScratchFolder folder{[&shipped] {
    const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                       ("gloomdelver-counted-quest-tables-" + std::to_string(::getpid()));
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
    achievements << "1301;A;A;a;13;100000;1;1.01;0;1\n801;A;A;a;8;100000;1;1.01;0;1\n"
                    "2701;A;A;a;27;100000;1;1.01;0;1\n2801;A;A;a;28;100000;1;1.01;0;1\n"
                    "2101;A;A;a;21;100000;1;1.01;0;1\n2201;A;A;a;22;100000;1;1.01;0;1\n"
                    "2301;A;A;a;23;100000;1;1.01;0;1\n2401;A;A;a;24;100000;1;1.01;0;1\n"
                    "2402;A;A;a;24;100000;1;1.01;0;1\n2501;A;A;a;25;100000;1;1.01;0;1\n"
                    "601;A;A;a;6;100000;1;1.01;0;1\n701;A;A;a;7;100000;1;1.01;0;1\n";
    // The boss sieges' statistics are not one a type: each chain lists its achievements.
    std::ofstream stats(made / "achievements.stats.csv", std::ios::app);
    stats
        << "13;-;\n8;-;\n27;-;\n28;-;\n21;-;\n22;-;\n23;-;\n2401;2401;\n2402;2402;\n2501;2501;\n6;-;\n7;-;\n";
    return made;
  }()};
  return folder.path;
}

using Progress = std::map<std::int64_t, std::int64_t>;

class CountedQuestsTest : public PlayTest {
 protected:
  std::filesystem::path TablesFolder() const override {
    return CountedKindTables(SiegeWeekTables(ShippedTables()));
  }

  void SetUp() override {
    PlayTest::SetUp();
    _seed = static_cast<std::int32_t>(Resume()["seed"].AsInt());
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = 60;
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

  // The statistics that count a type: its own, or each chain that lists achievements of it.
  std::vector<std::int64_t> StatIds(config::AchievementType type) {
    if (type == config::AchievementType::BossJoin) return {2401, 2402};
    if (type == config::AchievementType::BossMvp) return {2501};
    return {static_cast<std::int64_t>(type)};
  }
  template <class Edit>
  void Change(const std::string& siegeId, Edit edit) {
    RouteContext context = Direct();
    std::optional<game::sieges::Siege> siege = game::sieges::LoadSiege(context, siegeId);
    ASSERT_TRUE(siege);
    edit(*siege);
    game::sieges::SaveSiege(context, *siege);
  }
  // A boss siege the player finds now, none of those he had.
  std::string NewSiege() {
    SaveSquad();
    std::set<std::string> had;
    const Json list = Ok(HttpMethod::Get, "/api/boss_sieges/sieges");
    for (const Json& siege : list["sieges"].AsArray()) had.insert(siege["id"].AsString());
    const Json tracked = Ok(HttpMethod::Post, "/api/boss_sieges/sieges/track");
    for (const Json& siege : tracked["sieges"].AsArray())
      if (!had.contains(siege["id"].AsString())) return siege["id"].AsString();
    ADD_FAILURE() << "tracking found no new siege";
    return "none";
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
    auto result =
        GameServerTest::Send(_last.method, _last.path, _last.body, Headers(_player, _session, _last.id));
    _reply = result.status == 200 ? JsonOf(result) : Json();
    return result.status;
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

  std::string ClanId() {
    RouteContext context = Direct();
    return world::MembershipOf(context, _player.account)->clanId;
  }
  // Out of his clan, at a level every clan takes.
  void LeaveClan() {
    RouteContext context = Direct();
    world::LeaveClan(context, _player.account);
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = 1000;
    game::SavePlayer(context, player);
  }
  std::int32_t OwnHeroCard(std::int32_t battlerId) {
    const auto hero = Data().Battler().FindByBattlerId(battlerId);
    EXPECT_TRUE(hero) << battlerId;
    PutHero(ActiveHero(hero->ID, 10));
    return Data().Battler().GetHeroEntry(battlerId)->LootID;
  }
  // A league party of the player's own hero cards, for attack and defence.
  void SaveDeck() {
    const std::string party =
        "[[" + std::to_string(OwnHeroCard(1001)) + ",1],[" + std::to_string(OwnHeroCard(1002)) + ",1],[0,0]]";
    Ok(HttpMethod::Post, "/api/battler/deck", R"({"attack":[)" + party + R"(],"defence":[)" + party + "]}");
  }
  std::string LeagueBot() {
    RouteContext context = Direct();
    const auto leagues = Data().Battler().GetAllLeagues();
    return world::BotPopulation::Of(context).LeagueBots(leagues.front()->ID).back().id;
  }
  // A boss siege squad of three of the player's hero cards.
  void SaveSquad() {
    const std::string squad = "[" + std::to_string(OwnHeroCard(1001)) + ",1," +
                              std::to_string(OwnHeroCard(1002)) + ",1," + std::to_string(OwnHeroCard(1004)) +
                              ",1]";
    Ok(HttpMethod::Post, "/api/boss_sieges/deck", R"({"squad":)" + squad + R"(,"squad_no":1})");
  }
  // The id of an arena chest that a win placed.
  std::string OrdinaryChest() {
    RouteContext context = Direct();
    const Json chests = game::arena::ChestsJson(context, _player.account);
    for (const Json& chest : chests.AsArray())
      if (!chest.Contains("special_progress_left")) return chest["id"].AsString();
    ADD_FAILURE() << "no chest was placed";
    return "none";
  }
  std::int64_t SciencePoints() {
    RouteContext context = Direct();
    return game::clans::LoadMemberScience(context, _player.account).points;
  }
  // The first science of the first tree, paid in bottles, which always stand in for the drawn offer.
  int UpgradeScience() {
    Grant(Unique(config::LootType::Bottle), 1'000'000);
    Json body = Json::MakeObject();
    body.Set("currency", Unique(config::LootType::Bottle));
    body.Set("price", GoldArray(1));
    body.Set("ads", 0);
    body.Set("tier", 0);
    return Send(HttpMethod::Post, "/api/clans/" + ClanId() + "/sciences/101/upgrade",
                generic::WriteJson(body));
  }
  // A pot of the first recipe of two or more ingredients, ten times over.
  const game::RecipeRow& Recipe() {
    for (const game::RecipeRow& row : game::GameData::Of(Direct()).Recipes())
      if (row.result.lootId != 0 && row.ingredients.size() > 1 && Data().Craft().HasRecipeEntry(row.id))
        return row;
    throw std::logic_error("no recipe of two ingredients");
  }
  int Craft() {
    Json items = Json::MakeArray();
    for (const game::RecipeItem& item : Recipe().ingredients) {
      Grant(item.lootId, item.count * 10);
      items.Push(item.lootId);
      items.Push(item.count * 10);
    }
    Json body = Json::MakeObject();
    body.Set("items", std::move(items));
    return Send(HttpMethod::Post, "/api/profile/recipes/craft", generic::WriteJson(body));
  }
  // A recipe the player does not know, shared into his clan's channel by another member.
  std::string SharedRecipe() {
    std::int32_t recipe = 0;
    RouteContext context = Direct();
    for (const game::RecipeRow& row : game::GameData::Of(context).Recipes()) {
      auto known = context.db.Prepare("SELECT 1 FROM game_recipes WHERE account_uid = ? AND recipe_id = ?");
      known.Bind(1, _player.account).Bind(2, static_cast<std::int64_t>(row.id));
      if (row.result.lootId != 0 && (_sharedRecipe != 0 ? row.id == _sharedRecipe : !known.Step())) {
        recipe = row.id;
        break;
      }
    }
    _sharedRecipe = recipe;
    const std::string id = "00000000-0000-4000-8000-00000000000" + std::to_string(++_shares);
    context.db
        .Prepare(
            "INSERT INTO recipe_shares (id, account_uid, recipe_id, chat_id, expires_at) VALUES (?, ?, ?, ?, "
            "?)")
        .Bind(1, id)
        .Bind(2, "another member")
        .Bind(3, static_cast<std::int64_t>(recipe))
        .Bind(4, "CL-" + ClanId())
        .Bind(5, (_clock.UtcNow() + generic::TimeSpan::FromHours(1)).Ticks())
        .Run();
    return id;
  }
  int LearnShared(const std::string& share) {
    return Send(HttpMethod::Post, "/api/recipe_shares/" + share + "/learn");
  }
  std::string AltarBody(std::int32_t hero) {
    Json body = Json::MakeObject();
    body.Set("count", model::hero_recycle::HeroPacks(Data().Heroes(), Data().Global(),
                                                     *Data().Heroes().GetHeroEntry(hero), *Hero(hero)));
    Json heroes = Json::MakeArray();
    heroes.Push(hero);
    body.Set("heroes", std::move(heroes));
    body.Set("shards", Json::MakeArray());
    body.Set("altar", 1);
    body.Set("debug", Json::MakeArray());
    return generic::WriteJson(body);
  }
  static std::string FoundingBody() {
    Json body = Json::MakeObject();
    body.Set("name", "Counted Delvers");
    body.Set("prefix", "CNT");
    body.Set("country", "FIN");
    body.Set("privacy", 1);
    body.Set("description", "We count.");
    body.Set("min_level", 0);
    body.Set("min_influence", 0);
    body.Set("min_science", 0);
    body.Set("emblem", "3_2_5_7");
    body.Set("currency", 10);
    return generic::WriteJson(body);
  }

  struct Request {
    HttpMethod method = HttpMethod::Get;
    std::string path;
    std::string body;
    std::string id;
  };
  Request _last;
  Json _reply;
  std::int32_t _sharedRecipe = 0;
  int _shares = 0;
  std::int32_t _seed = 0;
};

// Each counted thing, what it moves, and how it is refused: done through its route, it moves its kinds by
// exactly their amounts and nothing else; the same request sent again under its id is answered again and
// moves nothing more.
TEST_F(CountedQuestsTest, EveryCountedThingMovesItsKindsOnceByItsAmount) {
  // An amount the thing itself decides (the influence a win earns, the items a craft makes) is measured
  // as it is done, and named in the table by a negative key.
  std::map<std::int64_t, std::int64_t> measured;
  constexpr std::int64_t kInfluence = -1;
  constexpr std::int64_t kSciencePoints = -2;
  constexpr std::int64_t kCrafted = -3;
  constexpr std::int64_t kDiscovered = -4;
  struct Case {
    const char* what;
    std::function<int()> act;
    std::vector<std::pair<QuestType, std::int64_t>> kinds;
    std::vector<std::pair<config::AchievementType, std::int64_t>> stats;
  };
  const std::vector<Case> cases = {
      {"a won PvP run",
       [&] { return FinishRun(0); },
       {{QuestType::DoPvpBattle, 1}, {QuestType::WinPvpBattle, 1}},
       {{config::AchievementType::PVPBattlesWon, 1}}},
      {"a lost PvP run", [&] { return FinishRun(1); }, {{QuestType::DoPvpBattle, 1}}, {}},
      {"a won arena fight",
       [&] {
         const std::int64_t before = Influence();
         const int status = FinishArena(0);
         measured[kInfluence] = Influence() - before;
         return status;
       },
       {{QuestType::DoArenaBattle, 1},
        {QuestType::DoPvpBattle, 1},
        {QuestType::WinPvpBattle, 1},
        {QuestType::CollectInfluencePoints, kInfluence}},
       {{config::AchievementType::PVPBattlesWon, 1}}},
      {"a lost arena fight",
       [&] { return FinishArena(1); },
       {{QuestType::DoArenaBattle, 1}, {QuestType::DoPvpBattle, 1}},
       {}},
      {"an arena chest cracked",
       [&] {
         Grant(Unique(config::LootType::Bottle), 1'000'000);
         return Send(HttpMethod::Post, "/api/pvp/pending_chests/" + OrdinaryChest() + "/crack",
                     R"({"cost":0})");
       },
       {{QuestType::OpenArenaChest, 1}},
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
       [&] {
         UnlockAscension();
         return Send(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual", "{}");
       },
       {{QuestType::PerformDarkRitual, 1}},
       {{config::AchievementType::AscensionsCount, 1}}},
      {"a gild",
       [&] {
         PutHero(ActiveHero(2, 10));
         Grant(Unique(config::LootType::Soul), Data().Global().GildSoulsCost());
         Grant(Unique(config::LootType::GildPoint), 1);
         return Send(HttpMethod::Post, "/api/profile/heroes/2/upgrade_guild", R"({"count":1})");
       },
       {{QuestType::UpgradeHeroGreenStars, 1}},
       {}},
      {"a hero given to the altar",
       [&] {
         PutHero(ActiveHero(22, 40));
         return Send(HttpMethod::Post, "/api/profile/heroes/disenchant", AltarBody(22));
       },
       {{QuestType::UseAltar, 1}},
       {}},
      {"a science upgraded",
       [&] {
         const std::int64_t before = SciencePoints();
         const int status = UpgradeScience();
         measured[kSciencePoints] = SciencePoints() - before;
         return status;
       },
       {{QuestType::UpgradeScience, 1}, {QuestType::CollectSciencePoints, kSciencePoints}},
       {}},
      {"a craft",
       [&] {
         const int status = Craft();
         measured[kCrafted] = _reply["crafting_result"]["successful_attempts"].AsInt();
         measured[kDiscovered] =
             static_cast<std::int64_t>(_reply["crafting_result"]["recipe_discovery"].Size());
         return status;
       },
       {{QuestType::CraftItems, kCrafted}},
       {{config::AchievementType::CraftItems, kCrafted},
        {config::AchievementType::CraftRecipes, kDiscovered}}},
      {"a shared recipe learned",
       [&] { return LearnShared(SharedRecipe()); },
       {{QuestType::LearnRecipe, 1}},
       {{config::AchievementType::CraftRecipes, 1}}},
      {"a shared recipe already known", [&] { return LearnShared(SharedRecipe()); }, {}, {}},
      {"a league battle",
       [&] {
         SaveDeck();
         {
           // The league opens to a player at its level.
           RouteContext context = Direct();
           game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
           player.maxReachedLevel = model::league_attacks::kLeagueLevel;
           game::SavePlayer(context, player);
         }
         const std::string body = R"({"target_user_id":")" + LeagueBot() + R"("})";
         Ok(HttpMethod::Post, "/api/battler/deck_locks", body);
         return Send(HttpMethod::Post, "/api/battler/attacks", body);
       },
       {{QuestType::DoLeagueBattle, 1}},
       {}},
      {"a league training fight",
       [&] { return Send(HttpMethod::Post, "/api/users/" + LeagueBot() + "/battler/deck/try", "{}"); },
       {},
       {}},
      {"a boss siege attack",
       [&] {
         SaveSquad();
         const Json tracked = Ok(HttpMethod::Post, "/api/boss_sieges/sieges/track");
         const int status = Send(
             HttpMethod::Post, "/api/boss_sieges/sieges/" + tracked["sieges"][0]["id"].AsString() + "/attack",
             R"({"power_attack":0,"refill":0})");
         EXPECT_EQ(_reply["result"]["status"].AsInt(), 200) << "the attack was fought";
         return status;
       },
       {{QuestType::DoSiegeBattle, 1}},
       {{config::AchievementType::BossJoin, 1}}},
      {"a boss siege felled by its most valuable attacker",
       [&] {
         const std::string id = NewSiege();
         Change(id, [](game::sieges::Siege& siege) {
           siege.hp = 1;
           siege.botClan.clear();
         });
         return Send(HttpMethod::Post, "/api/boss_sieges/sieges/" + id + "/attack",
                     R"({"power_attack":0,"refill":0})");
       },
       {{QuestType::DoSiegeBattle, 1}},
       {{config::AchievementType::BossJoin, 1}, {config::AchievementType::BossMvp, 1}}},
      {"a clan joined",
       [&] {
         LeaveClan();
         return Send(HttpMethod::Post,
                     "/api/clans/" + world::BotPopulation::Of(Direct()).Clans()[1].id + "/users");
       },
       {{QuestType::JoinClan, 1}},
       {}},
      {"a clan founded",
       [&] {
         LeaveClan();
         Grant(Unique(config::LootType::Bottle), 1'000'000);
         return Send(HttpMethod::Post, "/api/clans", FoundingBody());
       },
       {{QuestType::JoinClan, 1}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Progress before = Now();
    ASSERT_EQ(c.act(), 200);
    Progress expected;
    for (auto [type, amount] : c.kinds) Expect(expected, type, amount < 0 ? measured[amount] : amount);
    for (auto [stat, amount] : c.stats)
      for (std::int64_t id : StatIds(stat)) expected[-id] = amount < 0 ? measured[amount] : amount;
    std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(Moved(before), expected);
    const Progress done = Now();
    EXPECT_EQ(Again(), 200) << "a retry is answered again";
    EXPECT_EQ(Moved(done), Progress{}) << "and counts nothing more";
    measured.clear();
  }
}

// The heroes' statistics are what the heroes held show, raised by the routes that gain or raise a hero,
// once a request; the game's own report of them, however large, moves none.
TEST_F(CountedQuestsTest, TheHeroStatisticsFollowTheHeroesHeldAndNoReportMovesThem) {
  using config::AchievementType;
  const auto stat = [this](AchievementType type) { return Now()[-static_cast<std::int64_t>(type)]; };
  const auto held = [this] {
    RouteContext context = Direct();
    return static_cast<std::int64_t>(game::LoadHeroes(context, _player.account).size());
  };
  auto [bits, exponent] = generic::SerializeQuad(generic::Quad(99'999));
  const std::string lots = "{\"p\":[" + std::to_string(bits) + "," + std::to_string(exponent) + "]}";
  std::string report = "{\"stats\":{";
  for (const char* id : {"21", "22", "23", "2401", "2501"})
    report += std::string(report.back() == '{' ? "" : ",") + "\"" + id + "\":" + lots;
  Ok(HttpMethod::Post, "/api/profile/achievements/update_many", report + "}}");
  const Progress start = Now();
  for (std::int64_t id : {21, 22, 23, 2401, 2501}) EXPECT_FALSE(start.contains(-id)) << id;

  PutHero(ActiveHero(2, 10));
  auto entry = Data().Heroes().GetHeroEntry(20);
  Grant(entry->ShardLootID, entry->TotalShardsCount);
  ASSERT_EQ(Send(HttpMethod::Post, "/api/profile/heroes/20"), 200);
  EXPECT_EQ(stat(AchievementType::HeroCount), held()) << "every hero held, those before the stat too";
  GrantStarItems(2, 1);
  ASSERT_EQ(Send(HttpMethod::Post, "/api/profile/heroes/2/upgrade_stars"), 200);
  ASSERT_EQ(Again(), 200);
  EXPECT_EQ(stat(AchievementType::HeroStars), 1);
  Grant(67, 1);
  ASSERT_EQ(Send(HttpMethod::Post, "/api/profile/heroes/20/upgrade_valor", R"({"loot_id":67})"), 200);
  ASSERT_EQ(Again(), 200);
  EXPECT_EQ(stat(AchievementType::HeroValor), 1);
  EXPECT_EQ(Send(HttpMethod::Post, "/api/profile/heroes/20/upgrade_valor", R"({"loot_id":67})"), 409)
      << "no elixir left";
  EXPECT_EQ(stat(AchievementType::HeroValor), 1);

  // A hero given up at the altar takes nothing back.
  const Progress before = Now();
  PutHero(ActiveHero(22, 40));
  ASSERT_EQ(Send(HttpMethod::Post, "/api/profile/heroes/disenchant", AltarBody(22)), 200);
  EXPECT_EQ(Now()[-21], before.at(-21));
}

// The rates the game measures are taken from its report, but never past the hundred taps a second that
// its meter holds.
TEST_F(CountedQuestsTest, TheGamesTapRatesStopAtWhatItsMeterHolds) {
  auto [bits, exponent] = generic::SerializeQuad(generic::Quad(99'999));
  const std::string lots = "{\"p\":[" + std::to_string(bits) + "," + std::to_string(exponent) + "]}";
  Ok(HttpMethod::Post, "/api/profile/achievements/update_many",
     R"({"stats":{"6":)" + lots + R"(,"7":)" + lots + "}}");
  EXPECT_EQ(Now()[-6], 100);
  EXPECT_EQ(Now()[-7], 100);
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
